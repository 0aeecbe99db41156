#pragma once
// Whether a feature screen or a game mode is open to the player. A check whose live condition holds
// records a permanent key in PlayerData.PermanentUnlocks ("Feature:<name>", "Content:<mode>"), and from
// then on the key alone answers, so training's reset of the stage and the gold levels closes nothing that
// was open. Keys are only ever added; each new one asks for a deferred save. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/data/ContentType.h"

namespace quorbit {

class Unlocks {
public:
    // First stages of the stage-gated features.
    static constexpr std::int32_t TrainingStage = 11;
    static constexpr std::int32_t EngineStage = 21;
    static constexpr std::int32_t MedalStage = 26;
    static constexpr std::int32_t InvasionStage = 31;
    static constexpr std::int32_t WeeklyBossStage = 61;
    // The player has entered a mode other than the idle stage at least once.
    static constexpr std::string_view CombatContentEnteredKey = "Ads:CombatContentEntered";

    Unlocks() = delete;

    static bool IsTrainingUnlocked();
    static bool IsEngineUnlocked();
    static bool IsMedalUnlocked();
    static bool IsInvasionUnlocked();
    static bool IsWeeklyBossUnlocked();
    // At least one Challenge clear.
    static bool IsWeaponUnlocked();
    static bool IsMountUnlocked() { return IsWeaponUnlocked(); }
    // The weekly boss has a clear; read live, never recorded.
    static bool IsLaboratoryUnlocked();
    static bool IsShopUnlocked() { return true; }
    // The weapon introduction tutorial is completed; never recorded.
    static bool AreMetaIconsUnlocked();
    // The current stage is past the training threshold; read live, never recorded.
    static bool CanTrain();
    static bool IsCombatAdsUnlocked() { return IsContentUnlocked(ContentType::Challenge); }
    static bool HasEnteredCombatContent() { return IsPermanentlyUnlocked(CombatContentEnteredKey); }

    // Boss, MilkyWay and Invasion: the current stage has reached the Content row's UnlockStage; Challenge:
    // the required gold upgrades are bought; any other mode: always. Throws GameDataError "Missing required
    // Content row '<mode>'." without the row, and for an UnlockStage that is neither a stage number nor a
    // chapter-stage label.
    static bool IsContentUnlocked(ContentType content);
    // True when the feature's key is recorded; otherwise records it when stageUnlocked, the live condition.
    static bool IsFeatureUnlocked(std::string_view feature, bool stageUnlocked);
    static bool IsPermanentlyUnlocked(std::string_view key);
    // Stores the key and asks for a deferred save; nothing for an empty or recorded key.
    static void MarkPermanent(std::string_view key);
    // "Feature:<feature>".
    static std::string FeatureKey(std::string_view feature);
    // "Content:<mode name>".
    static std::string ContentKey(ContentType content);

    // Records whatever is open now: every stage advance, and training just before its reset.
    static void RecordCurrentUnlocks();
    // Records CombatContentEnteredKey for any mode but the idle stage.
    static void RecordCombatContentEntry(ContentType content);
    // Records the engine feature when its stage is reached; called as an invasion run ends.
    static void RecordInvasionExit() { IsEngineUnlocked(); }
};

}  // namespace quorbit
