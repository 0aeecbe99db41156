#pragma once
// The scene's content controller for the HUD's tests, over assets that ship no field templates: it switches
// modes as in the game, and every switch leaves it without a field. Entering a reward mode needs the Content
// rows and a trusted server day. It records the reward modes entered.

#include <vector>

#include "core/data/ContentType.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "modes/ContentController.h"
#include "progression/Unlocks.h"

namespace testing_support {

class FieldlessContentController {
public:
    // Made on "@Main" and settled on the idle stage.
    FieldlessContentController()
        : controller_(engine::GameObject::Create("@Main").AddComponent<quorbit::ContentController>()) {
        Settle();
    }

    quorbit::ContentController& operator*() const { return controller_; }
    quorbit::ContentController* operator->() const { return &controller_; }

    // Frames until no switch runs.
    void Settle() const {
        engine::Engine::Tick(1.0 / 60.0);
        for (int frames = 0; controller_.IsSwitching() && frames < 100; ++frames) engine::Engine::Tick(1.0 / 60.0);
    }
    // The mode unlocked, entered and settled.
    void Play(quorbit::ContentType content) const {
        quorbit::Unlocks::MarkPermanent(quorbit::Unlocks::ContentKey(content));
        controller_.Enter(content);
        Settle();
    }
    // The reward modes entered so far, in order.
    const std::vector<quorbit::ContentType>& Entered() const { return entered_; }

private:
    quorbit::ContentController& controller_;
    std::vector<quorbit::ContentType> entered_;
    engine::ScopedConnection<quorbit::ContentType> enteredConnection_{
        quorbit::ContentController::ContentEntered(),
        [this](quorbit::ContentType content) { entered_.push_back(content); }};
};

}  // namespace testing_support
