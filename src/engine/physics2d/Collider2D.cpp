/*
 * Keeps the enabled colliders in an ordered map and passes each enable, disable and shape change
 * on to the query index under the same key. Setters and a change of parent both end in
 * ShapeChanged, so a new shape setting must call it too.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/core/Statics.h"
#include "engine/math/MathJson.h"
#include "engine/physics2d/detail/ColliderIndex.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::map<std::uint64_t, Collider2D*>& EnabledColliders() {
    static std::map<std::uint64_t, Collider2D*> colliders;
    return colliders;
}

// Never reset: a collider enabled before a reset must not share its key with a later one.
std::uint64_t NextEnableOrder() {
    static std::uint64_t next = 0;
    return ++next;
}

}  // namespace

const std::map<std::uint64_t, Collider2D*>& Collider2D::Active() { return EnabledColliders(); }

// The map and the index are emptied together, since they describe the same colliders under the
// same keys.
void Collider2D::ResetStatics() {
    EnabledColliders().clear();
    detail::ColliderIndex::Reset();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetBaseFields(const nlohmann::json& fields) {
    SetOffset(MathJson::ReadVector2(fields, "offset", offset_));
    isTrigger = fields.value("isTrigger", isTrigger);
    layer = fields.value("layer", layer);
}

Vector2 Collider2D::WorldCenter() const { return GetTransform().TransformPoint(Vector3(offset_)).XY(); }

// Before the first enable the key is 0, which no enabled collider has because keys start at 1;
// after a disable it is still the old key.
void Collider2D::ShapeChanged() const { detail::ColliderIndex::Changed(enableOrder_); }

// Each enable takes a new key, so a collider switched off and on again moves to the end of the
// order.
void Collider2D::OnEnable() {
    enableOrder_ = NextEnableOrder();
    EnabledColliders().emplace(enableOrder_, this);
    detail::ColliderIndex::Add(*this, enableOrder_);
}

void Collider2D::OnDisable() {
    EnabledColliders().erase(enableOrder_);
    detail::ColliderIndex::Remove(enableOrder_);
}

void Collider2D::OnTransformParentChanged() { ShapeChanged(); }

ENGINE_REGISTER_STATICS(Engine, &Collider2D::ResetStatics);

}  // namespace engine
