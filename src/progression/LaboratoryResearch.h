#pragma once
// The laboratory: cores buy draws of 1 or 10 points, each given to a research picked at random from the
// core colour's pool (yellow cores: every research), and progress raises levels. The per-stat totals of the
// researches' values feed attack, gold, critical damage, the training reward, the offline window and
// reward, and the stage-skip roll. Levels and progress live in PlayerData and are never reset; stored
// values below 0 read 0. Once a research has a level, totals read the catalogue and throw its error for a
// faulty table. Main thread only; draws and the skip roll use the engine's shared random generator.

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/currency/LaboratoryCurrencyType.h"
#include "engine/core/Event.h"
#include "progression/LaboratoryResearchDrawResult.h"
#include "progression/LaboratoryResearchStat.h"

namespace quorbit {

class LaboratoryResearch {
public:
    // Cores per point drawn.
    static constexpr int CostPerDraw = 20;
    static constexpr int SingleDrawCount = 1;
    static constexpr int MultiDrawCount = 10;

    LaboratoryResearch() = delete;

    // Unlocks::IsLaboratoryUnlocked.
    static bool IsUnlocked();
    // max(0, drawCount) × 20 cores.
    static int Cost(int drawCount);
    // 1 or 10.
    static bool IsSupportedDrawCount(int drawCount);
    // Unlocked, the account gate open, a supported count, and Cost(drawCount) cores of the colour owned.
    static bool CanDraw(LaboratoryCurrencyType currency, int drawCount);
    // CanDraw of a single draw for any of the four cores.
    static bool HasAnyAvailableDraw();
    // Spends the cores ("laboratory_research") and gives drawCount points to researches picked uniformly,
    // repeats allowed; raises Changed, saves at once and asks for a cloud checkpoint. None, changing
    // nothing, unless CanDraw or when the spend is refused. Throws GameDataError "[LaboratoryResearch] <colour>
    // requires 5 candidates, found <n>." when a colour's pool is not 5 researches.
    static std::optional<LaboratoryResearchDrawResult> TryDraw(LaboratoryCurrencyType currency, int drawCount);

    static std::int32_t Level(std::string_view id);
    static std::int32_t CurrentProgress(std::string_view id);
    // Points from the current level to the next.
    static std::int64_t RequiredProgress(std::string_view id);
    // Points from targetLevel − 1 to targetLevel: 2 × max(1, targetLevel).
    static std::int64_t RequiredProgressForLevel(std::int64_t targetLevel);
    // The research's value at its current level; throws for an id not in the catalogue.
    static double Value(std::string_view id);

    // Sum of the values of the stat's researches.
    static double Total(LaboratoryResearchStat stat);
    // 1 + max(0, Attack total) / 100.
    static double AttackMultiplier();
    // 1 + max(0, GoldGain total) / 100.
    static double GoldMultiplier();
    // max(0, CriticalDamage total), percent added to the critical multiplier.
    static double CriticalDamageBonus();
    // 1 + max(0, RebirthReward total) / 100: the training reward's factor.
    static double RebirthRewardMultiplier();
    // floor(OfflineMaxMinutes total), 0 … 2^31 − 1: minutes added to the offline window's maximum.
    static std::int32_t OfflineMaxBonusMinutes();
    // 1 + max(0, OfflineReward total) / 100: the offline gold's factor.
    static double OfflineRewardMultiplier();
    // The StageSkipChance total clamped to 0 … 100, percent.
    static double StageSkipChance();

    // With the laboratory unlocked and a chance above 0: a uniform number in [0, 100] below the chance.
    static bool RollStageSkip();
    // Stages the next online advance moves: 2 when RollStageSkip succeeds, else 1.
    static int ResolveOnlineStageAdvanceCount();

    // After every draw.
    static engine::Event<>& Changed();
    // No subscribers.
    static void ResetStatics();
};

}  // namespace quorbit
