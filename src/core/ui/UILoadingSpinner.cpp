/*
 * Rotates the object a little each frame by an angle taken from the frame's real duration, so the
 * speed does not depend on the frame rate.
 */
#include "core/ui/UILoadingSpinner.h"

#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {

void UILoadingSpinner::Update() {
    engine::Transform& transform = GetTransform();
    // At -360 degrees a second, a frame of 0.05 seconds turns it by -18.
    const float degrees = _degreesPerSecond * engine::Time::UnscaledDeltaTime();
    transform.SetLocalRotation(transform.LocalRotation() * engine::Quaternion::Euler(0, 0, degrees));
}

void UILoadingSpinner::SetFields(const nlohmann::json& fields) {
    engine::ui_fields::Read(fields, "degreesPerSecond", _degreesPerSecond);
}

ENGINE_REGISTER_COMPONENT(UILoadingSpinner, "UILoadingSpinner");

}  // namespace quorbit
