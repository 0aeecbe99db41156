/*
 * Runs a screen's opening and closing as transitions on one rect, with the rect's resting pose
 * kept in the base fields. Opening and closing both kill the running transition before they start
 * their own, and input returns only when an opening completes or the screen is released. Close
 * reaches the manager through the transition's end, CloseImmediately directly.
 */
#include "ui/GamePanel.h"

#include "core/scene/TransformFinder.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/scene/GameObject.h"
#include "ui/drag/DragMergeItem.h"
#include "ui/transition/UITransition.h"
#include "ui/transition/UITransitionRoot.h"

namespace quorbit {

void GamePanel::SetPanelToFront() {
    if (UIManager* ui = ServiceRootUI::Current()) ui->SetPanelToFront(this);
}

void GamePanel::OnInitialize() {
    UI_Panel::OnInitialize();
    // Taken here, before an opening has animated the rect; a later capture could store a
    // half-played pose as the base.
    CaptureTransitionBaseState();
    UITransition::ConfigureProjectCanvas(Canvas(), Scaler());
}

engine::GameObject& GamePanel::FindTransitionRoot() {
    engine::GameObject& object = GetGameObject();
    if (auto* root = object.GetComponentInChildren<UITransitionRoot>()) return root->GetGameObject();
    engine::GameObject* panel = TransformFinder::TryChild(&object, "imgPanel");
    // An "imgPanel" without a RectTransform is passed over, because the transitions need a rect to
    // work on.
    if (panel && panel->GetComponent<engine::RectTransform>()) return *panel;
    return UI_Panel::FindTransitionRoot();
}

engine::RectTransform* GamePanel::TransitionRect() const {
    return TransitionRoot() ? TransitionRoot()->GetComponent<engine::RectTransform>() : nullptr;
}

void GamePanel::CaptureTransitionBaseState() {
    engine::RectTransform* rect = TransitionRect();
    if (!rect) return;
    baseScale_ = rect->LocalScale();
    basePosition_ = rect->AnchoredPosition();
    baseRotation_ = rect->LocalRotation();
    hasBaseState_ = true;
}

void GamePanel::RestoreTransitionBaseState() {
    engine::RectTransform* rect = TransitionRect();
    // Without the flag, an uncaptured screen would be forced to the fields' defaults, such as
    // scale one.
    if (!hasBaseState_ || !rect) return;
    rect->SetLocalScale(baseScale_);
    rect->SetAnchoredPosition(basePosition_);
    rect->SetLocalRotation(baseRotation_);
}

void GamePanel::PlayOpenTransition() {
    // The kill precedes the restore, so the old transition cannot move the rect again afterwards.
    // Clearing the closing flag lets a screen reopened in mid-close be closed again.
    KillTransition();
    RestoreTransitionBaseState();
    SetClosing(false);
    SetInteractable(false);
    HoldTransition(UITransition::PlayPanelOpen(TransitionRect(), TransitionGroup(), [this] {
        SetInteractable(true);
        OnAfterOpen();
    }));
}

void GamePanel::PlayCloseTransition(std::function<void()> onComplete) {
    // A repeated close returns here, and its onComplete is dropped uncalled; the first close still
    // finishes with its own.
    if (IsClosing()) return;
    SetClosing(true);
    KillTransition();
    SetInteractable(false);
    HoldTransition(
        UITransition::PlayPanelClose(TransitionRect(), TransitionGroup(), [this, onComplete = std::move(onComplete)] {
            // Cleared before the callback, so a close requested from inside it is not ignored.
            SetClosing(false);
            if (onComplete) onComplete();
        }));
}

void GamePanel::Close() {
    DragMergeItem::CancelAllUnder(GetGameObject());
    PlayCloseTransition([this] { FinishClose(); });
}

void GamePanel::CloseImmediately() {
    DragMergeItem::CancelAllUnder(GetGameObject());
    // Killing first keeps a running transition from overwriting the pose restored next.
    KillTransition();
    RestoreTransitionBaseState();
    RemoveFromRegistry();
}

void GamePanel::OnRelease() {
    UI_Panel::OnRelease();
    RestoreTransitionBaseState();
    // Resets the alpha too, as the base pose covers only scale, position and rotation.
    if (engine::CanvasGroup* group = TransitionGroup()) group->SetAlpha(1);
}

void GamePanel::RemoveFromRegistry() {
    if (UIManager* ui = ServiceRootUI::Current()) ui->ClosePanel(this);
}

}  // namespace quorbit
