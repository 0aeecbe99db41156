/*
 * Loads the body's settings from JSON over the current ones: a missing key keeps its field, so a
 * partial object changes only what it names. The body type is read by name and the constraints as
 * a bit mask.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include "engine/math/MathJson.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
namespace {

RigidbodyType2D ReadBodyType(const nlohmann::json& fields, RigidbodyType2D fallback) {
    const std::string name = fields.value("bodyType", std::string());
    if (name == "Dynamic") return RigidbodyType2D::Dynamic;
    if (name == "Kinematic") return RigidbodyType2D::Kinematic;
    if (name == "Static") return RigidbodyType2D::Static;
    // A missing key arrives here as an empty string and, like an unknown name, keeps the current
    // type; names are case-sensitive.
    return fallback;
}

}  // namespace

void Rigidbody2D::SetFields(const nlohmann::json& fields) {
    velocity = MathJson::ReadVector2(fields, "velocity", velocity);
    angularVelocity = fields.value("angularVelocity", angularVelocity);
    bodyType = ReadBodyType(fields, bodyType);
    simulated = fields.value("simulated", simulated);
    gravityScale = fields.value("gravityScale", gravityScale);
    const int allBits = static_cast<int>(RigidbodyConstraints2D::FreezeAll);
    // Drops bits that no constraint uses: 12 & 7 leaves 4, which is FreezeRotation.
    constraints =
        static_cast<RigidbodyConstraints2D>(fields.value("constraints", static_cast<int>(constraints)) & allBits);
}

ENGINE_REGISTER_COMPONENT(Rigidbody2D, "Rigidbody2D");

}  // namespace engine
