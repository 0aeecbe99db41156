/*
 * Keys a season-pass level by its number and maps six columns: the level, its experience, and a
 * reward with its count for both the normal and the VIP track.
 */
#include "core/data/rows/PassSeasonRewardRow.h"

namespace quorbit {

std::string PassSeasonRewardRow::Id() const { return std::to_string(PassLevel); }

std::span<const Column<PassSeasonRewardRow>> PassSeasonRewardRow::Schema() {
    static constexpr Column<PassSeasonRewardRow> columns[] = {
        {"PassLevel", &PassSeasonRewardRow::PassLevel}, {"NeedExp", &PassSeasonRewardRow::NeedExp},
        {"Reward", &PassSeasonRewardRow::Reward},       {"RewardCount", &PassSeasonRewardRow::RewardCount},
        {"RewardVip", &PassSeasonRewardRow::RewardVip}, {"RewardVipCount", &PassSeasonRewardRow::RewardVipCount},
    };
    return columns;
}

}  // namespace quorbit
