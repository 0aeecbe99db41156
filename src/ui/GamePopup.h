#pragma once
// The game's base of every popup: a framework popup that the interface manager opens, orders and takes
// back, animated by the game's own transitions. Its target is picked again before every transition
// (frames are spawned under "FrameHost" after initialisation): the UITransitionRoot below it, else the
// visual frame under "FrameHost", else "imgPanel", else the framework's pick. Every opening makes a new
// instance unless a popup forbids duplicates. Life as GamePanel's, with unit scale instead of a base pose.

#include <functional>

#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Popup.h"

namespace quorbit {

class GamePopup : public halvicorn::UI_Popup {
public:
    // Asks the root's interface manager to move this popup to the top of its stack.
    void SetPopupToFront();
    // Cancels the drags under the popup, plays the close transition, then raises OnClosed and hands the
    // popup to the manager; ignored while closing.
    void Close() override;
    // Cancels the drags, stops the transition and hands the popup to the manager at once, without OnClosed.
    void CloseImmediately();
    void OnRelease() override;

    // From root down: the node with a UI_PopupFrame, else on through single rect children as far as
    // they go.
    static engine::GameObject& ResolveVisualFrame(engine::GameObject& root);

protected:
    // The framework's set-up, then the canvas to the game's overlay settings.
    void OnInitialize() override;
    void PlayOpenTransition() override;
    void PlayCloseTransition(std::function<void()> onComplete) override;
    engine::GameObject& FindTransitionRoot() override;
    // The manager's ClosePopup; nothing while no manager is installed.
    void RemoveFromRegistry() override;

    // The transition target's rect; nullptr when its object has none.
    engine::RectTransform* TransitionRect() const;
    // Makes the popup's "btnClose", when it has one, close it.
    void BindCloseButton();
};

}  // namespace quorbit
