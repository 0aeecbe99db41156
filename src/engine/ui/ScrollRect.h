#pragma once
// Scrolls a content rect inside a viewport (its own rect unless given) by dragging, clamped so the
// content never leaves a gap at the viewport's edges (content smaller than the viewport stays at
// its place). After a drag it glides on with its release velocity, slowing by the deceleration
// rate per second. Normalized positions run from 0 (left, bottom) to 1 (right, top). The content is
// a child of the viewport, so its anchored position moves in viewport units.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // The content; one named in the fields is looked up on first use, once the tree is built.
    RectTransform* Content() const;
    void SetContent(RectTransform* content) { content_ = content; }
    // The viewport, or the scroll view's own rect when none was given.
    RectTransform& Viewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool Horizontal() const { return horizontal_; }
    void SetHorizontal(bool value) { horizontal_ = value; }
    bool Vertical() const { return vertical_; }
    void SetVertical(bool value) { vertical_ = value; }
    bool Inertia() const { return inertia_; }
    void SetInertia(bool value) { inertia_ = value; }
    // Fraction of the velocity kept after one second.
    float DecelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float rate) { decelerationRate_ = rate; }
    // Viewport units per wheel step.
    float ScrollSensitivity() const { return scrollSensitivity_; }
    void SetScrollSensitivity(float sensitivity) { scrollSensitivity_ = sensitivity; }

    // A scrollbar that shows the position and the visible share of the content along the axis, and
    // scrolls it when moved; nullptr unlinks.
    Scrollbar* HorizontalScrollbar() const { return scrollbars_[0].bar.Get(); }
    void SetHorizontalScrollbar(Scrollbar* scrollbar) { LinkScrollbar(0, scrollbar); }
    Scrollbar* VerticalScrollbar() const { return scrollbars_[1].bar.Get(); }
    void SetVerticalScrollbar(Scrollbar* scrollbar) { LinkScrollbar(1, scrollbar); }

    // Viewport units per second.
    Vector2 Velocity() const { return velocity_; }
    // Ends the glide at once.
    void StopMovement() { velocity_ = Vector2::Zero(); }
    bool IsDragging() const { return dragging_; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    // Raised with the normalized position whenever the content moves.
    UiEvent<Vector2>& OnValueChanged() { return onValueChanged_; }

    // Fields: horizontal, vertical, inertia, decelerationRate, scrollSensitivity, and content and viewport
    // by the name of a descendant; a name not found leaves none.
    void SetFields(const nlohmann::json& fields);

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    // Moves the content by the wheel's delta times the scroll sensitivity.
    void OnScroll(PointerEventData& event) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The content's bounds in viewport space, grown to the view's size where smaller.
    Rect ContentBounds() const;
    // The move that brings the content back inside after moving it by delta; zero when it fits.
    Vector2 ClampOffset(Vector2 delta) const;
    // Moves the content by delta on the enabled axes, clamped; raises OnValueChanged when it moved.
    void MoveContent(Vector2 delta);
    void SetNormalizedOnAxis(int axis, float value);
    void LinkScrollbar(int axis, Scrollbar* scrollbar);
    // Looks up the rects named in the fields, once.
    void ResolveNamedRects() const;
    // Shows the current position and visible share on the linked scrollbars, without notifying.
    void UpdateScrollbars();

    struct LinkedScrollbar {
        Ref<Scrollbar> bar;
        ConnectionId listener = 0;
    };

    mutable Ref<RectTransform> content_;
    mutable Ref<RectTransform> viewport_;
    mutable std::string contentName_;
    mutable std::string viewportName_;
    bool horizontal_ = true;
    bool vertical_ = true;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1;
    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 previousPosition_;
    UiEvent<Vector2> onValueChanged_;
    LinkedScrollbar scrollbars_[2];
};

}  // namespace engine
