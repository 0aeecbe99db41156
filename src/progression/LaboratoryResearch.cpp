/*
 * Spends cores on random research points, turns the points into levels, and derives the game's
 * bonuses from those levels. A draw checks its conditions, builds the pool, pays, adds the points
 * one by one, and only then notifies and saves. Levels and progress are read from the player
 * document on every call, so no total can go stale after a draw or a change of document. The only
 * state kept here is the Changed event.
 */
#include "progression/LaboratoryResearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/currency/LaboratoryCurrencies.h"
#include "core/data/GameDataRequirements.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "framework/save/Save.h"
#include "persistence/CloudSaveSystem.h"
#include "progression/LaboratoryResearchCatalog.h"
#include "progression/Unlocks.h"

namespace quorbit {
namespace {

constexpr std::int32_t LargestLevel = std::numeric_limits<std::int32_t>::max();
constexpr int ColourPoolSize = 5;

// An id without an entry reads 0, as does a negative stored value, so callers never handle either
// case.
std::int32_t Stored(const PlayerData::IntMap& values, std::string_view id) {
    std::int32_t value = 0;
    values.TryGetValue(std::string(id), value);
    return std::max(0, value);
}

// Turns a total in percent into a fraction, 25 into 0.25. The floor at 0 keeps the multipliers
// built on it from dropping below 1.
double Percent(LaboratoryResearchStat stat) { return std::max(0.0, LaboratoryResearch::Total(stat)) / 100; }

// The result points into the loaded catalogue, so it must not be kept past
// LaboratoryResearchCatalog::ResetStatics.
std::vector<const LaboratoryResearchDefinition*> DrawPool(LaboratoryCurrencyType currency) {
    const std::vector<LaboratoryResearchDefinition>& all = LaboratoryResearchCatalog::All();
    std::vector<const LaboratoryResearchDefinition*> pool;
    for (const LaboratoryResearchDefinition& research : all) {
        if (currency == LaboratoryCurrencyType::YellowCore || research.Currency == currency) pool.push_back(&research);
    }
    const std::size_t required =
        currency == LaboratoryCurrencyType::YellowCore ? LaboratoryResearchCatalog::ResearchCount : ColourPoolSize;
    if (pool.size() != required) {
        throw GameDataError("[LaboratoryResearch] " + EnumName(currency) + " requires " + std::to_string(required) +
                            " candidates, found " + std::to_string(pool.size()) + ".");
    }
    return pool;
}

// Carries leftover points over to the next level. From level 0 with no progress, 10 points pay 2
// for level 1 and 4 for level 2; the remaining 4 are below the 6 that level 3 needs and stay as
// progress.
void AddProgress(const std::string& id, std::int64_t amount) {
    PlayerData& data = ProcessPlayerData();
    std::int32_t level = Stored(data.LaboratoryResearchLevels, id);
    std::int64_t progress = Stored(data.LaboratoryResearchProgress, id) + std::max<std::int64_t>(0, amount);
    // The sum is made in 64 bits because level + 1 would overflow 32 bits at the largest level;
    // the first condition keeps the increment below in range.
    while (level < LargestLevel && progress >= LaboratoryResearch::RequiredProgressForLevel(level + std::int64_t{1})) {
        progress -= LaboratoryResearch::RequiredProgressForLevel(level + std::int64_t{1});
        ++level;
    }
    // No further level exists to fill, so leftover points are dropped.
    if (level == LargestLevel) progress = 0;
    data.LaboratoryResearchLevels.Set(id, level);
    // At very high levels a single step needs more than 2^31 − 1 points, so the remainder is
    // capped before it is narrowed.
    data.LaboratoryResearchProgress.Set(
        id, static_cast<std::int32_t>(std::min<std::int64_t>(progress, std::numeric_limits<std::int32_t>::max())));
}

ENGINE_REGISTER_STATICS(Game, &LaboratoryResearch::ResetStatics);

}  // namespace

bool LaboratoryResearch::IsUnlocked() { return Unlocks::IsLaboratoryUnlocked(); }

int LaboratoryResearch::Cost(int drawCount) { return std::max(0, drawCount) * CostPerDraw; }

bool LaboratoryResearch::IsSupportedDrawCount(int drawCount) {
    return drawCount == SingleDrawCount || drawCount == MultiDrawCount;
}

// The count is tested before the balance, which matters because a count of 0 or less costs 0 and
// would otherwise pass as affordable.
bool LaboratoryResearch::CanDraw(LaboratoryCurrencyType currency, int drawCount) {
    return IsUnlocked() && AccountRuntimeGate::MutationAllowed() && IsSupportedDrawCount(drawCount) &&
           LaboratoryCurrencies::Amount(currency) >= Cost(drawCount);
}

// One draw is the cheapest supported count, so when no colour affords it, none affords ten either.
bool LaboratoryResearch::HasAnyAvailableDraw() {
    return std::ranges::any_of(EnumValues<LaboratoryCurrencyType>(),
                               [](LaboratoryCurrencyType currency) { return CanDraw(currency, SingleDrawCount); });
}

std::optional<LaboratoryResearchDrawResult> LaboratoryResearch::TryDraw(LaboratoryCurrencyType currency,
                                                                        int drawCount) {
    if (!CanDraw(currency, drawCount)) return std::nullopt;
    // Built before the spend, so a faulty catalogue throws while the cores are still there.
    const std::vector<const LaboratoryResearchDefinition*> pool = DrawPool(currency);
    if (!LaboratoryCurrencies::TrySpend(currency, Cost(drawCount), "laboratory_research")) return std::nullopt;

    LaboratoryResearchDrawResult result{.Currency = currency, .DrawCount = drawCount};
    for (int draw = 0; draw < drawCount; ++draw) {
        const std::string& id =
            pool[static_cast<std::size_t>(engine::Random::Shared().Range(0, static_cast<int>(pool.size())))]->Id;
        // Rewards hold one entry per research, in the order first drawn; repeats only raise its
        // Count.
        auto reward = std::ranges::find(result.Rewards, id, &LaboratoryResearchReward::Id);
        if (reward == result.Rewards.end()) {
            // The Before values are taken at the first hit, ahead of AddProgress, so they show the
            // state before the whole draw and not before the latest point.
            reward = result.Rewards.insert(
                result.Rewards.end(),
                LaboratoryResearchReward{.Id = id, .BeforeLevel = Level(id), .BeforeProgress = CurrentProgress(id)});
        }
        ++reward->Count;
        AddProgress(id, 1);
    }
    // Read after the last point, so a research drawn several times reports its final state.
    for (LaboratoryResearchReward& reward : result.Rewards) {
        reward.AfterLevel = Level(reward.Id);
        reward.AfterProgress = CurrentProgress(reward.Id);
    }
    // Raised once all points are stored, so a subscriber that reads levels sees the finished draw;
    // the save follows.
    Changed().Raise();
    halvicorn::Save::SaveAll();
    CloudSaveSystem::RequestCriticalCheckpoint();
    return result;
}

std::int32_t LaboratoryResearch::Level(std::string_view id) {
    return Stored(ProcessPlayerData().LaboratoryResearchLevels, id);
}

std::int32_t LaboratoryResearch::CurrentProgress(std::string_view id) {
    return Stored(ProcessPlayerData().LaboratoryResearchProgress, id);
}

// Widened before adding 1, so the largest level gives 2^32 instead of overflowing.
std::int64_t LaboratoryResearch::RequiredProgress(std::string_view id) {
    return RequiredProgressForLevel(Level(id) + std::int64_t{1});
}

std::int64_t LaboratoryResearch::RequiredProgressForLevel(std::int64_t targetLevel) {
    return 2 * std::max<std::int64_t>(1, targetLevel);
}

double LaboratoryResearch::Value(std::string_view id) {
    return LaboratoryResearchCatalog::Get(id).ValueAtLevel(Level(id));
}

double LaboratoryResearch::Total(LaboratoryResearchStat stat) {
    double total = 0;
    // Level 0 is worth nothing, so a laboratory never researched needs no catalogue.
    const PlayerData::IntMap& levels = ProcessPlayerData().LaboratoryResearchLevels;
    if (std::ranges::none_of(levels.Values(), [](std::int32_t level) { return level > 0; })) return total;
    // Walks the catalogue and not the saved map, so a saved id without a catalogue row adds
    // nothing.
    for (const LaboratoryResearchDefinition& research : LaboratoryResearchCatalog::All()) {
        if (research.Stat == stat) total += research.ValueAtLevel(Level(research.Id));
    }
    return total;
}

double LaboratoryResearch::AttackMultiplier() { return 1 + Percent(LaboratoryResearchStat::Attack); }
double LaboratoryResearch::GoldMultiplier() { return 1 + Percent(LaboratoryResearchStat::GoldGain); }

// Stays in percent, unlike the multipliers: a total of 30 returns 30 here, where AttackMultiplier
// would return 1.3.
double LaboratoryResearch::CriticalDamageBonus() {
    return std::max(0.0, Total(LaboratoryResearchStat::CriticalDamage));
}

double LaboratoryResearch::RebirthRewardMultiplier() { return 1 + Percent(LaboratoryResearchStat::RebirthReward); }

std::int32_t LaboratoryResearch::OfflineMaxBonusMinutes() {
    const double minutes = std::floor(Total(LaboratoryResearchStat::OfflineMaxMinutes));
    // Clamped while still a double, because casting a value outside the 32-bit range is undefined.
    return static_cast<std::int32_t>(std::clamp(minutes, 0.0, double{std::numeric_limits<std::int32_t>::max()}));
}

double LaboratoryResearch::OfflineRewardMultiplier() { return 1 + Percent(LaboratoryResearchStat::OfflineReward); }

double LaboratoryResearch::StageSkipChance() {
    return std::clamp(Total(LaboratoryResearchStat::StageSkipChance), 0.0, 100.0);
}

// The unlock is tested here because StageSkipChance reads the saved levels without it. With a
// chance of 0 no number is drawn, which leaves the shared generator's sequence unchanged.
bool LaboratoryResearch::RollStageSkip() {
    const double chance = IsUnlocked() ? StageSkipChance() : 0;
    return chance > 0 && engine::Random::Shared().Range(0.0f, 100.0f) < chance;
}

// Each call rolls anew, so call it once per advance and keep the result.
int LaboratoryResearch::ResolveOnlineStageAdvanceCount() { return RollStageSkip() ? 2 : 1; }

engine::Event<>& LaboratoryResearch::Changed() {
    static engine::Event<> changed;
    return changed;
}

void LaboratoryResearch::ResetStatics() { Changed().Clear(); }

}  // namespace quorbit
