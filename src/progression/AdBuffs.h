#pragma once
// The attack and gold buffs that rewarded adverts extend, measured in server time: each ends at a stored
// Unix second (PlayerData.AttackBuffUntilUnix, GoldBuffUntilUnix) and never has more than its configured
// maximum left. The permanent pack makes both apply always. Running buffs lose no time while a rewarded
// advert is on screen. The settings come from FeatureBalanceConfig; reading them throws GameDataError
// "Missing FeatureBalanceConfig at Resources/Config/FeatureBalanceConfig." without the asset and "Missing
// AdBuffConfig: <type>" without the type's entry. Main thread only.

#include <cstdint>
#include <string_view>

#include "engine/core/Event.h"
#include "progression/AdBuffConfig.h"

namespace quorbit {

class AdBuffs {
public:
    static constexpr std::string_view PermanentPackProductId = "vr_pack_perma_buff";

    // Both buffs' ends as a rewarded advert began; all zero and not valid without server time.
    struct PauseSnapshot {
        bool IsValid = false;
        double Realtime = 0;  // seconds since start
        std::int64_t ServerUnix = 0;
        std::int64_t AttackUntilUnix = 0;
        std::int64_t GoldUntilUnix = 0;
    };

    AdBuffs() = delete;

    // Seconds left; 0 without server time. More than the maximum pulls the stored end in to now + maximum,
    // saved at once.
    static std::int64_t RemainingSeconds(AdBuffType type);
    // The configured multiplier while the buff runs or the permanent pack is owned; else 1.
    static float Multiplier(AdBuffType type);
    static float AttackMultiplier() { return Multiplier(AdBuffType::Attack); }
    static float GoldMultiplier() { return Multiplier(AdBuffType::Gold); }
    // The configured maximum duration in seconds, what the buff popup shows as the buff's length.
    static std::int64_t DurationSeconds(AdBuffType type);
    // One advert's duration more, from now or the running end, never past now + maximum; saves at once,
    // then Changed. Without server time it only asks the clock to synchronise.
    static void AddTime(AdBuffType type);

    // Taken as the rewarded advert shows.
    static PauseSnapshot BeginRewardedAdPause();
    // As it closes: each buff that ran when the advert began ends later by the advert's length, in server
    // seconds (real seconds, rounded up, when the clock has no time); a whole second at least. Saves at
    // once and raises Changed when an end moved.
    static void EndRewardedAdPause(const PauseSnapshot& snapshot);

    // After AddTime, and after a pause moved an end.
    static engine::Event<>& Changed();

    static void ResetStatics();
};

}  // namespace quorbit
