/*
 * Works the rotation out afresh from the clock on each update and applies it to the one stored in
 * Awake, so no rounding error builds up.
 */
#include "ui/decor/UI_BackLight.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"

namespace quorbit {

void UI_BackLight::Awake() { _baseLocalRotation = GetTransform().LocalRotation(); }

void UI_BackLight::Turn() {
    // fmod keeps the sign: at 30 seconds the product is -450, the remainder -90, and adding 360
    // gives 270.
    double angle = std::fmod(engine::Time::UnscaledTime() * RotationDegreesPerSecond, 360.0);
    if (angle < 0) angle += 360;
    GetTransform().SetLocalRotation(_baseLocalRotation *
                                    engine::Quaternion::Euler(0, 0, static_cast<float>(angle)));
}

void UI_BackLight::OnDisable() { GetTransform().SetLocalRotation(_baseLocalRotation); }

ENGINE_REGISTER_COMPONENT(UI_BackLight, "UI_BackLight");

}  // namespace quorbit
