/*
 * Holds the player's progress as typed fields that register with the save base as the document is
 * constructed, each handing over the document and its key. On loading, each property passes
 * through the ReadProperty override: PlayerFileRules first replaces negative balances, the base
 * then fills the field, and last the original property is checked for its JSON kind. A wrong kind
 * therefore throws only after the field has taken what it could read. PlayerSaveContract compares
 * the registered names with its own list at start-up, so the two must change together.
 */
#pragma once
// The game's one save document. Every piece of player progress that survives a restart is one of
// these fields; its JSON is the file "Save/PlayerData.save". Fields are in file order and each key is
// the field's own name, which the save-file checks read directly, so no field takes a SaveAttribute
// and none is renamed or removed without changing PlayerSaveContract. Every field starts at its
// kind's default: 0, none (JSON null), an empty list or an empty map. A file is read under
// PlayerFileRules: a property of the wrong kind fails its field, and a negative balance reads as 0.

#include <cstdint>
#include <string>

#include "framework/save/SaveData.h"
#include "framework/save/SaveDictionary.h"
#include "framework/save/SaveList.h"
#include "framework/save/SaveValue.h"

namespace quorbit {

// The rules tell fields apart in two ways. Balances and StarterGranted are found by the address of
// the member, so a field must be tested against the document that owns it. JSON kinds are found by
// the exact field types aliased below; a field of a type outside these aliases would match no
// branch of WrongKind and pass without a kind check, as Int and Long do.
class PlayerData final : public halvicorn::SaveData {
public:
    using Int = halvicorn::SaveValue<std::int32_t>;
    using Long = halvicorn::SaveValue<std::int64_t>;
    using Text = halvicorn::SaveValue<halvicorn::SaveText>;
    using TextList = halvicorn::SaveList<halvicorn::SaveText>;
    using IntMap = halvicorn::SaveDictionary<std::string, std::int32_t>;
    using LongMap = halvicorn::SaveDictionary<std::string, std::int64_t>;
    using TextMap = halvicorn::SaveDictionary<std::string, halvicorn::SaveText>;

    // The key must equal the member's name and stand in PlayerSaveContract::LiveFieldNames. Adding
    // a field here alone stops the start with "Expected 106 fields, found 107"; renaming one keeps
    // the count but fails on the missing name.
    IntMap AchievementCounters{*this, "AchievementCounters"};
    IntMap OwnedProducts{*this, "OwnedProducts"};
    IntMap ShopPurchaseCounts{*this, "ShopPurchaseCounts"};
    IntMap ShopFreeCountsDaily{*this, "ShopFreeCountsDaily"};
    IntMap IapLevelUpStepStates{*this, "IapLevelUpStepStates"};
    // 64 bits wide because a Unix time in seconds outgrows the 32-bit limit of 2147483647.
    Long IapLevelUpOfferStartedAtUnix{*this, "IapLevelUpOfferStartedAtUnix"};
    IntMap IapWeeklyPurchaseCounts{*this, "IapWeeklyPurchaseCounts"};
    IntMap IapWeeklyPendingWeapons{*this, "IapWeeklyPendingWeapons"};
    // Accepts a string or null. A number such as 7 is still read, as the text "7", but the field
    // then fails with "expected a string".
    Text ShopFreeDate{*this, "ShopFreeDate"};
    Int VipPassOwned{*this, "VipPassOwned"};
    Int VipPassPlusOwned{*this, "VipPassPlusOwned"};
    Long RewardBoxNextAvailableUnix{*this, "RewardBoxNextAvailableUnix"};
    IntMap ContentClears{*this, "ContentClears"};
    IntMap PermanentUnlocks{*this, "PermanentUnlocks"};
    Text ContentEntryDate{*this, "ContentEntryDate"};
    IntMap ContentEntryCountsDaily{*this, "ContentEntryCountsDaily"};
    IntMap ContentAdEntryCountsDaily{*this, "ContentAdEntryCountsDaily"};
    IntMap ContentEntryActive{*this, "ContentEntryActive"};
    Int ChallengeProgressResetVersion{*this, "ChallengeProgressResetVersion"};
    // Text, so the amount is not bound to an integer's range. Both "-5" and the bare number -5 are
    // replaced by "0" on reading; the bare number also fails the field afterwards, because the
    // kind check looks at the original property and not at the replacement. "-0" is no negative
    // balance and is left as it stands.
    Text GoldBig{*this, "GoldBig"};
    Int TrainingPoints{*this, "TrainingPoints"};
    // Clamped by itself: a negative value here leaves TrainingPoints as read, and the reverse.
    Text TrainingPointsBig{*this, "TrainingPointsBig"};
    // With Ruby, EngineCoins and TrainingPoints, one of the four Int fields whose negative values
    // read as 0. Other Int fields take a negative number from the file unchanged.
    Int Diamonds{*this, "Diamonds"};
    Int Ruby{*this, "Ruby"};
    Int EngineCoins{*this, "EngineCoins"};
    Int AutoStarPending{*this, "AutoStarPending"};
    Long AutoStarLastUnix{*this, "AutoStarLastUnix"};
    Int GuideQuestNormalIndex{*this, "GuideQuestNormalIndex"};
    Int GuideQuestRepeatIndex{*this, "GuideQuestRepeatIndex"};
    Int GuideQuestRepeatCycle{*this, "GuideQuestRepeatCycle"};
    Int GuideQuestInitialized{*this, "GuideQuestInitialized"};
    IntMap GuideQuestProgress{*this, "GuideQuestProgress"};
    Int GuideQuestDailyClaimTrackingInitialized{*this, "GuideQuestDailyClaimTrackingInitialized"};
    Text GuideQuestRepeatDailyDate{*this, "GuideQuestRepeatDailyDate"};
    IntMap GuideQuestRepeatDailyClaims{*this, "GuideQuestRepeatDailyClaims"};
    IntMap GuideQuestRepeatCarryoverCredits{*this, "GuideQuestRepeatCarryoverCredits"};
    IntMap ClaimedNoticeRewards{*this, "ClaimedNoticeRewards"};
    Int NoticeClaimMigrationCompleted{*this, "NoticeClaimMigrationCompleted"};
    // Each value must be a string or null; one number among them, as in {"a": 1}, fails the whole
    // field and not just that entry.
    TextMap SurveyRewardTokens{*this, "SurveyRewardTokens"};
    TextMap SurveyRewardPlayers{*this, "SurveyRewardPlayers"};
    // The values are 64-bit, unlike those of an IntMap, so times in seconds above 2147483647 fit.
    LongMap SurveyRewardIssuedAtUtc{*this, "SurveyRewardIssuedAtUtc"};
    LongMap SurveyRewardLastCheckedAtUtc{*this, "SurveyRewardLastCheckedAtUtc"};
    IntMap ClaimedSurveyRewards{*this, "ClaimedSurveyRewards"};
    Int WeaponNextId{*this, "WeaponNextId"};
    // The file must hold an array of strings or nulls. In ["a", 7] the 7 fails the field, though
    // the list has been read by then.
    TextList OwnedWeapons{*this, "OwnedWeapons"};
    TextList EquippedWeapons{*this, "EquippedWeapons"};
    IntMap WeaponInventorySlots{*this, "WeaponInventorySlots"};
    IntMap DiscoveredWeapons{*this, "DiscoveredWeapons"};
    Int EngineNextId{*this, "EngineNextId"};
    TextList OwnedEngines{*this, "OwnedEngines"};
    TextList EquippedEngines{*this, "EquippedEngines"};
    IntMap EngineInventorySlots{*this, "EngineInventorySlots"};
    IntMap DiscoveredEngines{*this, "DiscoveredEngines"};
    Int MedalNextId{*this, "MedalNextId"};
    TextList OwnedMedals{*this, "OwnedMedals"};
    IntMap MedalInventorySlots{*this, "MedalInventorySlots"};
    IntMap DiscoveredMedals{*this, "DiscoveredMedals"};
    Int CollectionNextId{*this, "CollectionNextId"};
    TextList OwnedCollections{*this, "OwnedCollections"};
    IntMap DiscoveredCollections{*this, "DiscoveredCollections"};
    TextList OwnedSkins{*this, "OwnedSkins"};
    Text EquippedSkin{*this, "EquippedSkin"};
    // The one map treated as wallets: {"a": -2, "b": 5} reads as {"a": 0, "b": 5}. The key of a
    // clamped entry stays, and the other amounts are untouched.
    IntMap LaboratoryCurrencies{*this, "LaboratoryCurrencies"};
    IntMap LaboratoryResearchLevels{*this, "LaboratoryResearchLevels"};
    IntMap LaboratoryResearchProgress{*this, "LaboratoryResearchProgress"};
    Text LeaderboardGuestId{*this, "LeaderboardGuestId"};
    Text LeaderboardToken{*this, "LeaderboardToken"};
    Text LeaderboardTokenGuestId{*this, "LeaderboardTokenGuestId"};
    Long LeaderboardTokenSavedAtUtcUnix{*this, "LeaderboardTokenSavedAtUtcUnix"};
    Text LeaderboardUserId{*this, "LeaderboardUserId"};
    Text LeaderboardDisplayName{*this, "LeaderboardDisplayName"};
    Long LeaderboardNameChangedAtUtcUnix{*this, "LeaderboardNameChangedAtUtcUnix"};
    Int LeaderboardDisplayNameChanged{*this, "LeaderboardDisplayNameChanged"};
    Int LeaderboardNameChangeRewardClaimed{*this, "LeaderboardNameChangeRewardClaimed"};
    Int LeaderboardBestStage{*this, "LeaderboardBestStage"};
    Int LeaderboardBestBoss{*this, "LeaderboardBestBoss"};
    Int LeaderboardBestInvasion{*this, "LeaderboardBestInvasion"};
    Int Stage{*this, "Stage"};
    Int LastFailedStage{*this, "LastFailedStage"};
    IntMap UpgradeLevels{*this, "UpgradeLevels"};
    Int TrainingCount{*this, "TrainingCount"};
    Int FirstTrainingReviewRequested{*this, "FirstTrainingReviewRequested"};
    IntMap TrainingUpgradeLevels{*this, "TrainingUpgradeLevels"};
    Int AutoUpgradeEnabled{*this, "AutoUpgradeEnabled"};
    Long AttackBuffUntilUnix{*this, "AttackBuffUntilUnix"};
    Long GoldBuffUntilUnix{*this, "GoldBuffUntilUnix"};
    Int BgmEnabled{*this, "BgmEnabled"};
    Int SoundEnabled{*this, "SoundEnabled"};
    Int GameOverPopupAutoClose{*this, "GameOverPopupAutoClose"};
    Int AttendanceDay{*this, "AttendanceDay"};
    Text AttendanceClaimDate{*this, "AttendanceClaimDate"};
    IntMap MissionClaimedDaily{*this, "MissionClaimedDaily"};
    Text MissionDate{*this, "MissionDate"};
    Int PassExp{*this, "PassExp"};
    Int PassExpMultiplierPermille{*this, "PassExpMultiplierPermille"};
    Text SeasonPassSeasonId{*this, "SeasonPassSeasonId"};
    Text SeasonPassDailyDate{*this, "SeasonPassDailyDate"};
    IntMap SeasonPassQuestProgress{*this, "SeasonPassQuestProgress"};
    IntMap SeasonPassQuestClaims{*this, "SeasonPassQuestClaims"};
    IntMap SeasonPassRewardClaims{*this, "SeasonPassRewardClaims"};
    IntMap SeasonPassVipRewardClaims{*this, "SeasonPassVipRewardClaims"};
    Int TutorialCohort{*this, "TutorialCohort"};
    IntMap TutorialCompleted{*this, "TutorialCompleted"};
    Int SaveSchemaVersion{*this, "SaveSchemaVersion"};
    Long LastSeenUnix{*this, "LastSeenUnix"};
    // ReadProperty recognises this field by its address and sets it to 1 on any exception, then
    // rethrows, so the failure is still reported to the caller.
    Int StarterGranted{*this, "StarterGranted"};

private:
    // A StarterGranted that fails to read reads as set, so a damaged file never gives the starter twice.
    void ReadProperty(const FieldEntry& entry, const halvicorn::SaveJson& property) override;
};

}  // namespace quorbit
