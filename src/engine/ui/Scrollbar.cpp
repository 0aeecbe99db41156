/*
 * Turns a pointer drag along the track into a value in [0, 1] and shows that value through the
 * handle's anchors. Direction, size and value all feed PlaceHandle, which runs after each setter
 * so the handle matches the stored state. OnBeginDrag measures the grip that OnDrag later
 * subtracts, so it has to come first in a gesture.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Scrollbar::SetDirection(Direction direction) {
    direction_ = direction;
    PlaceHandle();
}

void Scrollbar::SetValue(float value) {
    if (Store(value)) onValueChanged_.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) { Store(value); }

void Scrollbar::SetSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
    PlaceHandle();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    PlaceHandle();
}

bool Scrollbar::Store(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    // Compared after clamping, so setting 1.5 on a bar already at 1 reports no change and raises
    // nothing.
    const bool changed = value != value_;
    value_ = value;
    PlaceHandle();
    return changed;
}

void Scrollbar::PlaceHandle() {
    RectTransform* handle = handle_.Get();
    if (!handle) return;
    // The value spans only the track left free by the handle, which keeps the handle inside: value
    // 0.5 with size 0.2 gives anchors 0.4 to 0.6.
    const float start = value_ * (1 - size_);
    Vector2 min = Vector2::Zero();
    Vector2 max = Vector2::One();
    if (direction_ == Direction::LeftToRight) {
        min.x = start;
        max.x = start + size_;
    } else {
        min.y = start;
        max.y = start + size_;
    }
    handle->SetAnchorMin(min);
    handle->SetAnchorMax(max);
}

std::optional<float> Scrollbar::TrackFraction(Vector2 screenPoint) const {
    const RectTransform& track = RectTransform::Of(GetGameObject());
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(track, screenPoint);
    const Rect area = track.GetRect();
    const bool horizontal = direction_ == Direction::LeftToRight;
    const float length = horizontal ? area.width : area.height;
    // The length is a divisor below. The fraction itself is not clamped, so a pointer past an end
    // gives less than 0 or more than 1.
    if (!local || length <= 0) return std::nullopt;
    return ((horizontal ? local->x : local->y) - (horizontal ? area.x : area.y)) / length;
}

void Scrollbar::OnBeginDrag(PointerEventData& event) {
    // Cleared before the early return so a grip from an earlier drag can't shift this one.
    grabOffset_ = 0;
    if (!Usable()) return;
    const auto at = TrackFraction(event.pressPosition);
    const float handleCentre = value_ * (1 - size_) + size_ * 0.5f;
    // Grabbing the handle keeps the grip; grabbing the track centres the handle on the pointer.
    if (at && *at >= handleCentre - size_ * 0.5f && *at <= handleCentre + size_ * 0.5f)
        grabOffset_ = *at - handleCentre;
}

void Scrollbar::OnDrag(PointerEventData& event) {
    if (!Usable()) return;
    const auto at = TrackFraction(event.position);
    if (!at) return;
    const float movable = 1 - size_;
    if (movable <= 0) return;
    event.Use();
    // Inverts PlaceHandle: a pointer at 0.7 with no grip offset and size 0.2 gives (0.7 - 0.1) /
    // 0.8 = 0.75. Store clamps results beyond the ends.
    SetValue((*at - grabOffset_ - size_ * 0.5f) / movable);
}

void Scrollbar::SetFields(const nlohmann::json& fields) {
    SetSelectableFields(fields);
    std::string direction;
    ui_fields::Read(fields, "direction", direction);
    // A name matching neither leaves the direction alone; SetSize below places the handle for a
    // new one.
    if (direction == "LeftToRight") direction_ = Direction::LeftToRight;
    if (direction == "BottomToTop") direction_ = Direction::BottomToTop;
    float size = size_;
    ui_fields::Read(fields, "size", size);
    SetSize(size);
    float value = value_;
    ui_fields::Read(fields, "value", value);
    SetValueWithoutNotify(value);
}

ENGINE_REGISTER_COMPONENT(Scrollbar, "Scrollbar");

}  // namespace engine
