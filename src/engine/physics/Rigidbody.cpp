/*
 * Loads the body's fields from JSON, handing each read the current value as its fallback, so
 * isKinematic and useGravity keep their values when their keys are absent.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/math/MathJson.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Rigidbody::SetFields(const nlohmann::json& fields) {
    velocity = MathJson::ReadVector3(fields, "velocity", velocity);
    angularVelocity = MathJson::ReadVector3(fields, "angularVelocity", angularVelocity);
    isKinematic = fields.value("isKinematic", isKinematic);
    useGravity = fields.value("useGravity", useGravity);
}

ENGINE_REGISTER_COMPONENT(Rigidbody, "Rigidbody");

}  // namespace engine
