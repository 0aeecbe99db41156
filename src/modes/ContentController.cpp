#include "modes/ContentController.h"

#include <exception>
#include <string>
#include <utility>

#include "core/data/EnumNames.h"
#include "core/loading/LoadingFlow.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "field/StageField.h"
#include "modes/ContentRules.h"
#include "modes/StageFieldWiring.h"
#include "progression/GameplayEvents.h"
#include "progression/ModeProgress.h"
#include "progression/OfflineProgress.h"
#include "progression/Unlocks.h"

namespace quorbit {

// The progression services that follow play listen there.
engine::Event<std::int32_t, std::int32_t>& ContentController::MainStageAdvanced() {
    return GameplayEvents::MainStageAdvanced();
}

engine::Event<std::int32_t>& ContentController::MainStageFailed() {
    static engine::Event<std::int32_t> failed;
    return failed;
}

namespace {

void ResetStatics() {
    ContentController::MainStageAdvanced().Clear();
    ContentController::MainStageFailed().Clear();
}

ENGINE_REGISTER_STATICS(Game, ResetStatics);

}  // namespace

void ContentController::Awake() {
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
    });
}

void ContentController::Start() {
    modulePool_.Configure(&GetGameObject(), &GetGameObject());
    Enter(DefaultContent);
}

void ContentController::Enter(ContentType content) {
    if (switching_) {
        if (ContentRules::IsRewardContent(content)) pendingContentEntry_ = content;
        return;
    }
    if (!Unlocks::IsContentUnlocked(content)) return;
    if (ContentRules::IsRewardContent(content)) return;
    StartRoutine(SwitchTo(content, true));
}

void ContentController::ExitToDefault() {
    if (switching_) {
        exitToDefaultPending_ = true;
        return;
    }
    Enter(DefaultContent);
}

void ContentController::ReloadCurrent() {
    if (!switching_) StartRoutine(SwitchTo(currentContent_, true));
}

void ContentController::ReloadCurrentHidden() {
    if (!switching_) StartRoutine(SwitchTo(currentContent_, false));
}

engine::Routine ContentController::SwitchTo(ContentType content, bool showProgress) {
    switching_ = true;
    OfflineProgress::RecordBackgroundEligibility(false);
    // The first switch after start-up runs under the boot overlay, which is still up.
    const bool initialMainLoading = !currentModule_ && currentContent_ == ContentType::Idle;
    if (!initialMainLoading) {
        if (showProgress)
            LoadingFlow::Show(halvicorn::LoadingType::SceneLoad);
        else
            LoadingFlow::ShowStagePrepare();
    }
    LoadingFlow::SetAtLeast(LoadingFlow::ContentSwitchStart);
    co_await engine::WaitFrame{};

    ClearCurrentModule();
    LoadingFlow::SetAtLeast(LoadingFlow::ContentClearDone);
    co_await engine::WaitFrame{};

    LoadingFlow::SetAtLeast(LoadingFlow::ContentResourcesDone);
    try {
        BuildModule(content);
    } catch (const std::exception& error) {
        AbandonSwitch(error, initialMainLoading);
        co_return;
    }
    currentContent_ = content;
    Unlocks::RecordCombatContentEntry(content);
    const float start = initialMainLoading ? LoadingFlow::InitialContentStart : LoadingFlow::ContentModuleStart;
    LoadingFlow::SetAtLeast(start);
    co_await LoadingFlow::WaitForModuleReady(currentModule_, start);

    OfflineProgress::RecordBackgroundEligibility(content == ContentType::Idle);
    if (showProgress || initialMainLoading || LoadingFlow::TrainingTransitionActive())
        co_await LoadingFlow::FillVisibleToComplete();
    co_await engine::WaitFrame{};

    LoadingFlow::Hide(initialMainLoading);
    switching_ = false;
    ShowPendingGameOverGuide();
    if (exitToDefaultPending_) {
        exitToDefaultPending_ = false;
        ExitToDefault();
    } else {
        TryEnterPendingContent();
    }
}

void ContentController::AbandonSwitch(const std::exception& error, bool completeInitialLoading) {
    engine::Log::Error(std::string("[ContentController] The switch stopped: ") + error.what());
    LoadingFlow::Hide(completeInitialLoading);
    switching_ = false;
}

void ContentController::BuildModule(ContentType content) {
    StageField* field = modulePool_.Rent<StageField>(StageFieldTemplate, "Field_" + EnumName(content));
    if (!field) return;
    InstallStageFieldCollaborators(*field, [self = engine::Ref<ContentController>(this)] {
        return self && self->IsSwitching();
    });
    try {
        ContentRules::ApplyConfig(*field, content, false, false);
    } catch (...) {
        modulePool_.Release(field);
        throw;
    }
    currentModule_ = field;
    field->Initialize(content);
    clearedConnection_ = field->Cleared.Add([this](MapModule& module) { OnModuleCleared(module); });
    failedConnection_ = field->Failed.Add([this](MapModule& module) { OnModuleFailed(module); });
    field->OnEnter();
}

void ContentController::ClearCurrentModule() {
    MapModule* module = currentModule_.Get();
    if (!module) return;
    module->Cleared.Remove(std::exchange(clearedConnection_, 0));
    module->Failed.Remove(std::exchange(failedConnection_, 0));
    module->OnExit();
    modulePool_.Release(module);
    currentModule_ = nullptr;
}

bool ContentController::TryEnterPendingContent() {
    if (switching_ || !pendingContentEntry_) return false;
    const ContentType content = *std::exchange(pendingContentEntry_, std::nullopt);
    Enter(content);
    return switching_;
}

ENGINE_REGISTER_COMPONENT(ContentController, "ContentController");

}  // namespace quorbit
