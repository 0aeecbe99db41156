/*
 * Carries a popup through opening and closing: it picks the object to animate, blocks input while
 * the transition plays and gives the popup back to the interface manager at the end. Close goes
 * through PlayCloseTransition and reaches the framework's FinishClose when the animation is done,
 * while CloseImmediately goes straight to RemoveFromRegistry. The closing flag ties these
 * together: opening clears it, and a close that is already under way ignores further ones.
 */
#include "ui/GamePopup.h"

#include "core/scene/TransformFinder.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIBinder.h"
#include "core/ui/UIManager.h"
#include "engine/scene/GameObject.h"
#include "ui/drag/DragMergeItem.h"
#include "ui/popups/UI_PopupFrame.h"
#include "ui/transition/UITransition.h"
#include "ui/transition/UITransitionRoot.h"

namespace quorbit {

void GamePopup::SetPopupToFront() {
    if (UIManager* ui = ServiceRootUI::Current()) ui->SetPopupToFront(this);
}

void GamePopup::OnInitialize() {
    UI_Popup::OnInitialize();
    UITransition::ConfigureProjectCanvas(Canvas(), Scaler());
}

engine::GameObject& GamePopup::FindTransitionRoot() {
    engine::GameObject& object = GetGameObject();
    if (auto* root = object.GetComponentInChildren<UITransitionRoot>()) return root->GetGameObject();
    engine::GameObject* host = TransformFinder::TryChild(&object, "FrameHost");
    // A "FrameHost" without a rect is passed over and the search goes on to "imgPanel".
    if (host && host->GetComponent<engine::RectTransform>()) return ResolveVisualFrame(*host);
    engine::GameObject* panel = TransformFinder::TryChild(&object, "imgPanel");
    if (panel && panel->GetComponent<engine::RectTransform>()) return *panel;
    return UI_Popup::FindTransitionRoot();
}

engine::GameObject& GamePopup::ResolveVisualFrame(engine::GameObject& root) {
    engine::GameObject* node = &root;
    // The walk ends at a UI_PopupFrame, at a node with no child or several, or before a child
    // without a rect. A root whose one rect child holds three children gives that child.
    while (!node->GetComponent<UI_PopupFrame>() && node->ChildCount() == 1 &&
           node->Child(0)->GetComponent<engine::RectTransform>())
        node = node->Child(0);
    return *node;
}

engine::RectTransform* GamePopup::TransitionRect() const {
    return TransitionRoot() ? TransitionRoot()->GetComponent<engine::RectTransform>() : nullptr;
}

void GamePopup::PlayOpenTransition() {
    // The old transition is stopped before the target is picked again, so it cannot go on
    // animating a target that is no longer the current one.
    KillTransition();
    RefreshTransitionRoot();
    SetClosing(false);
    SetInteractable(false);
    HoldTransition(UITransition::PlayPopupOpen(TransitionRect(), TransitionGroup(), [this] {
        SetInteractable(true);
        OnAfterOpen();
    }));
}

void GamePopup::PlayCloseTransition(std::function<void()> onComplete) {
    // A second call is dropped together with its onComplete; only the first close reports back.
    if (IsClosing()) return;
    SetClosing(true);
    KillTransition();
    RefreshTransitionRoot();
    SetInteractable(false);
    HoldTransition(
        UITransition::PlayPopupClose(TransitionRect(), TransitionGroup(), [this, onComplete = std::move(onComplete)] {
            // The flag is cleared before the callback, which may give the popup away; nothing of
            // the popup is touched after it.
            SetClosing(false);
            if (onComplete) onComplete();
        }));
}

void GamePopup::Close() {
    DragMergeItem::CancelAllUnder(GetGameObject());
    PlayCloseTransition([this] { FinishClose(); });
}

void GamePopup::CloseImmediately() {
    DragMergeItem::CancelAllUnder(GetGameObject());
    KillTransition();
    RemoveFromRegistry();
}

void GamePopup::OnRelease() {
    UI_Popup::OnRelease();
    // Undoes the scale and alpha a transition may leave behind; a missing rect or group is
    // skipped.
    if (engine::RectTransform* rect = TransitionRect()) rect->SetLocalScale(engine::Vector3::One());
    if (engine::CanvasGroup* group = TransitionGroup()) group->SetAlpha(1);
}

void GamePopup::RemoveFromRegistry() {
    if (UIManager* ui = ServiceRootUI::Current()) ui->ClosePopup(this);
}

void GamePopup::BindCloseButton() {
    if (halvicorn::UI_Button* close = UIBinder::TryUiButton(&GetGameObject(), "btnClose"))
        close->SetEvent([this] { Close(); });
}

}  // namespace quorbit
