#pragma once
// The towers of the weekly boss, one per UTC weekday, and the entry token each shows. Day numbers are
// stored in save keys and run ids, so they never change.

#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"

namespace quorbit {

enum class WeeklyBossTowerDay {
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6,
    Sunday = 7
};

// The token of a tower day is the member with the day's number.
enum class WeeklyBossEntryToken { Battery1 = 1, Battery2, Battery3, Battery4, Battery5, Battery6, Battery7 };

template <>
struct EnumMembers<WeeklyBossTowerDay> {
    static constexpr std::pair<std::string_view, WeeklyBossTowerDay> List[] = {
        {"Monday", WeeklyBossTowerDay::Monday},       {"Tuesday", WeeklyBossTowerDay::Tuesday},
        {"Wednesday", WeeklyBossTowerDay::Wednesday}, {"Thursday", WeeklyBossTowerDay::Thursday},
        {"Friday", WeeklyBossTowerDay::Friday},       {"Saturday", WeeklyBossTowerDay::Saturday},
        {"Sunday", WeeklyBossTowerDay::Sunday},
    };
};

}  // namespace quorbit
