#include "engine/physics2d/Collider2D.h"

#include <algorithm>

#include "engine/core/Statics.h"
#include "engine/math/MathJson.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::vector<Collider2D*>& EnabledColliders() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}

}  // namespace

const std::vector<Collider2D*>& Collider2D::Active() { return EnabledColliders(); }

void Collider2D::ResetStatics() { EnabledColliders().clear(); }

void Collider2D::SetBaseFields(const nlohmann::json& fields) {
    offset = MathJson::ReadVector2(fields, "offset", offset);
    isTrigger = fields.value("isTrigger", isTrigger);
    layer = fields.value("layer", layer);
}

Vector2 Collider2D::WorldCenter() const { return GetTransform().TransformPoint(Vector3(offset)).XY(); }

void Collider2D::OnEnable() { EnabledColliders().push_back(this); }

void Collider2D::OnDisable() { std::erase(EnabledColliders(), this); }

ENGINE_REGISTER_STATICS(Engine, &Collider2D::ResetStatics);

}  // namespace engine
