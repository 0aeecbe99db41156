/*
 * Brings the loaded player data to a playable state in one pass that never suspends. Data first
 * gets its defaults, then at most one of two branches settles the tutorial cohort, and the repairs
 * after them run for new and existing players alike. Rewards and offline progress wait until
 * server time has been read, and one save at the end covers all the changes.
 */
#include "root/boot/PlayerBootStep.h"

#include <stdexcept>

#include "core/audio/GameSettings.h"
#include "core/currency/GoldWallet.h"
#include "core/currency/Stars.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "framework/save/Save.h"
#include "modes/invasion/InvasionRunSession.h"
#include "progression/ContentRewardSettlement.h"
#include "progression/GuideQuest.h"
#include "progression/OfflineProgress.h"
#include "progression/Skins.h"
#include "progression/Stage.h"
#include "progression/Upgrades.h"
#include "progression/Weapons.h"
#include "services/AnalyticsEvents.h"
#include "tutorial/TutorialKey.h"

namespace quorbit {
namespace {

// All three must hold: with no starter flag, stage 1 and a TrainingCount of 3, the player counts
// as existing.
bool IsNewPlayer(const PlayerData& data) {
    return data.StarterGranted.Value() == 0 && Stage::Current() == 1 && data.TrainingCount.Value() == 0;
}

// A player from before tutorial cohorts has seen the game already: no new-player tutorials.
void MarkEveryTutorialCompleted(PlayerData& data) {
    // Completion is stored under the enum member's name, so renaming a member makes its stored
    // mark unreachable.
    for (const auto& [name, key] : EnumMembers<TutorialKey>::List)
        if (key != TutorialKey::None) data.TutorialCompleted.Set(std::string(name), 1);
}

}  // namespace

engine::Task<void> PlayerBootStep::RunAsync() {
    PlayerData& data = ProcessPlayerData();
    if (data.SaveSchemaVersion.Value() <= 0) data.SaveSchemaVersion.SetValue(1);
    GameSettings::InitializeDefaults();

    // Both branches set the starter flag and a nonzero cohort, so a later boot with the saved data
    // enters neither and the stars are granted once.
    if (IsNewPlayer(data)) {
        GoldWallet::Set(BigNumber(), "fresh_start");
        data.StarterGranted.SetValue(1);
        data.TutorialCohort.SetValue(NewPlayerTutorialCohort);
        Stars::Add(StarterStars);
        Weapons::GrantStarter();
    } else if (data.TutorialCohort.Value() == 0) {
        data.StarterGranted.SetValue(1);
        data.TutorialCohort.SetValue(ExistingPlayerTutorialCohort);
        MarkEveryTutorialCompleted(data);
    }

    Skins::GrantDefault();
    Upgrades::RepairInvalidGoldLevels();
    GuideQuest::Initialize();
    AnalyticsEvents::MaxStageReached(Stage::Current());

    std::int64_t now = 0;
    const IServerTime* clock = ServerTime::Source();
    // A missing clock and a failed read end the step alike, before any reward recovery or offline
    // progress.
    if (!clock || !clock->TryGetUnixSeconds(now)) throw std::runtime_error("Server time is not synchronized.");

    ContentRewardSettlement::RecoverGuaranteedReward();
    InvasionRunSession::RecoverAbandonedReward();
    // Must read the old last-seen time before the next line overwrites it; otherwise both
    // arguments would be equal and no absence would show.
    OfflineProgress::ComputeAndApply(data.LastSeenUnix.Value(), now);
    data.LastSeenUnix.SetValue(now);
    halvicorn::Save::SaveAll();
    co_return;
}

}  // namespace quorbit
