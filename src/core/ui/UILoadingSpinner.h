#pragma once
// Turns its object about the local z axis at a constant rate of unscaled time, so it keeps turning while
// gameplay is paused.

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"

namespace quorbit {

class UILoadingSpinner final : public engine::Component {
public:
    // Fields: degreesPerSecond (default -360: one clockwise turn a second).
    void SetFields(const nlohmann::json& fields);

protected:
    void Update() override;

private:
    float _degreesPerSecond = -360;
};

}  // namespace quorbit
