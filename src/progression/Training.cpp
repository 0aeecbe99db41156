/*
 * Turns the current stage into training currency and then resets progress in a fixed order.
 * TryTrain first uses what depends on the stage and the gold levels (reward, target stage,
 * unlocks), then resets them, and after that raises its events, saves and leaves for the idle
 * stage. The advert path runs through TryTrain as well and adds its daily count afterwards.
 */
#include "progression/Training.h"

#include <algorithm>
#include <limits>

#include "core/currency/GoldWallet.h"
#include "core/currency/TrainingCurrency.h"
#include "core/data/FormulaGameData.h"
#include "core/loading/LoadingFlow.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "core/shop/ServiceRootShop.h"
#include "core/shop/ShopManager.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Statics.h"
#include "framework/save/Save.h"
#include "persistence/CloudSaveSystem.h"
#include "progression/LaboratoryResearch.h"
#include "progression/ModeProgress.h"
#include "progression/SeasonPass.h"
#include "progression/Stage.h"
#include "progression/TimeX2Boost.h"
#include "progression/TutorialProgress.h"
#include "progression/Unlocks.h"
#include "progression/Upgrades.h"
#include "services/AchievementEvents.h"
#include "services/AnalyticsEvents.h"
#include "store/StoreReviewPrompt.h"

namespace quorbit {
namespace {

void CountTraining() {
    PlayerData& data = ProcessPlayerData();
    const std::int32_t count = data.TrainingCount.Value();
    // Stops at the largest 32-bit value, where adding 1 would overflow.
    if (count < std::numeric_limits<std::int32_t>::max()) data.TrainingCount.SetValue(count + 1);
}

void LeaveForIdleStage() {
    // Without a content controller there is no mode to leave, so the overlay is skipped, but
    // popups and panels are still closed.
    if (ModeProgress::ContentControllerExists()) {
        LoadingFlow::ShowTraining();
        ModeProgress::ExitToDefault();
    }
    if (UIManager* ui = ServiceRootUI::Current()) {
        ui->CloseAllPopups();
        ui->CloseAllPanels();
    }
}

}  // namespace

std::int32_t Training::Count() { return ProcessPlayerData().TrainingCount.Value(); }

BigNumber Training::Reward() {
    const std::int32_t stage = Stage::Current();
    // Stage 14 reads the coin of chapter (14 - 1) / 5 + 1 = 3 and stage (14 - 1) % 5 + 1 = 4.
    return FormulaGameData::TrainingCoin(Stage::ChapterOf(stage), Stage::StageInChapter(stage)) *
           LaboratoryResearch::RebirthRewardMultiplier();
}

bool Training::CanTrain() { return Unlocks::CanTrain() && !Reward().IsZero(); }

bool Training::TryTrain(int rewardMultiplier) {
    if (!CanTrain() || !AccountRuntimeGate::MutationAllowed()) return false;
    // Reward reads the live stage, so it has to be taken before ResetToStart; a multiplier of 0 or
    // less counts as 1.
    const BigNumber reward = Reward() * static_cast<double>(std::max(1, rewardMultiplier));
    const std::int32_t targetStage = Stage::Current();
    Unlocks::RecordCurrentUnlocks();
    TrainingCurrency::Add(reward);
    AnalyticsEvents::CurrencyEarn("training", "stage_clear", reward.ToLongClamped(),
                                  TrainingCurrency::Amount().ToLongClamped());
    CountTraining();
    AchievementEvents::TrainingCompleted();
    // Training at stage 14 reports 13 here, and Count already includes this training because
    // CountTraining ran above.
    AnalyticsEvents::TrainingExecuted(targetStage - 1, Count());
    TimeX2Boost::BeginCatchUp(targetStage);
    // The movement lesson counts as done once training has been reached.
    TutorialProgress::MarkMovementLessonCompleted();
    Stage::ResetToStart();
    GoldWallet::Set(BigNumber::Zero, "training");
    Upgrades::ResetGoldLevels();
    SeasonPass::ReportTraining(1);
    // Raised after the resets and before SaveAll, so handlers see the reset state and what they
    // write to the player document precedes the save.
    Completed().Raise();
    Changed().Raise();
    halvicorn::Save::SaveAll();
    CloudSaveSystem::RequestCriticalCheckpoint();
    LeaveForIdleStage();
    StoreReviewPrompt::RequestAfterFirstTraining();
    return true;
}

std::int32_t Training::AdTripleRemaining() {
    ShopManager* shop = ServiceRootShop::Current();
    // One use today gives 1 - 1 = 0; the clamp keeps a higher count from turning negative.
    return shop ? std::max(0, DailyAdTripleLimit - shop->GetFreeCountToday(DailyAdTripleKey)) : 0;
}

bool Training::CanUseAdTriple() {
    ShopManager* shop = ServiceRootShop::Current();
    return CanTrain() && shop && shop->HasFreeRemaining(DailyAdTripleKey, DailyAdTripleLimit);
}

bool Training::TryTrainWithAdTriple() {
    if (!CanUseAdTriple() || !TryTrain(3)) return false;
    if (ShopManager* shop = ServiceRootShop::Current()) shop->IncrementFreeCountToday(DailyAdTripleKey);
    return true;
}

engine::Event<>& Training::Completed() {
    static engine::Event<> completed;
    return completed;
}

engine::Event<>& Training::Changed() {
    static engine::Event<> changed;
    return changed;
}

void Training::ResetStatics() {
    Completed().Clear();
    Changed().Clear();
}

ENGINE_REGISTER_STATICS(Game, &Training::ResetStatics);

}  // namespace quorbit
