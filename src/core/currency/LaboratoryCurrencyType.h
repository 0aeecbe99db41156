#pragma once
// The four laboratory cores; a core's key in the save is its member name.

#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"

namespace quorbit {

enum class LaboratoryCurrencyType { PurpleCore = 0, GreenCore = 1, PinkCore = 2, YellowCore = 3 };

template <>
struct EnumMembers<LaboratoryCurrencyType> {
    static constexpr std::pair<std::string_view, LaboratoryCurrencyType> List[] = {
        {"PurpleCore", LaboratoryCurrencyType::PurpleCore},
        {"GreenCore", LaboratoryCurrencyType::GreenCore},
        {"PinkCore", LaboratoryCurrencyType::PinkCore},
        {"YellowCore", LaboratoryCurrencyType::YellowCore},
    };
};

}  // namespace quorbit
