/*
 * Keeps the two advert buffs as end times in the player data and derives everything else from them
 * and the server clock. AddTime pushes an end out, RemainingSeconds measures it and trims it to
 * the maximum, and Multiplier turns the result into a factor. Around an advert,
 * BeginRewardedAdPause copies the ends and EndRewardedAdPause uses that copy to give back the time
 * that passed. Changes are saved before Changed is raised.
 */
#include "progression/AdBuffs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/data/GameDataRequirements.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "framework/save/Save.h"
#include "progression/FeatureBalanceConfig.h"
#include "store/StoreEntitlements.h"

namespace quorbit {
namespace {

constexpr AdBuffType Types[] = {AdBuffType::Attack, AdBuffType::Gold};

// Needs seconds of at least 0, as a negative value would overflow Max - seconds. The callers pass
// durations floored at 0 or an elapsed time of at least 1.
std::int64_t SaturatingAdd(std::int64_t value, std::int64_t seconds) {
    constexpr std::int64_t Max = std::numeric_limits<std::int64_t>::max();
    return value > Max - seconds ? Max : value + seconds;
}

// A reference into the player data, so setting it changes the stored end. SnapshotEndOf must map
// the types the same way.
PlayerData::Long& EndOf(AdBuffType type) {
    PlayerData& data = ProcessPlayerData();
    return type == AdBuffType::Attack ? data.AttackBuffUntilUnix : data.GoldBuffUntilUnix;
}

std::int64_t SnapshotEndOf(const AdBuffs::PauseSnapshot& snapshot, AdBuffType type) {
    return type == AdBuffType::Attack ? snapshot.AttackUntilUnix : snapshot.GoldUntilUnix;
}

AdBuffConfig RequireConfig(AdBuffType type) {
    const Asset<FeatureBalanceConfig> config = FeatureBalanceConfig::Load();
    const AdBuffConfig* buff = config->TryGetAdBuff(type);
    if (!buff) throw GameDataError("Missing AdBuffConfig: " + EnumName(type));
    return *buff;
}

// Server time may yield a negative length if the clock was set back; the caller drops anything
// under 1. The fallback rounds up, so 30.2 real seconds count as 31.
std::int64_t PauseLength(const AdBuffs::PauseSnapshot& snapshot) {
    if (const std::optional<std::int64_t> now = ServerTime::Now()) return *now - snapshot.ServerUnix;
    return static_cast<std::int64_t>(std::ceil(engine::Time::RealtimeSinceStartup() - snapshot.Realtime));
}

}  // namespace

std::int64_t AdBuffs::RemainingSeconds(AdBuffType type) {
    const std::optional<std::int64_t> now = ServerTime::Now();
    PlayerData::Long& end = EndOf(type);
    // Leaves before the configuration is read, so a buff that is not running cannot throw over a
    // missing entry.
    if (!now || end.Value() <= *now) return 0;
    const std::int64_t remaining = end.Value() - *now;
    const std::int64_t maximum = RequireConfig(type).MaximumDurationSeconds();
    if (remaining <= maximum) return remaining;
    // With now at 1000, an end at 9000 and a maximum of 3600, the end moves to 4600.
    end.SetValue(*now + maximum);
    halvicorn::Save::SaveAll();
    return maximum;
}

float AdBuffs::Multiplier(AdBuffType type) {
    // Owning the pack skips RemainingSeconds, and with it the trimming of the stored end.
    const bool applies = StoreEntitlements::IsOwned(PermanentPackProductId) || RemainingSeconds(type) > 0;
    return applies ? RequireConfig(type).Multiplier() : 1;
}

std::int64_t AdBuffs::DurationSeconds(AdBuffType type) { return RequireConfig(type).MaximumDurationSeconds(); }

void AdBuffs::AddTime(AdBuffType type) {
    const std::optional<std::int64_t> now = ServerTime::NowOrSynchronize();
    if (!now) return;
    const AdBuffConfig config = RequireConfig(type);
    PlayerData::Long& end = EndOf(type);
    const std::int64_t cap = SaturatingAdd(*now, config.MaximumDurationSeconds());
    // An end in the past counts as now, so no part of the new time is lost. With now at 1000, an
    // end at 2000, a duration of 1800 and a maximum of 2400, the sum of 3800 is cut to 3400.
    const std::int64_t extended = SaturatingAdd(std::max(end.Value(), *now), config.DurationSeconds());
    end.SetValue(std::min(cap, extended));
    halvicorn::Save::SaveAll();
    Changed().Raise();
}

AdBuffs::PauseSnapshot AdBuffs::BeginRewardedAdPause() {
    const std::optional<std::int64_t> now = ServerTime::Now();
    // The snapshot stays invalid, which makes EndRewardedAdPause do nothing.
    if (!now) return {};
    return {.IsValid = true,
            .Realtime = engine::Time::RealtimeSinceStartup(),
            .ServerUnix = *now,
            .AttackUntilUnix = EndOf(AdBuffType::Attack).Value(),
            .GoldUntilUnix = EndOf(AdBuffType::Gold).Value()};
}

void AdBuffs::EndRewardedAdPause(const PauseSnapshot& snapshot) {
    if (!snapshot.IsValid) return;
    const std::int64_t elapsed = PauseLength(snapshot);
    if (elapsed < 1) return;
    bool moved = false;
    for (AdBuffType type : Types) {
        const std::int64_t endBefore = SnapshotEndOf(snapshot, type);
        if (snapshot.ServerUnix >= endBefore) continue;  // not running when the advert began
        const std::int64_t endAfter = SaturatingAdd(endBefore, elapsed);
        PlayerData::Long& end = EndOf(type);
        // The new end is computed from the snapshot, so a stored end that is already later, for
        // instance after AddTime during the advert, stays as it is and the pause is not added on
        // top.
        if (endAfter <= end.Value()) continue;
        end.SetValue(endAfter);
        moved = true;
    }
    // One save and one event cover both buffs.
    if (!moved) return;
    halvicorn::Save::SaveAll();
    Changed().Raise();
}

engine::Event<>& AdBuffs::Changed() {
    static engine::Event<> changed;
    return changed;
}

// Drops the listeners only; the buffs' ends live in the player data and stay.
void AdBuffs::ResetStatics() { Changed().Clear(); }

ENGINE_REGISTER_STATICS(Game, &AdBuffs::ResetStatics);

}  // namespace quorbit
