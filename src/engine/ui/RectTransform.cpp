/*
 * Keeps a rect's anchors, pivot, anchored position and size delta in step with the Transform's
 * local position. A setter first takes up any outside move through SyncFromTransform, then changes
 * its field, then calls Refresh, which writes the position and recurses into the child rects.
 * placed_ remembers the last position taken up or written, which is how an outside move is told
 * from the rect's own. Layout groups come in through Place, which skips work that would change
 * nothing.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"

namespace engine {
namespace {

float& Along(Vector2& v, RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? v.x : v.y; }

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) return *rect;
    return object.AddComponent<RectTransform>();
}

// The sync has to come before the new anchor is stored: an outside move is converted with
// AnchorReference, which must still see the anchors the rect was placed with.
void RectTransform::SetAnchorMin(Vector2 anchor) {
    SyncFromTransform();
    if (anchorMin_ == anchor) return;
    anchorMin_ = anchor;
    Refresh();
    SetDirty();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
    SyncFromTransform();
    if (anchorMax_ == anchor) return;
    anchorMax_ = anchor;
    Refresh();
    SetDirty();
}

void RectTransform::SetPivot(Vector2 pivot) {
    SyncFromTransform();
    if (pivot_ == pivot) return;
    pivot_ = pivot;
    Refresh();
    SetDirty();
}

Vector2 RectTransform::AnchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    SyncFromTransform();
    if (anchoredPosition_ == position) return;
    anchoredPosition_ = position;
    Refresh();
}

// Needs no SetDirty of its own, since Refresh marks the layout when the resulting size differs
// from lastSize_.
void RectTransform::SetSizeDelta(Vector2 size) {
    SyncFromTransform();
    if (sizeDelta_ == size) return;
    sizeDelta_ = size;
    Refresh();
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::One() - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 offset) {
    const Vector2 change = offset - OffsetMin();
    sizeDelta_ -= change;
    anchoredPosition_ += Vector2::Scale(change, Vector2::One() - pivot_);
    Refresh();
}

// The mirror case: the lower-left corner stays, so the pivot moves by its own fraction of the
// change.
void RectTransform::SetOffsetMax(Vector2 offset) {
    const Vector2 change = offset - OffsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += Vector2::Scale(change, pivot_);
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    SyncFromTransform();
    const RectTransform* parent = ParentRect();
    Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2::Zero();
    Vector2 span = anchorMax_ - anchorMin_;
    // The anchors already supply part of the size: for 300 in a parent 400 wide with anchors 0.5
    // apart, the delta is 300 - 200 = 100. Without a parent rect the delta is the whole size.
    Along(sizeDelta_, axis) = size - Along(parentSize, axis) * Along(span, axis);
    Refresh();
}

Vector3 RectTransform::LocalScale() const { return GetTransform().LocalScale(); }

// Scale and rotation play no part in RectIn or AnchorReference, so no rect has to be laid out
// again.
void RectTransform::SetLocalScale(Vector3 scale) { GetTransform().SetLocalScale(scale); }

Quaternion RectTransform::LocalRotation() const { return GetTransform().LocalRotation(); }

void RectTransform::SetLocalRotation(Quaternion rotation) { GetTransform().SetLocalRotation(rotation); }

// Nothing is cached: each call climbs the chain of parent rects through ParentArea, which is why
// Refresh hands the area down instead.
Rect RectTransform::GetRect() const { return RectIn(ParentArea()); }

// For a parent 400 wide, anchors 0 and 1, delta -20 and pivot 0.5, the width is 380 and x is -190.
Rect RectTransform::RectIn(const Rect& parentArea) const {
    const Vector2 size = Vector2::Scale(parentArea.Size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.YMax(), 0}, Vector3{r.XMax(), r.YMax(), 0}, Vector3{r.XMax(), r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) corner = GetTransform().TransformPoint(corner);
    return corners;
}

// Looks at the direct parent only; a plain object in between cuts the rect off from the rects
// above it.
RectTransform* RectTransform::ParentRect() const {
    const GameObject* parent = GetGameObject().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentArea() const {
    const RectTransform* parent = ParentRect();
    return parent ? parent->GetRect() : Rect{};
}

// The pivot picks the point between the two anchors. In a parent spanning -200 to 200, anchors 0
// and 1 with pivot 0.25 give the fraction 0.25, so the reference is -200 + 100 = -100.
Vector2 RectTransform::AnchorReference(const Rect& parentArea) const {
    const Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
    return parentArea.Min() + Vector2::Scale(parentArea.Size(), anchor);
}

void RectTransform::SyncFromTransform() const {
    // Comparing first spares the climb through the parents in the usual case where nothing moved
    // the Transform.
    if (GetTransform().LocalPosition().XY() != placed_) SyncFromTransform(ParentArea());
}

void RectTransform::SyncFromTransform(const Rect& parentArea) const {
    const Vector2 local = GetTransform().LocalPosition().XY();
    if (local == placed_) return;
    // The inverse of WritePosition, so writing the position back afterwards leaves the object
    // where it was put.
    anchoredPosition_ = local - AnchorReference(parentArea);
    placed_ = local;
}

void RectTransform::WritePosition(const Rect& parentArea) {
    Transform& transform = GetTransform();
    placed_ = AnchorReference(parentArea) + anchoredPosition_;
    // Only x and y belong to the layout; z is passed through unchanged.
    transform.SetLocalPosition({placed_.x, placed_.y, transform.LocalPosition().z});
}

void RectTransform::Refresh(const Rect& parentArea, bool placedByGroup) {
    // Without this, WritePosition would overwrite a move made directly on the Transform.
    SyncFromTransform(parentArea);
    WritePosition(parentArea);
    Rect own = RectIn(parentArea);
    const std::uint64_t seen = handledResizes_;
    if (own.Size() != lastSize_) {
        // lastSize_ starts at -1, so the first placement just records the size, with no layout
        // mark and no event.
        const bool first = lastSize_.x < 0;
        // Stored before the event is raised, so a handler that causes another Refresh compares
        // with the new size and does not raise the same change again.
        lastSize_ = own.Size();
        if (!first) {
            if (!placedByGroup || LaidOutWhenResized()) SetDirty();
            // Counted only when a handler exists, as only a handler can make the rect already read
            // out of date.
            if (!dimensionsChanged_.Empty()) ++handledResizes_;
            dimensionsChanged_.Raise();
        }
    }
    for (GameObject* child : GetGameObject().Children()) {
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        // The counter is shared by all rects, so a handler run in an earlier child's subtree also
        // counts. From then on the rect is read again for each remaining child.
        if (handledResizes_ != seen) own = GetRect();  // a handler may have resized it
        rect->Refresh(own);
    }
}

// position is the distance from the parent's left edge, or downwards from its top edge. With
// position 10, size 40 and pivot 0.5, the anchored position is 30 horizontally and -10 - 20 = -30
// vertically. The other axis keeps its size delta and anchored position.
void RectTransform::Place(const Rect& parentArea, Axis axis, float position, float size) {
    SyncFromTransform(parentArea);
    Vector2 sizeDelta = sizeDelta_;
    Vector2 anchored = anchoredPosition_;
    if (axis == Axis::Horizontal) {
        sizeDelta.x = size;
        anchored.x = position + size * pivot_.x;
    } else {
        sizeDelta.y = size;
        anchored.y = -position - size * (1 - pivot_.y);
    }
    constexpr Vector2 anchor{0, 1};
    // Anchors with no span make sizeDelta_ the full size, which is what allows size to be stored
    // directly.
    const bool anchorsChanged = anchorMin_ != anchor || anchorMax_ != anchor;
    if (!anchorsChanged && sizeDelta_ == sizeDelta && anchoredPosition_ == anchored) return;
    anchorMin_ = anchor;
    anchorMax_ = anchor;
    sizeDelta_ = sizeDelta;
    anchoredPosition_ = anchored;
    // Moved at its size: the rects below sit in its own rect, which stays as it was.
    if (!anchorsChanged && RectIn(parentArea).Size() == lastSize_) {
        WritePosition(parentArea);
        return;
    }
    Refresh(parentArea, true);
    if (anchorsChanged) SetDirty();
}

bool RectTransform::LaidOutWhenResized() const {
    const GameObject& object = GetGameObject();
    return object.ChildCount() > 0 || !layoutRoles_.OnlyFixedSizes(object);
}

void RectTransform::FlagLayout(bool own) {
    (own ? layoutChanged_ : layoutBelowChanged_) = true;
    // Keeps a child to one entry in its parent's list, while the flag above is still set on every
    // call.
    if (listed_) return;
    RectTransform* parent = ParentRect();
    if (!parent) return;
    // With no enabled group on the parent, listed_ stays false and the next call looks again.
    for (const LayoutRole& role : parent->LayoutRolesOfObject()) {
        if (role.group && role.component->IsActiveAndEnabled()) {
            parent->flaggedChildren_.emplace_back(this);
            listed_ = true;
            return;
        }
    }
}

// A position the Transform already holds is taken up by the sync inside Refresh rather than reset.
void RectTransform::Awake() { Refresh(); }

void RectTransform::OnTransformParentChanged() {
    // The Transform kept its pose; the anchored position now counts from the new parent's anchors.
    listed_ = false;  // the old parent's list drops it
    const Rect parentArea = ParentArea();
    // Recomputed outright, because SyncFromTransform would skip the work if the new local position
    // happened to equal placed_, although the reference point has changed.
    placed_ = GetTransform().LocalPosition().XY();
    anchoredPosition_ = placed_ - AnchorReference(parentArea);
    Refresh(parentArea);
    SetDirty();
    parentChanged_.Raise();
}

void RectTransform::SetFields(const nlohmann::json& fields) {
    // Done before reading, or the sync inside Refresh could replace the anchored position just
    // read. All the fields are read before the single Refresh, so the rects below are placed once.
    SyncFromTransform();
    ui_fields::Read(fields, "anchorMin", anchorMin_);
    ui_fields::Read(fields, "anchorMax", anchorMax_);
    ui_fields::Read(fields, "pivot", pivot_);
    ui_fields::Read(fields, "anchoredPosition", anchoredPosition_);
    ui_fields::Read(fields, "sizeDelta", sizeDelta_);
    Refresh();
    SetDirty();
}

// The position is read through AnchoredPosition so that a move made on the Transform is included.
nlohmann::json RectTransform::GetFields() const {
    const auto pair = [](Vector2 v) { return nlohmann::json::array({v.x, v.y}); };
    return {{"anchorMin", pair(anchorMin_)},
            {"anchorMax", pair(anchorMax_)},
            {"pivot", pair(pivot_)},
            {"anchoredPosition", pair(AnchoredPosition())},
            {"sizeDelta", pair(sizeDelta_)}};
}

// Registered by hand: a template may list it after a graphic that already added it, so adding
// takes the existing one.
[[maybe_unused]] static const bool registered = ComponentRegistry::Register(
    {.name = "RectTransform",
     .add = [](GameObject& object) -> Component& { return RectTransform::Of(object); },
     .setFields = [](Component& component,
                     const nlohmann::json& fields) { static_cast<RectTransform&>(component).SetFields(fields); },
     .getFields = [](const Component& component) { return static_cast<const RectTransform&>(component).GetFields(); },
     .type = typeid(RectTransform)});

}  // namespace engine
