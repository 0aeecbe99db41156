#pragma once
// Every currency the interface can name; the four laboratory cores follow LaboratoryCurrencyType's order
// from 5 on. The member names are also reward words.

#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"

namespace quorbit {

enum class CurrencyType {
    Gold = 0,
    Star = 1,
    Ruby = 2,
    TrainingPoint = 3,
    EngineCoin = 4,
    PurpleCore = 5,
    GreenCore = 6,
    PinkCore = 7,
    YellowCore = 8,
};

template <>
struct EnumMembers<CurrencyType> {
    static constexpr std::pair<std::string_view, CurrencyType> List[] = {
        {"Gold", CurrencyType::Gold},
        {"Star", CurrencyType::Star},
        {"Ruby", CurrencyType::Ruby},
        {"TrainingPoint", CurrencyType::TrainingPoint},
        {"EngineCoin", CurrencyType::EngineCoin},
        {"PurpleCore", CurrencyType::PurpleCore},
        {"GreenCore", CurrencyType::GreenCore},
        {"PinkCore", CurrencyType::PinkCore},
        {"YellowCore", CurrencyType::YellowCore},
    };
};

}  // namespace quorbit
