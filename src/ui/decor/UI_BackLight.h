#pragma once
// Turns a glow image endlessly, clockwise at 15 degrees a second of unscaled time on top of the rotation it
// was created with. The angle comes from the clock alone, so every back light turns in step; disabling puts
// the base rotation back.

#include <nlohmann/json.hpp>

#include "engine/math/Quaternion.h"
#include "engine/scene/Component.h"

namespace quorbit {

class UI_BackLight final : public engine::Component {
public:
    static constexpr float RotationDegreesPerSecond = -15;

    // No fields; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void Awake() override;
    void OnEnable() override { Turn(); }
    void Update() override { Turn(); }
    void OnDisable() override;

private:
    void Turn();

    engine::Quaternion _baseLocalRotation = engine::Quaternion::Identity();
};

}  // namespace quorbit
