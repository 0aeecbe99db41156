/*
 * Runs a view's opening and closing as one tween at a time, held in transitionTween_ so that the
 * next transition or a release can kill it. Spawning leads through PlayOpenTransition to
 * OnAfterOpen; Close leads through PlayCloseTransition to FinishClose, which raises OnClosed and
 * then has the view removed. A sequence without duration takes the same path but finishes at once.
 * OnInitialize has to run first, since it picks the root and the group that the transitions work
 * on.
 */
#include "framework/ui/UITransitionCanvas.h"

#include "engine/scene/GameObject.h"
#include "framework/ui/UISystem.h"

namespace halvicorn {

void UITransitionCanvas::OnInitialize() {
    UICanvas::OnInitialize();
    transitionRoot_ = &FindTransitionRoot();
    engine::GameObject& object = GetGameObject();
    transitionGroup_ = object.GetComponent<engine::CanvasGroup>();
    if (!transitionGroup_) transitionGroup_ = &object.AddComponent<engine::CanvasGroup>();
}

void UITransitionCanvas::OnSpawned() {
    OnBeforeOpen();
    PlayOpenTransition();
}

void UITransitionCanvas::OnRelease() {
    KillTransition();
    isClosing_ = false;
    SetInteractable(true);
}

void UITransitionCanvas::SetInteractable(bool interactable) {
    if (!transitionGroup_) return;
    transitionGroup_->SetInteractable(interactable);
    transitionGroup_->SetBlocksRaycasts(interactable);
}

void UITransitionCanvas::KillTransition() {
    transitionTween_.Kill();
    transitionTween_ = engine::Sequence();
}

void UITransitionCanvas::PlayOpenTransition() {
    KillTransition();
    SetInteractable(false);
    engine::Sequence sequence = UISystem::GetOpenSequence(TransitionRoot());
    if (sequence.Duration() <= 0) {
        sequence.Kill();
        SetInteractable(true);
        OnAfterOpen();
        return;
    }
    transitionTween_ = sequence;
    sequence.OnComplete([this] {
        SetInteractable(true);
        OnAfterOpen();
    });
}

void UITransitionCanvas::PlayCloseTransition(std::function<void()> onComplete) {
    if (isClosing_) return;
    isClosing_ = true;
    KillTransition();
    SetInteractable(false);
    engine::Sequence sequence = UISystem::GetCloseSequence(TransitionRoot());
    // Shared by the instant and the animated path. The closing flag drops before onComplete runs,
    // so handlers of OnClosed already see IsClosing() as false; input stays blocked until
    // OnRelease allows it again.
    auto finish = [this, onComplete = std::move(onComplete)] {
        isClosing_ = false;
        if (onComplete) onComplete();
    };
    if (sequence.Duration() <= 0) {
        sequence.Kill();
        finish();
        return;
    }
    transitionTween_ = sequence;
    sequence.OnComplete(std::move(finish));
}

void UITransitionCanvas::Close() {
    if (isClosing_) return;
    PlayCloseTransition([this] { FinishClose(); });
}

void UITransitionCanvas::FinishClose() {
    onClosed_.Raise();
    onClosed_.Clear();
    RemoveFromRegistry();
}

void UITransitionCanvas::RefreshTransitionRoot() { transitionRoot_ = &FindTransitionRoot(); }

}  // namespace halvicorn
