/*
 * Answers from the recorded keys first and from live conditions second, writing a key the first
 * time its condition holds. The queries can therefore change the player document, and
 * RecordCurrentUnlocks relies on this by calling them and ignoring their results.
 * IsLaboratoryUnlocked, AreMetaIconsUnlocked and CanTrain stand apart: they read live state and
 * record nothing.
 */
#include "progression/Unlocks.h"

#include "core/data/EnumNames.h"
#include "core/data/GameData.h"
#include "core/data/GameDataRequirements.h"
#include "core/data/rows/ContentRow.h"
#include "core/save/PlayerSaveDirtySignal.h"
#include "core/save/ProcessPlayerData.h"
#include "progression/ModeProgress.h"
#include "progression/Stage.h"
#include "progression/TutorialProgress.h"
#include "progression/Upgrades.h"

namespace quorbit {
namespace {

bool StageReached(std::int32_t threshold) { return Stage::Current() >= threshold; }

std::int32_t ContentUnlockStage(ContentType content) {
    const std::string name = EnumName(content);
    const ContentRow* row = GameData::Get<ContentRow>(name);
    if (!row) throw GameDataError("Missing required Content row '" + name + "'.");
    // A label such as 6-1 becomes 5 × (6 - 1) + 1 = 26, which compares directly with the absolute
    // Stage::Current.
    return Stage::FromUnlockLabel(row->UnlockStage);
}

bool ContentRuleHolds(ContentType content) {
    switch (content) {
        case ContentType::Boss:
        case ContentType::MilkyWay:
        case ContentType::Invasion:
            return Stage::Current() >= ContentUnlockStage(content);
        case ContentType::Challenge:
            return Upgrades::HasRequiredAbilityUpgrades();
        default:
            return true;
    }
}

}  // namespace

bool Unlocks::IsTrainingUnlocked() { return IsFeatureUnlocked("Training", StageReached(TrainingStage)); }
bool Unlocks::IsEngineUnlocked() { return IsFeatureUnlocked("Engine", StageReached(EngineStage)); }
bool Unlocks::IsMedalUnlocked() { return IsFeatureUnlocked("Medal", StageReached(MedalStage)); }
bool Unlocks::IsInvasionUnlocked() { return IsFeatureUnlocked("Invasion", StageReached(InvasionStage)); }
bool Unlocks::IsWeeklyBossUnlocked() { return IsFeatureUnlocked("WeeklyBoss", StageReached(WeeklyBossStage)); }
bool Unlocks::IsWeaponUnlocked() { return IsFeatureUnlocked("Weapon", ModeProgress::ChallengeClearCount() >= 1); }
bool Unlocks::IsLaboratoryUnlocked() { return ModeProgress::WeeklyBossHasAnyClear(); }
bool Unlocks::AreMetaIconsUnlocked() { return TutorialProgress::IsCompleted("WeaponIntro"); }
// After a training this turns false until stage 11 is reached again, while IsTrainingUnlocked
// stays true through its key.
bool Unlocks::CanTrain() { return StageReached(TrainingStage); }

bool Unlocks::IsContentUnlocked(ContentType content) {
    const std::string key = ContentKey(content);
    // Tested before the rule, so a recorded mode needs no Content row and cannot throw for a
    // missing one.
    if (IsPermanentlyUnlocked(key)) return true;
    if (!ContentRuleHolds(content)) return false;
    MarkPermanent(key);
    return true;
}

bool Unlocks::IsFeatureUnlocked(std::string_view feature, bool stageUnlocked) {
    const std::string key = FeatureKey(feature);
    if (IsPermanentlyUnlocked(key)) return true;
    if (!stageUnlocked) return false;
    MarkPermanent(key);
    return true;
}

bool Unlocks::IsPermanentlyUnlocked(std::string_view key) {
    return ProcessPlayerData().PermanentUnlocks.ContainsKey(std::string(key));
}

void Unlocks::MarkPermanent(std::string_view key) {
    // Leaving early for a recorded key keeps repeated calls, such as those at each stage advance,
    // from requesting further saves.
    if (key.empty() || IsPermanentlyUnlocked(key)) return;
    ProcessPlayerData().PermanentUnlocks.Set(std::string(key), 1);
    PlayerSaveDirtySignal::Request();
}

std::string Unlocks::FeatureKey(std::string_view feature) { return "Feature:" + std::string(feature); }

std::string Unlocks::ContentKey(ContentType content) { return "Content:" + EnumName(content); }

void Unlocks::RecordCurrentUnlocks() {
    for (ContentType content :
         {ContentType::Challenge, ContentType::MilkyWay, ContentType::Boss, ContentType::Invasion})
        IsContentUnlocked(content);
    IsWeaponUnlocked();
    IsMedalUnlocked();
    IsEngineUnlocked();
    // Not a repeat of the Invasion entry in the loop: that one records a content key by the row's
    // UnlockStage, this one a feature key by InvasionStage.
    IsInvasionUnlocked();
    IsTrainingUnlocked();
    IsWeeklyBossUnlocked();
}

void Unlocks::RecordCombatContentEntry(ContentType content) {
    if (content != ContentType::Idle) MarkPermanent(CombatContentEnteredKey);
}

}  // namespace quorbit
