// The content controller's answers to its field's end: the idle stage advances or restarts in place, an
// invasion run goes on to its next level, and a reward content is settled and left.
#include <exception>
#include <string>
#include <utility>

#include "core/audio/AudioManager.h"
#include "core/audio/ServiceRootAudio.h"
#include "core/currency/CurrencyManager.h"
#include "core/currency/ServiceRootCurrency.h"
#include "core/loading/LoadingFlow.h"
#include "core/numbers/NumberText.h"
#include "engine/core/Log.h"
#include "modes/ContentController.h"
#include "modes/ContentResultViews.h"
#include "modes/ContentRules.h"
#include "modes/design/ContentDesign.h"
#include "modes/entries/ContentEntryService.h"
#include "modes/invasion/InvasionRunSession.h"
#include "progression/Stage.h"
#include "progression/Unlocks.h"
#include "services/AchievementEvents.h"
#include "services/AnalyticsEvents.h"
#include "stage/StageField.h"

namespace quorbit {

namespace {

void PlayRewardSound() {
    if (AudioManager* audio = ServiceRootAudio::Current()) audio->PlaySFX(ContentController::RewardSound);
}

}  // namespace

// Reports are dropped when they come from a module that is no longer current or while switching_
// is set. The advance routines raise that flag as their first step, so a second end of the same
// field does not advance twice. The weekly boss is tried before currentContent_ is looked at,
// because it is recognised by its arena and weeklyBossActive_ instead.
void ContentController::OnModuleCleared(MapModule& module) {
    if (&module != currentModule_.Get() || switching_) return;
    if (TrySettleWeeklyBoss(module, true)) return;
    auto* field = dynamic_cast<StageField*>(&module);
    if (currentContent_ == defaultContent_) {
        // Only a StageField can be reconfigured in place; another kind of default module is
        // entered afresh.
        if (field)
            StartRoutine(AdvanceDefaultStage(field));
        else
            Enter(currentContent_);
        return;
    }
    if (currentContent_ == ContentType::Invasion && field) {
        // The clear is recorded before the event is raised, so listeners receive the level just
        // beaten. An invasion whose module is not a StageField skips this branch and is settled as
        // a reward content below.
        const std::int32_t cleared = InvasionRunSession::RecordCurrentStageClear().LastClearedLevel();
        InvasionStageCleared().Raise(cleared);
        StartRoutine(AdvanceInvasionStage(field));
        return;
    }
    if (!ContentRules::IsRewardContent(currentContent_)) {
        Enter(defaultContent_);
        return;
    }
    SettleRewardContentClear(currentContent_);
}

void ContentController::SettleRewardContentClear(ContentType content) {
    // The count is read before RecordClear raises it, because the reward belongs to the level just
    // played. With 4 stored clears that level is 5: RecordClear stores 5 and RewardFor is asked
    // for clears + 1, again 5. Reading the count afterwards would price level 6.
    const int clears = ContentRules::Clears(content);
    AnalyticsEvents::ContentComplete(LowerCaseName(content), "clear");
    ContentEntryService::Complete(content);
    // RecordClear returns at once for MilkyWay, with no count, save or ContentCleared event, so
    // progress is announced through ContentProgressed here.
    if (content == ContentType::MilkyWay) {
        ContentProgressed().Raise(content);
        ContentRules::RecordClear(content);
        AchievementEvents::MilkyWayCleared();
    } else {
        ContentRules::RecordClear(content);
    }
    const std::int32_t amount = ContentRules::RewardFor(content, clears + 1);
    if (amount <= 0) {
        Enter(defaultContent_);
        return;
    }
    const CurrencyType currency = ContentDesign::RewardCurrency(content);
    // Once the panel opens, paying is its job and the callback leaves when it closes, so this
    // method must return without touching the wallet. Falling through would pay twice. The
    // callback does nothing if the controller is gone by then.
    if (ShowResultPanel(content, currency, amount, [self = engine::Ref<ContentController>(this)] {
            if (self) self->Enter(self->defaultContent_);
        }))
        return;
    engine::Log::Error("[ContentController] The result panel is missing; the base reward of " + EnumName(content) +
                       " is granted without it.");
    if (CurrencyManager* wallets = ServiceRootCurrency::Current())
        wallets->Add(currency, std::int64_t{amount}, StageClearReason);
    PlayRewardSound();
    Enter(defaultContent_);
}

void ContentController::OnModuleFailed(MapModule& module) {
    if (&module != currentModule_.Get() || switching_) return;
    if (TrySettleWeeklyBoss(module, false)) return;
    auto* field = dynamic_cast<StageField*>(&module);
    if (currentContent_ == defaultContent_ && field) {
        // Nothing advances the stage on a loss, so the restart builds this same stage again. The
        // guide is only marked pending here and waits until RestartCurrentStage has the field
        // running.
        const std::int32_t stage = Stage::Current();
        AnalyticsEvents::LevelFail(stage, "death");
        Stage::RecordFailedStage(stage);
        MainStageFailed().Raise(stage);
        showGameOverGuidePending_ = true;
        StartRoutine(RestartCurrentStage(field));
        return;
    }
    LeaveForDefault("fail");
}

// Leaves a content without clearing it, with result going to analytics. An active invasion run is
// settled by FinishInvasionRun, which does its own leaving; an invasion without an active run is
// closed like the other reward contents.
void ContentController::LeaveForDefault(std::string_view result) {
    // The switch abandons a weekly boss run; it took no content entry.
    if (weeklyBossActive_) {
        Enter(defaultContent_);
        return;
    }
    if (currentContent_ == ContentType::Invasion && InvasionRunSession::IsActive()) {
        FinishInvasionRun(result);
        return;
    }
    if (ContentRules::IsRewardContent(currentContent_)) {
        AnalyticsEvents::ContentComplete(LowerCaseName(currentContent_), result);
        // A milky-way entry is cancelled when the content is left early, while the other reward
        // contents have theirs completed even on a loss.
        if (currentContent_ == ContentType::MilkyWay)
            ContentEntryService::Cancel(currentContent_);
        else
            ContentEntryService::Complete(currentContent_);
    }
    Enter(defaultContent_);
}

void ContentController::FinishInvasionRun(std::string_view resultType) {
    if (!InvasionRunSession::IsActive()) return;
    // switching_ stays set while the result panel is open, so clears and failures reported
    // meanwhile are ignored. Each way out resets it before calling Enter; a new exit path must do
    // the same or the controller stops answering its modules.
    switching_ = true;
    Unlocks::RecordInvasionExit();
    ContentEntryService::Complete(ContentType::Invasion);
    const auto result = InvasionRunSession::Finish();
    AnalyticsEvents::ContentComplete(LowerCaseName(ContentType::Invasion),
                                     NumberText::Trim(resultType).empty() ? "exit" : resultType);
    if (result.AccumulatedReward() > 0) {
        const auto leave = [self = engine::Ref<ContentController>(this)] {
            if (!self) return;
            self->switching_ = false;
            self->Enter(self->defaultContent_);
        };
        if (ShowResultPanel(ContentType::Invasion, result.Currency(), result.AccumulatedReward(), leave)) return;
        // The run's settlement paid the reward as it finished; only the advert bonus is not offered.
        engine::Log::Error("[ContentController] The result panel is missing; the invasion reward was settled "
                           "without it.");
        PlayRewardSound();
    }
    switching_ = false;
    Enter(defaultContent_);
}

// False means that no panel opened and onDone will not run, so the caller has to finish the exit
// itself.
bool ContentController::ShowResultPanel(ContentType content, CurrencyType currency, std::int32_t amount,
                                        std::function<void()> onDone) {
    IContentResultViews* views = ContentResultViews::Current();
    return views &&
           views->ShowReward(currency, amount, std::move(onDone), ContentDesign::RewardAdMultiplier(content));
}

engine::Routine ContentController::AdvanceDefaultStage(engine::Ref<StageField> field) {
    switching_ = true;
    LoadingFlow::ShowStagePrepare();
    co_await engine::WaitFrame{};

    // The old stage number is kept before Advance changes it, since analytics, achievements and
    // both advance notices need it. MainStageAdvanced is raised before the field is rebuilt,
    // NotifyAdvanced only after it is ready and switching_ is down.
    const std::int32_t previous = Stage::Current();
    AnalyticsEvents::LevelClear(previous);
    AchievementEvents::MainStageCleared(previous);
    Stage::Advance(Stage::ConsumeOnlineStageAdvanceCount());
    MainStageAdvanced().Raise(previous, Stage::Current());
    bool failed = false;
    co_await ReconfigureInPlace(field, defaultContent_, failed);
    // On failure AbandonSwitch has already been called, so the routine stops without touching the
    // loading view or switching_.
    if (failed) co_return;

    LoadingFlow::Hide(false);
    switching_ = false;
    Stage::NotifyAdvanced(previous, Stage::Current());
    TryEnterPendingContent();
}

engine::Routine ContentController::AdvanceInvasionStage(engine::Ref<StageField> field) {
    switching_ = true;
    LoadingFlow::ShowStagePrepare();
    co_await engine::WaitFrame{};

    bool failed = false;
    co_await ReconfigureInPlace(field, ContentType::Invasion, failed);
    if (failed) co_return;

    LoadingFlow::Hide(false);
    switching_ = false;
    TryEnterPendingContent();
}

engine::Routine ContentController::RestartCurrentStage(engine::Ref<StageField> field) {
    switching_ = true;
    LoadingFlow::ShowStagePrepare();
    co_await engine::WaitFrame{};

    bool failed = false;
    co_await ReconfigureInPlace(field, defaultContent_, failed);
    if (failed) co_return;

    LoadingFlow::Hide(false);
    switching_ = false;
    // A content waiting to be entered goes first; the guide then stays pending instead of opening
    // over it.
    if (!TryEnterPendingContent()) ShowPendingGameOverGuide();
}

// Rebuilds the running field for content without replacing the module. The outcome comes back
// through failed, a reference into the awaiting routine, which must therefore stay suspended until
// this one ends.
engine::Routine ContentController::ReconfigureInPlace(engine::Ref<StageField> field, ContentType content,
                                                      bool& failed) {
    co_await PrepareResources();
    co_await engine::WaitFrame{};

    // The field can be destroyed or replaced during the waits above. That is not counted as a
    // failure: failed stays false and the caller still hides the loading view and clears
    // switching_.
    if (!field || field.Get() != currentModule_.Get()) co_return;
    try {
        ContentRules::ApplyConfig(*field, content, useDiagonalRightField_, true);
    } catch (const std::exception& error) {
        AbandonSwitch(error, false, content);
        failed = true;
        co_return;
    }
    co_await LoadingFlow::WaitForModuleReady(field, LoadingFlow::ContentModuleStart);
    co_await engine::WaitFrame{};
}

void ContentController::ShowPendingGameOverGuide() {
    if (!showGameOverGuidePending_ || currentContent_ != defaultContent_) return;
    // The flag is dropped before the views are looked up, so without views the guide is skipped
    // for good. On another content the flag is kept for a later call.
    showGameOverGuidePending_ = false;
    if (IContentResultViews* views = ContentResultViews::Current()) views->ShowGameOverGuide();
}

}  // namespace quorbit
