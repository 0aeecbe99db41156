#pragma once
// Whether a medal draw is the daily free one or bought with stars.

#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"

namespace quorbit {

enum class MedalDrawType { Free = 0, Premium = 1 };

template <>
struct EnumMembers<MedalDrawType> {
    static constexpr std::pair<std::string_view, MedalDrawType> List[] = {
        {"Free", MedalDrawType::Free},
        {"Premium", MedalDrawType::Premium},
    };
};

}  // namespace quorbit
