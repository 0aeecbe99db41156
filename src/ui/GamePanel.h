#pragma once
// The game's base of every screen: a framework panel that the interface manager opens, orders and takes
// back, animated by the game's own transitions. Its transition target is the UITransitionRoot below it,
// else "imgPanel", else the framework's pick; that target's pose is taken once at initialisation and
// every opening starts from it. One instance per type unless a screen allows duplicates.
//
// Life: released → opening (input off) → open (OnAfterOpen) → closing (input off) → released; a second
// open or a close kills the running transition first, which puts the view back in its pose from before
// it. OnRelease leaves the view ready to open again: base pose, alpha 1, input on, not closing.

#include <functional>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Panel.h"

namespace quorbit {

class GamePanel : public halvicorn::UI_Panel {
public:
    // Asks the root's interface manager to move this screen to the top of its stack.
    void SetPanelToFront();
    // Cancels the drags under the screen, plays the close transition, then raises OnClosed and hands the
    // screen to the manager; ignored while closing.
    void Close() override;
    // Cancels the drags, stops the transition, puts the base pose back and hands the screen to the manager
    // at once, without OnClosed.
    void CloseImmediately();
    void OnRelease() override;

protected:
    // The framework's set-up, then the base pose and the canvas to the game's overlay settings.
    void OnInitialize() override;
    void PlayOpenTransition() override;
    void PlayCloseTransition(std::function<void()> onComplete) override;
    engine::GameObject& FindTransitionRoot() override;
    // The manager's ClosePanel; nothing while no manager is installed.
    void RemoveFromRegistry() override;

    // The transition target's rect; nullptr when its object has none.
    engine::RectTransform* TransitionRect() const;
    void CaptureTransitionBaseState();
    // Nothing before a capture.
    void RestoreTransitionBaseState();

private:
    engine::Vector3 baseScale_ = engine::Vector3::One();
    engine::Vector2 basePosition_;
    engine::Quaternion baseRotation_ = engine::Quaternion::Identity();
    bool hasBaseState_ = false;
};

}  // namespace quorbit
