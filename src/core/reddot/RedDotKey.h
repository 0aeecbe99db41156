#pragma once
// The attention badges of the interface, one key per condition the player can act on.

#include <cstdint>

namespace quorbit {

enum class RedDotKey : std::int32_t {
    None = 0,
    UpgradeAvailable = 1,
    WeaponDrawAvailable = 2,
    EngineDrawAvailable = 3,
    TrainingAvailable = 4,
    WeaponsTab = 5,
    EnginesTab = 6,
    ShopTab = 7,
    MissionClaimable = 8,
    LeaderboardDisplayNamePending = 9,
    AttendanceClaimable = 10,
    MilkyWayTicketAvailable = 11,
    EngineCoinDrawAvailable = 12,
    MedalFreeDrawAvailable = 13,
    ShopDailyFreeRewardAvailable = 14,
    UnreadMailAvailable = 15,
    UnreadNoticeAvailable = 16,
    InboxAttentionAvailable = 17,
    LaboratoryResearchAvailable = 18,
};

}  // namespace quorbit
