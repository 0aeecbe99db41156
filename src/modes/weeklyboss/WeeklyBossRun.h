#pragma once
// One weekly boss battle or sweep as the progress service started it. The default value (empty id, zeros)
// stands for no run.

#include <cstdint>
#include <string>
#include <utility>

#include "modes/weeklyboss/WeeklyBossTowerDay.h"

namespace quorbit {

class WeeklyBossRun {
public:
    WeeklyBossRun() = default;
    WeeklyBossRun(std::string id, WeeklyBossTowerDay day, int floor, std::int32_t weaponId, std::int64_t startedAtUtc)
        : id_(std::move(id)), day_(day), floor_(floor), weaponId_(weaponId), startedAtUtc_(startedAtUtc) {}

    // "<day>:<floor>:<start Unix seconds>:<sequence>" for a battle, with "sweep:" in front for a sweep.
    const std::string& Id() const { return id_; }
    WeeklyBossTowerDay Day() const { return day_; }
    int Floor() const { return floor_; }
    // The owned weapon that fights; 0 for a sweep.
    std::int32_t WeaponId() const { return weaponId_; }
    // Server time at the start, in Unix seconds.
    std::int64_t StartedAtUtc() const { return startedAtUtc_; }
    bool IsValid() const { return !id_.empty() && floor_ > 0; }

    bool operator==(const WeeklyBossRun&) const = default;

private:
    std::string id_;
    WeeklyBossTowerDay day_{};
    int floor_ = 0;
    std::int32_t weaponId_ = 0;
    std::int64_t startedAtUtc_ = 0;
};

}  // namespace quorbit
