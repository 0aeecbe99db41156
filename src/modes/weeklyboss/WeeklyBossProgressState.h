#pragma once
// One tower day's progress as the weekly boss screens and the entry popup show it.

#include <algorithm>
#include <cstdint>

#include "modes/weeklyboss/WeeklyBossRules.h"
#include "modes/weeklyboss/WeeklyBossTowerDay.h"

namespace quorbit {

struct WeeklyBossProgressState {
    WeeklyBossTowerDay Day{};
    int Floor = 0;     // the tower's current floor
    int MaxFloor = 0;  // the highest playable floor
    int UsedEntries = 0;
    bool ServerTimeReady = false;
    bool ActiveDay = false;  // this is today's tower
    bool Unlocked = false;   // the mode is unlocked
    bool RunActive = false;
    std::int32_t SelectedWeaponId = 0;  // 0 is none

    int RemainingEntries() const { return std::max(0, WeeklyBossRules::DailyEntryLimit - UsedEntries); }
    bool HasSelectedWeapon() const { return SelectedWeaponId > 0; }
    WeeklyBossEntryToken EntryToken() const { return WeeklyBossRules::EntryToken(Day); }
    bool CanEnter() const {
        return ServerTimeReady && ActiveDay && Unlocked && !RunActive &&
               UsedEntries < WeeklyBossRules::DailyEntryLimit && HasSelectedWeapon();
    }
};

}  // namespace quorbit
