// The content controller's answers to its field's end: the idle stage advances or restarts in place.
#include <exception>

#include "core/loading/LoadingFlow.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "field/StageField.h"
#include "framework/ui/UI_Popup.h"
#include "modes/ContentController.h"
#include "modes/ContentRules.h"
#include "progression/Stage.h"

namespace quorbit {

void ContentController::OnModuleCleared(MapModule& module) {
    if (&module != currentModule_.Get() || switching_) return;
    if (currentContent_ != DefaultContent) {
        Enter(DefaultContent);
        return;
    }
    if (auto* field = dynamic_cast<StageField*>(&module)) {
        StartRoutine(AdvanceDefaultStage(field));
    } else {
        Enter(currentContent_);
    }
}

void ContentController::OnModuleFailed(MapModule& module) {
    if (&module != currentModule_.Get() || switching_) return;
    auto* field = dynamic_cast<StageField*>(&module);
    if (currentContent_ != DefaultContent || !field) {
        Enter(DefaultContent);
        return;
    }
    const std::int32_t stage = Stage::Current();
    Stage::RecordFailedStage(stage);
    MainStageFailed().Raise(stage);
    showGameOverGuidePending_ = true;
    StartRoutine(RestartCurrentStage(field));
}

engine::Routine ContentController::AdvanceDefaultStage(engine::Ref<StageField> field) {
    switching_ = true;
    LoadingFlow::ShowStagePrepare();
    co_await engine::WaitFrame{};

    const std::int32_t previous = Stage::Current();
    Stage::Advance(Stage::ConsumeOnlineStageAdvanceCount());
    MainStageAdvanced().Raise(previous, Stage::Current());
    bool failed = false;
    co_await ReconfigureInPlace(field, failed);
    if (failed) co_return;

    LoadingFlow::Hide(false);
    switching_ = false;
    Stage::NotifyAdvanced(previous, Stage::Current());
    TryEnterPendingContent();
}

engine::Routine ContentController::RestartCurrentStage(engine::Ref<StageField> field) {
    switching_ = true;
    LoadingFlow::ShowStagePrepare();
    co_await engine::WaitFrame{};

    bool failed = false;
    co_await ReconfigureInPlace(field, failed);
    if (failed) co_return;

    LoadingFlow::Hide(false);
    switching_ = false;
    if (!TryEnterPendingContent()) ShowPendingGameOverGuide();
}

engine::Routine ContentController::ReconfigureInPlace(engine::Ref<StageField> field, bool& failed) {
    if (!field || field.Get() != currentModule_.Get()) co_return;
    try {
        ContentRules::ApplyConfig(*field, DefaultContent, false, true);
    } catch (const std::exception& error) {
        AbandonSwitch(error, false);
        failed = true;
        co_return;
    }
    co_await LoadingFlow::WaitForModuleReady(field, LoadingFlow::ContentModuleStart);
    co_await engine::WaitFrame{};
}

void ContentController::ShowPendingGameOverGuide() {
    if (!showGameOverGuidePending_ || currentContent_ != DefaultContent) return;
    showGameOverGuidePending_ = false;
    if (UIManager* ui = ServiceRootUI::Current()) ui->OpenPopupPrefab<halvicorn::UI_Popup>(GameOverGuidePopup);
}

}  // namespace quorbit
