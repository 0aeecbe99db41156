#pragma once
// The fixed set of PlayerData's field names. The save-file checks and the leaderboard identity read
// keys straight from the file before the document loads, so a build whose fields differ must not start.

#include <array>
#include <string_view>

#include "framework/save/SaveData.h"

namespace quorbit {

class PlayerSaveContract {
public:
    PlayerSaveContract() = delete;

    // Every save field of PlayerData by name; the order carries no meaning.
    static constexpr std::array<std::string_view, 106> LiveFieldNames{
        "SaveSchemaVersion", "GoldBig", "UpgradeLevels", "LastSeenUnix", "AchievementCounters", "OwnedProducts",
        "ShopPurchaseCounts", "ShopFreeCountsDaily", "IapLevelUpStepStates", "IapLevelUpOfferStartedAtUnix",
        "IapWeeklyPurchaseCounts", "IapWeeklyPendingWeapons", "ShopFreeDate", "VipPassOwned", "VipPassPlusOwned",
        "RewardBoxNextAvailableUnix", "ContentClears", "PermanentUnlocks", "ContentEntryDate",
        "ContentEntryCountsDaily", "ContentAdEntryCountsDaily", "ContentEntryActive", "ChallengeProgressResetVersion",
        "TrainingPoints", "TrainingPointsBig", "Diamonds", "Ruby", "EngineCoins", "AutoStarPending",
        "AutoStarLastUnix", "GuideQuestNormalIndex", "GuideQuestRepeatIndex", "GuideQuestRepeatCycle",
        "GuideQuestInitialized", "GuideQuestProgress", "GuideQuestDailyClaimTrackingInitialized",
        "GuideQuestRepeatDailyDate", "GuideQuestRepeatDailyClaims", "GuideQuestRepeatCarryoverCredits",
        "ClaimedNoticeRewards", "NoticeClaimMigrationCompleted", "SurveyRewardTokens", "SurveyRewardPlayers",
        "SurveyRewardIssuedAtUtc", "SurveyRewardLastCheckedAtUtc", "ClaimedSurveyRewards", "WeaponNextId",
        "OwnedWeapons", "EquippedWeapons", "WeaponInventorySlots", "DiscoveredWeapons", "EngineNextId", "OwnedEngines",
        "EquippedEngines", "EngineInventorySlots", "DiscoveredEngines", "MedalNextId", "OwnedMedals",
        "MedalInventorySlots", "DiscoveredMedals", "CollectionNextId", "OwnedCollections", "DiscoveredCollections",
        "OwnedSkins", "EquippedSkin", "LaboratoryCurrencies", "LaboratoryResearchLevels", "LaboratoryResearchProgress",
        "LeaderboardGuestId", "LeaderboardToken", "LeaderboardTokenGuestId", "LeaderboardTokenSavedAtUtcUnix",
        "LeaderboardUserId", "LeaderboardDisplayName", "LeaderboardNameChangedAtUtcUnix",
        "LeaderboardDisplayNameChanged", "LeaderboardNameChangeRewardClaimed", "LeaderboardBestStage",
        "LeaderboardBestBoss", "LeaderboardBestInvasion", "Stage", "LastFailedStage", "TrainingCount",
        "FirstTrainingReviewRequested", "TrainingUpgradeLevels", "AutoUpgradeEnabled", "AttackBuffUntilUnix",
        "GoldBuffUntilUnix", "BgmEnabled", "SoundEnabled", "GameOverPopupAutoClose", "AttendanceDay",
        "AttendanceClaimDate", "MissionClaimedDaily", "MissionDate", "PassExp", "PassExpMultiplierPermille",
        "SeasonPassSeasonId", "SeasonPassDailyDate", "SeasonPassQuestProgress", "SeasonPassQuestClaims",
        "SeasonPassRewardClaims", "SeasonPassVipRewardClaims", "TutorialCohort", "TutorialCompleted", "StarterGranted",
    };

    // Throws std::logic_error when PlayerData's save fields are not exactly LiveFieldNames. Called once
    // at start-up by the save boot step, before the save file is validated or restored.
    static void ValidateRuntimeShape();
    // The same check on a document's save-field names (not keys): a different number of fields gives
    // "PlayerData live save contract changed. Expected {0} fields, found {1}.", else the first listed
    // name it lacks gives "PlayerData live save field '{name}' is missing or no longer a SaveField.".
    static void ValidateShape(halvicorn::SaveData& document);
};

}  // namespace quorbit
