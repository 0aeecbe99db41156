#pragma once
// A bar whose handle shows and sets a position in [0, 1] along its track (its own rect): dragging
// the handle moves the value, and the handle spans the track fraction given by the size.

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Scrollbar final : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    enum class Direction { LeftToRight = 0, BottomToTop = 1 };

    Direction GetDirection() const { return direction_; }
    void SetDirection(Direction direction);
    float Value() const { return value_; }
    // Clamped to [0, 1]; raises OnValueChanged when it changed.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The handle's share of the track, in [0, 1].
    float Size() const { return size_; }
    void SetSize(float size);
    RectTransform* HandleRect() const { return handle_.Get(); }
    // The handle, a child of the track; its anchors are set from the value and the size.
    void SetHandleRect(RectTransform* handle);
    UiEvent<float>& OnValueChanged() { return onValueChanged_; }

    // Fields: interactable, direction ("LeftToRight" | "BottomToTop"), value, size.
    void SetFields(const nlohmann::json& fields);

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

private:
    // Where the pointer lies along the track, as a fraction of its length; nothing off a collapsed rect.
    std::optional<float> TrackFraction(Vector2 screenPoint) const;
    void PlaceHandle();
    // Applies a clamped value; returns whether it changed.
    bool Store(float value);

    Direction direction_ = Direction::LeftToRight;
    float value_ = 0;
    float size_ = 0.2f;
    Ref<RectTransform> handle_;
    float grabOffset_ = 0;  // track fraction between the pointer and the handle's centre
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
