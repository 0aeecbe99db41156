/*
 * Moves the game from one playable content to another with a single coroutine, SwitchTo, which
 * clears the old field, builds the next and waits for it behind the loading overlay. The entry
 * methods check unlocks and entries before starting it; while switching_ is set they leave a
 * pending request, refuse or do nothing, and the end of the switch works the pending requests off.
 * A field's outcome arrives through two connections made in EnterModule and removed in
 * ClearCurrentModule. The weekly boss flags travel beside the content type, because its arena and
 * the ordinary boss field are both ContentType::Boss.
 */
#include "modes/ContentController.h"

#include <cctype>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/ads/AdManager.h"
#include "core/ads/ServiceRootAd.h"
#include "core/data/EnumNames.h"
#include "core/loading/LoadingFlow.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "modes/ContentRules.h"
#include "modes/StageFieldWiring.h"
#include "modes/entries/ContentEntryService.h"
#include "modes/invasion/InvasionRunSession.h"
#include "modes/weeklyboss/WeeklyBossDebugArena.h"
#include "modes/weeklyboss/WeeklyBossProgress.h"
#include "presentation/TargetView.h"
#include "progression/GameplayEvents.h"
#include "progression/ModeProgress.h"
#include "progression/OfflineProgress.h"
#include "progression/Unlocks.h"
#include "services/AnalyticsEvents.h"
#include "stage/BossField.h"
#include "stage/MilkyWayField.h"
#include "stage/StageField.h"
#include "stage/input/JoystickInput.h"

namespace quorbit {

// The progression services that follow play listen there.
engine::Event<ContentType>& ContentController::ContentEntered() { return GameplayEvents::ContentEntered(); }

engine::Event<ContentType>& ContentController::ContentProgressed() { return GameplayEvents::ContentProgressed(); }

engine::Event<std::int32_t>& ContentController::InvasionStageCleared() {
    return GameplayEvents::InvasionStageCleared();
}

engine::Event<std::int32_t, std::int32_t>& ContentController::MainStageAdvanced() {
    return GameplayEvents::MainStageAdvanced();
}

engine::Event<std::int32_t>& ContentController::MainStageFailed() {
    // Held here, unlike the events above, which belong to GameplayEvents; ResetStatics therefore
    // clears only this one.
    static engine::Event<std::int32_t> failed;
    return failed;
}

namespace {

engine::Ref<ContentController>& ActiveController() {
    static engine::Ref<ContentController> active;
    return active;
}

void ResetStatics() {
    ActiveController() = {};
    ContentController::MainStageFailed().Clear();
    ContentController::LoadingTestDelay = 0;
}

ENGINE_REGISTER_STATICS(Game, ResetStatics);

// The parent a scene path names below the controller's object; the fallback when the path is empty or
// names nothing (logged).
engine::GameObject* ResolveRoot(engine::GameObject& owner, const std::string& path, engine::GameObject* fallback) {
    if (path.empty()) return fallback;
    if (engine::GameObject* found = owner.FindChild(path)) return found;
    engine::Log::Warning("[ContentController] No object '" + path + "' below " + owner.Name() + ".");
    return fallback;
}

}  // namespace

ContentController* ContentController::Active() { return ActiveController().Get(); }

std::string ContentController::LowerCaseName(ContentType content) {
    std::string name = EnumName(content);
    // The cast to unsigned char is required: std::tolower is undefined for negative values other
    // than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

void ContentController::SetFields(const nlohmann::json& fields) {
    // Starts from the present value, so an absent field keeps it. A value that is no string, such
    // as 3, is refused like an unknown name.
    std::optional<ContentType> defaultContent = defaultContent_;
    if (const auto content = fields.find("defaultContent"); content != fields.end()) {
        defaultContent = content->is_string() ? TryParseEnumName<ContentType>(content->get<std::string>()) : std::nullopt;
        if (!defaultContent) throw std::invalid_argument("defaultContent names no content");
    }
    // Read whole before any is kept, so a refused field leaves every value as it was.
    std::string mapRoot = fields.value("mapRoot", mapRootPath_);
    std::string modulePoolRoot = fields.value("modulePoolRoot", modulePoolRootPath_);
    const bool useDiagonalRightField = fields.value("useDiagonalRightField", useDiagonalRightField_);
    defaultContent_ = *defaultContent;
    mapRootPath_ = std::move(mapRoot);
    modulePoolRootPath_ = std::move(modulePoolRoot);
    useDiagonalRightField_ = useDiagonalRightField;
}

void ContentController::Awake() {
    ActiveController() = this;
    // Answers as a game without a controller once this one is gone.
    const engine::Ref<ContentController> self = this;
    ModeProgress::Install({
        .contentControllerExists = [self] { return static_cast<bool>(self); },
        .currentContent = [self] { return self ? self->CurrentContent() : ContentType::Idle; },
        .exitToDefault =
            [self] {
                if (self) self->ExitToDefault();
            },
        .challengeClearCount = [self] { return self ? ContentRules::Clears(ContentType::Challenge) : 0; },
        .contentClears = [self](ContentType content) { return self ? ContentRules::Clears(content) : 0; },
        .weeklyBossHasAnyClear = [self] { return self && WeeklyBossProgress::HasAnyClear(); },
        .refreshDailyEntryCounts = [] { ContentEntryService::RefreshDailyState(); },
    });
    TargetView::SetContentSource([self]() -> std::optional<ContentType> {
        if (!self) return std::nullopt;
        return self->CurrentContent();
    });
}

void ContentController::Start() {
    // The map root is resolved first because it is the fallback for the pool root; with both paths
    // empty, active and parked fields sit directly below this object.
    engine::GameObject* mapRoot = ResolveRoot(GetGameObject(), mapRootPath_, &GetGameObject());
    modulePool_.Configure(mapRoot, ResolveRoot(GetGameObject(), modulePoolRootPath_, mapRoot));
    Enter(defaultContent_);
}

void ContentController::Enter(ContentType content) {
    if (switching_) {
        // Only the wish is stored; unlock and entry are checked when TryEnterPendingContent
        // repeats the call, so a request that is overwritten costs no entry. The advert flag is
        // reset with it, or a plain request following a queued advert one would be taken as an
        // advert entry.
        if (ContentRules::IsRewardContent(content)) {
            pendingContentEntry_ = content;
            pendingContentEntryWithAd_ = false;
        }
        return;
    }
    // The unlock check precedes TryBegin, so a locked content never gets as far as taking an
    // entry.
    if (!Unlocks::IsContentUnlocked(content)) return;
    if (!ContentRules::IsRewardContent(content)) {
        StartRoutine(SwitchTo(content, true));
        return;
    }
    if (ContentEntryService::TryBegin(content)) BeginRewardContent(content);
}

void ContentController::EnterWithAd(ContentType content) {
    if (!ContentRules::IsRewardContent(content)) return;
    if (switching_) {
        pendingContentEntry_ = content;
        pendingContentEntryWithAd_ = true;
        return;
    }
    if (Unlocks::IsContentUnlocked(content) && ContentEntryService::TryBeginAd(content)) BeginRewardContent(content);
}

bool ContentController::EnterWeeklyBoss(WeeklyBossEntryFailure& failure) {
    failure = WeeklyBossEntryFailure::None;
    // Tested before TryBegin, so no run is begun that no switch could take over.
    if (switching_ || weeklyBossActive_ || weeklyBossEntryPending_) {
        failure = WeeklyBossEntryFailure::RunAlreadyActive;
        return false;
    }
    WeeklyBossRun run;
    if (!WeeklyBossProgress::TryBegin(run, failure)) return false;
    // Run and flag must be in place before the switch starts, since SwitchTo consumes the flag and
    // BuildWeeklyBossArena reads day, floor and weapon from the run.
    weeklyBossRun_ = run;
    weeklyBossEntryPending_ = true;
    BeginRewardContent(ContentType::Boss);
    return true;
}

bool ContentController::EnterWeeklyBoss() {
    WeeklyBossEntryFailure failure;
    return EnterWeeklyBoss(failure);
}

void ContentController::BeginRewardContent(ContentType content) {
    // The session begins before the field is built, so AbandonSwitch can find it active and finish
    // it when the build fails.
    if (content == ContentType::Invasion) InvasionRunSession::Begin();
    if (UIManager* ui = ServiceRootUI::Current()) {
        ui->CloseAllPopups();
        ui->CloseAllPanels();
    }
    StartRoutine(SwitchTo(content, true));
}

void ContentController::ExitToDefault() {
    if (switching_) {
        // A flag, not a queue: several requests during one switch lead to a single exit.
        exitToDefaultPending_ = true;
        return;
    }
    LeaveForDefault("exit");
}

void ContentController::ReloadCurrent() {
    if (!switching_) StartRoutine(SwitchTo(ReloadedContent(), true));
}

void ContentController::ReloadCurrentHidden() {
    if (!switching_) StartRoutine(SwitchTo(ReloadedContent(), false));
}

ContentType ContentController::ReloadedContent() const {
    // Idle is also the initial value of currentContent_, so a reload before the first switch
    // builds the default content.
    return currentContent_ == ContentType::Idle ? defaultContent_ : currentContent_;
}

engine::Routine ContentController::SwitchTo(ContentType content, bool showProgress) {
    // Set before the first wait, so requests arriving in any later frame of the switch are
    // deferred or refused.
    switching_ = true;
    OfflineProgress::RecordBackgroundEligibility(false);
    // Content and level are copied because the members are overwritten below, while the advert
    // notice at the end needs the old ones: leaving Invasion at level 4 for Idle sets the level to
    // 0, yet reports Invasion and 4.
    const ContentType exited = currentContent_;
    const std::int32_t exitedLevel = activeContentLevel_;
    // The exchange must stay the left operand. It then clears the flag for every content; behind
    // the comparison, a switch to something other than Boss would leave it set for a later one.
    const bool enteringWeeklyBoss = std::exchange(weeklyBossEntryPending_, false) && content == ContentType::Boss;
    const bool leftWeeklyBoss = weeklyBossActive_;
    // Skipped when a new run is being entered, because weeklyBossRun_ already holds that run and
    // LeaveWeeklyBoss would erase it.
    if (leftWeeklyBoss && !enteringWeeklyBoss) LeaveWeeklyBoss();
    // True for Boss to Idle, false for a reload of Boss or when leaving a weekly boss. This and
    // the next flag look at currentModule_, so they are worked out before ClearCurrentModule
    // empties it.
    const bool contentEnded =
        currentModule_ && ContentRules::IsRewardContent(exited) && exited != content && !leftWeeklyBoss;
    // The first switch after start-up runs under the boot overlay, which is still up.
    const bool initialMainLoading = !currentModule_ && currentContent_ == ContentType::Idle;
    if (AdManager* ad = ServiceRootAd::Current()) ad->HideBanner();
    if (!initialMainLoading) {
        if (showProgress)
            LoadingFlow::Show(halvicorn::LoadingType::SceneLoad);
        else
            LoadingFlow::ShowStagePrepare();
    }
    LoadingFlow::SetAtLeast(LoadingFlow::ContentSwitchStart);
    // The frame gives the overlay a chance to be drawn before the field beneath it goes.
    co_await engine::WaitFrame{};

    // The old field is released before the new one is rented, so two fields are not active
    // together.
    ClearCurrentModule();
    LoadingFlow::SetAtLeast(LoadingFlow::ContentClearDone);
    co_await PrepareResources();
    co_await engine::WaitFrame{};

    LoadingFlow::SetAtLeast(LoadingFlow::ContentResourcesDone);
    // BuildModule chooses between arena and ordinary field by this flag. It changes only now,
    // after the old field has left.
    weeklyBossActive_ = enteringWeeklyBoss;
    // Set before building, so a failed build leaves the content it was meant for.
    currentContent_ = content;
    try {
        BuildModule(content);
    } catch (const std::exception& error) {
        // Nothing below runs after a throwing build, so it reports no content entry to analytics
        // or listeners.
        AbandonSwitch(error, initialMainLoading, content);
        co_return;
    }
    const bool reward = ContentRules::IsRewardContent(content);
    // A weekly boss entry is no Boss content entry, also when its arena could not be rented.
    if (enteringWeeklyBoss) {
        activeContentLevel_ = weeklyBossRun_.Floor();
    } else {
        // With two clears on record the level is 3.
        activeContentLevel_ = reward ? ContentRules::Clears(content) + 1 : 0;
        if (reward) {
            AnalyticsEvents::ContentEnter(LowerCaseName(content), ContentEntryService::AnalyticsEntryType(content));
            ContentEntered().Raise(content);
        }
        // Runs before SyncBannerFor, which asks whether a combat content has ever been entered.
        Unlocks::RecordCombatContentEntry(content);
    }
    const float start = initialMainLoading ? LoadingFlow::InitialContentStart : LoadingFlow::ContentModuleStart;
    LoadingFlow::SetAtLeast(start);
    co_await LoadingFlow::WaitForModuleReady(currentModule_, start);

    // Switched off at the top for the length of the switch and back on only for the idle stage.
    OfflineProgress::RecordBackgroundEligibility(content == ContentType::Idle);
    if (showProgress || initialMainLoading || LoadingFlow::TrainingTransitionActive())
        co_await LoadingFlow::FillVisibleToComplete();
    co_await engine::WaitFrame{};

    LoadingFlow::Hide(initialMainLoading);
    // Cleared before the follow-up calls, because ExitToDefault and TryEnterPendingContent would
    // otherwise only defer again or give up.
    switching_ = false;
    ResolveDeferredWeeklyBossState();
    if (!enteringWeeklyBoss) {
        SyncBannerFor(content);
    } else if (AdManager* ad = ServiceRootAd::Current()) {
        ad->HideBanner();
    }
    if (contentEnded) {
        if (AdManager* ad = ServiceRootAd::Current()) ad->NotifyCombatContentEnded(exited, exitedLevel);
    }
    ShowPendingGameOverGuide();
    ShowPendingSubjugationReturn();
    // The exit goes ahead of a queued entry, which stays stored and is tried at the end of a later
    // switch. The flag is lowered before the call, since ExitToDefault may raise it again.
    if (exitToDefaultPending_) {
        exitToDefaultPending_ = false;
        ExitToDefault();
    } else {
        TryEnterPendingContent();
    }
}

engine::Routine ContentController::PrepareResources() {
    // Without a positive delay the routine finishes without waiting.
    if (LoadingTestDelay > 0) co_await engine::WaitSeconds{LoadingTestDelay};
}

void ContentController::AbandonSwitch(const std::exception& error, bool completeInitialLoading, ContentType content) {
    engine::Log::Error(std::string("[ContentController] The switch stopped: ") + error.what());
    LoadingFlow::Hide(completeInitialLoading);
    // Must precede Enter, which drops a request for a content that is not a reward content while
    // switching_ is set.
    switching_ = false;
    // Trying the default content again after its own failure could repeat without end.
    if (content == defaultContent_) return;
    // FinishInvasionRun returns to the default content itself, so Enter is not called as well. A
    // weekly boss whose build threw still has its active flag, and the switch started by Enter
    // then leaves that run.
    if (content == ContentType::Invasion && InvasionRunSession::IsActive())
        FinishInvasionRun("exit");
    else
        Enter(defaultContent_);
}

void ContentController::BuildModule(ContentType content) {
    if (weeklyBossActive_) {
        MapModule* arena = BuildWeeklyBossArena();
        if (!arena) {
            // Without an arena the active flag must not stay set, or later switches would treat
            // the content as a running weekly boss.
            LeaveWeeklyBoss();
            return;
        }
        EnterModule(*arena);
        return;
    }
    const std::string instanceName = "Field_" + EnumName(content);
    StageField* field = nullptr;
    // Only Boss and MilkyWay have fields of their own; the rest, Idle and Invasion among them,
    // share the StageField template.
    if (content == ContentType::Boss)
        field = modulePool_.Rent<BossField>(BossFieldTemplate, instanceName);
    else if (content == ContentType::MilkyWay)
        field = modulePool_.Rent<MilkyWayField>(MilkyWayFieldTemplate, instanceName);
    else
        field = modulePool_.Rent<StageField>(StageFieldTemplate, instanceName);
    // A failed rental is no exception: SwitchTo carries on with no current module.
    if (!field) return;
    InstallStageFieldCollaborators(*field, [self = engine::Ref<ContentController>(this)] {
        return self && self->IsSwitching();
    });
    // The configuration reads the field's content (a pooled field still has its last one).
    field->Initialize(content);
    try {
        ContentRules::ApplyConfig(*field, content, useDiagonalRightField_, false);
    } catch (...) {
        // The field is not yet currentModule_, so ClearCurrentModule could not give it back later.
        // It is released here, and the error goes on to SwitchTo, which abandons the switch.
        modulePool_.Release(field);
        throw;
    }
    EnterModule(*field);
}

MapModule* ContentController::BuildWeeklyBossArena() {
    // Day and floor make the name: Monday, floor 3 gives "Field_WeeklyBoss_Monday_3".
    const std::string instanceName = "Field_WeeklyBoss_" + EnumName(weeklyBossRun_.Day()) + "_" +
                                     std::to_string(weeklyBossRun_.Floor());
    auto* arena = modulePool_.Rent<WeeklyBossDebugArena>(std::string(WeeklyBossDebugArena::TemplateName), instanceName);
    if (!arena) return nullptr;
    // The intro waits for the switch that brought the arena in.
    arena->SetModeSwitching([self = engine::Ref<ContentController>(this)] { return self && self->IsSwitching(); });
    arena->SetInputHooks({.JoystickDirection =
                              [] {
                                  // The joystick is looked up at each call, so one that appears or
                                  // changes later is picked up; without one there is no direction
                                  // and the override below does nothing.
                                  const IJoystickInput* joystick = JoystickInput::Current();
                                  return joystick ? joystick->Direction() : std::nullopt;
                              },
                          .SetModuleInputOverride =
                              [](bool allow) {
                                  if (IJoystickInput* joystick = JoystickInput::Current())
                                      joystick->AllowModuleInputOverride(allow);
                              }});
    // The arena receives its run before Initialize, the reverse of the order for ordinary fields
    // in BuildModule.
    arena->Configure(weeklyBossRun_.Day(), weeklyBossRun_.Floor(), weeklyBossRun_.WeaponId());
    arena->Initialize(ContentType::Boss);
    return arena;
}

void ContentController::EnterModule(MapModule& module) {
    // Module and connections are in place before OnEnter, so an outcome raised while entering
    // already reaches the handlers with this module as the current one.
    currentModule_ = &module;
    clearedConnection_ = module.Cleared.Add([this](MapModule& ended) { OnModuleCleared(ended); });
    failedConnection_ = module.Failed.Add([this](MapModule& ended) { OnModuleFailed(ended); });
    module.OnEnter();
}

void ContentController::LeaveWeeklyBoss() {
    weeklyBossActive_ = false;
    weeklyBossRun_ = {};
    // Asked of the progress itself, since a run that was settled normally is no longer active
    // there and needs no abandoning.
    if (WeeklyBossProgress::HasActiveRun()) WeeklyBossProgress::Abandon();
}

void ContentController::ClearCurrentModule() {
    MapModule* module = currentModule_.Get();
    // Nothing to clear on the first switch or after a build that left no field.
    if (!module) return;
    // Disconnected before OnExit and the return to the pool, so nothing the field raises while
    // leaving, or in a later use, counts as this content's outcome.
    module->Cleared.Remove(std::exchange(clearedConnection_, 0));
    module->Failed.Remove(std::exchange(failedConnection_, 0));
    module->OnExit();
    modulePool_.Release(module);
    currentModule_ = nullptr;
}

bool ContentController::TryEnterPendingContent() {
    if (switching_ || !pendingContentEntry_) return false;
    // Taken out before the attempt, so a request refused for its lock or entry is dropped and not
    // repeated after every switch.
    const ContentType content = *std::exchange(pendingContentEntry_, std::nullopt);
    if (std::exchange(pendingContentEntryWithAd_, false))
        EnterWithAd(content);
    else
        Enter(content);
    // SwitchTo sets switching_, so it is still false here when the entry was refused.
    return switching_;
}

void ContentController::SyncBannerFor(ContentType content) {
    AdManager* ad = ServiceRootAd::Current();
    if (!ad) return;
    const bool combat =
        content == ContentType::Boss || content == ContentType::MilkyWay || content == ContentType::Invasion;
    // Boss, for example, asks for the placement "combat_boss". Before any recorded combat entry
    // the banner stays hidden even in these contents.
    if (combat && Unlocks::HasEnteredCombatContent())
        ad->ShowBanner("combat_" + LowerCaseName(content));
    else
        ad->HideBanner();
}

ENGINE_REGISTER_COMPONENT(ContentController, "ContentController");

}  // namespace quorbit
