#pragma once
// Season-pass level; table "Pass_Season_Reward".

#include <span>
#include <string>

#include "core/data/TableRow.h"

namespace quorbit {

// Each track pairs a reward with its own count, so the two tracks of a level can differ in both.
struct PassSeasonRewardRow {
    int PassLevel = 0;
    int NeedExp = 0;
    std::string Reward;
    int RewardCount = 0;
    std::string RewardVip;
    int RewardVipCount = 0;

    std::string Id() const;
    static std::span<const Column<PassSeasonRewardRow>> Schema();
};

}  // namespace quorbit
