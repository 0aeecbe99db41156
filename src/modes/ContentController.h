#pragma once
// Least form until the game modes land: the main scene's mode switcher, which has no stage field to
// enter yet. It asks for the idle content as it starts. Main thread only.

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace quorbit {

class ContentController final : public engine::Component {
public:
    // A mode switch runs; never, while no field exists.
    bool IsSwitching() const { return false; }
    // Enters the idle stage; logged as missing while no stage field exists.
    void RequestIdleContent();

    void SetFields(const nlohmann::json&) {}

protected:
    void Start() override { RequestIdleContent(); }
};

}  // namespace quorbit
