/*
 * Moves a content rect behind a viewport by drag, wheel, scrollbar or glide. Drags, wheel steps
 * and glides go through MoveContent, which uses ClampOffset to keep the view covered; normalized
 * positions and scrollbars go through SetNormalizedOnAxis, which clamps the value instead. Both
 * paths update the scrollbars and then raise the change event. LateUpdate measures the content's
 * speed during a drag and lets it run down after the release.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"

namespace engine {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

// Without a viewport the view's own object serves, and it is given a RectTransform if it has none.
RectTransform& ScrollRect::Viewport() const {
    ResolveNamedRects();
    if (RectTransform* viewport = viewport_.Get()) return *viewport;
    return RectTransform::Of(GetGameObject());
}

// Measured in the viewport's local space from world corners, so the content's scale and rotation
// count and the result compares directly with the viewport's rect.
Rect ScrollRect::ContentBounds() const {
    const RectTransform* content = Content();
    if (!content) return {};
    const RectTransform& viewport = Viewport();
    Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (const Vector3& corner : content->GetWorldCorners()) {
        const Vector2 local = viewport.GetTransform().InverseTransformPoint(corner).XY();
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    // A content smaller than the view counts as view-sized around its pivot, so it never moves.
    const Vector2 view = viewport.GetRect().Size();
    const Vector2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float size = At(max, axis) - At(min, axis);
        const float missing = At(view, axis) - size;
        if (missing <= 0) continue;
        // The missing length is split by the pivot: a content 300 high in a view of 400 with pivot
        // 1 is extended by 100 at the bottom and by nothing at the top.
        At(min, axis) -= missing * At(pivot, axis);
        At(max, axis) += missing * (1 - At(pivot, axis));
    }
    return Rect::MinMax(min, max);
}

// Returns the correction to add to delta so that the content still covers the view. For a view
// from 0 to 100 and a content from -50 to 150, a delta of 70 would leave the bottom at 20; the
// correction is -20 and the content stops after 50. A disabled axis gets no correction.
Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
    const Rect view = Viewport().GetRect();
    const Rect content = ContentBounds();
    Vector2 offset;
    const bool enabled[2] = {horizontal_, vertical_};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        const float minOffset = At(view.Min(), axis) - (At(content.Min(), axis) + At(delta, axis));
        const float maxOffset = At(view.Max(), axis) - (At(content.Max(), axis) + At(delta, axis));
        // The tolerance keeps rounding errors from counting as an edge. ContentBounds is at least
        // view-sized, so apart from rounding only one side can be uncovered at a time.
        if (minOffset < -0.001f)
            At(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            At(offset, axis) = maxOffset;
    }
    return offset;
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* content = Content();
    if (!content) return;
    if (!horizontal_) delta.x = 0;
    if (!vertical_) delta.y = 0;
    const Vector2 moved = delta + ClampOffset(delta);
    // A push against an edge ends here, so listeners hear only of real movement.
    if (moved == Vector2::Zero()) return;
    content->SetAnchoredPosition(content->AnchoredPosition() + moved);
    UpdateScrollbars();
    onValueChanged_.Invoke(NormalizedPosition());
}

// 0 means the left or bottom edges meet, 1 the right or top ones. With a view of 100, a content of
// 300 and 50 hidden below, the value is 50 / 200 = 0.25.
Vector2 ScrollRect::NormalizedPosition() const {
    const Rect view = Viewport().GetRect();
    const Rect content = ContentBounds();
    Vector2 position;
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = At(content.Size(), axis) - At(view.Size(), axis);
        const float below = At(view.Min(), axis) - At(content.Min(), axis);
        // With nothing hidden there is no range to divide by, so the value becomes 0 or 1.
        At(position, axis) = hidden > 0 ? below / hidden : (below > 0.001f ? 1.0f : 0.0f);
    }
    return position;
}

// The inverse of NormalizedPosition: value 0.25 with 200 hidden puts the content's minimum 50
// below the view's. It does not consult horizontal_ or vertical_, so code can also place an axis
// that dragging cannot move.
void ScrollRect::SetNormalizedOnAxis(int axis, float value) {
    RectTransform* content = Content();
    if (!content) return;
    const Rect view = Viewport().GetRect();
    const Rect bounds = ContentBounds();
    const float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
    const float targetMin = At(view.Min(), axis) - std::clamp(value, 0.0f, 1.0f) * hidden;
    Vector2 anchored = content->AnchoredPosition();
    At(anchored, axis) += targetMin - At(bounds.Min(), axis);
    if (anchored == content->AnchoredPosition()) return;
    content->SetAnchoredPosition(anchored);
    UpdateScrollbars();
    onValueChanged_.Invoke(NormalizedPosition());
}

void ScrollRect::LinkScrollbar(int axis, Scrollbar* scrollbar) {
    LinkedScrollbar& link = scrollbars_[axis];
    // The old bar must lose its listener before the link is cleared, since the link holds the only
    // listener id used to remove it. Passing null just unlinks.
    if (Scrollbar* old = link.bar.Get()) old->OnValueChanged().RemoveListener(link.listener);
    link = {};
    if (!scrollbar) return;
    // The bar may outlive the view: its listener holds a handle, not the view itself.
    link.bar = scrollbar;
    link.listener = scrollbar->OnValueChanged().AddListener([self = Ref<ScrollRect>(this), axis](float value) {
        if (self) self->SetNormalizedOnAxis(axis, value);
    });
    UpdateScrollbars();
}

void ScrollRect::UpdateScrollbars() {
    if (!Content()) return;
    const Vector2 view = Viewport().GetRect().Size();
    const Vector2 content = ContentBounds().Size();
    const Vector2 position = NormalizedPosition();
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = scrollbars_[axis].bar.Get();
        if (!bar) continue;
        const float length = At(content, axis);
        // The handle shows the visible share: a view of 100 over a content of 300 gives a third.
        bar->SetSize(length > 0 ? std::clamp(At(view, axis) / length, 0.0f, 1.0f) : 1.0f);
        // A notification here would run the listener added in LinkScrollbar and move the content
        // again from within its own update.
        bar->SetValueWithoutNotify(At(position, axis));
    }
}

// Each axis is applied by itself, so a change on both raises the change event twice.
void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedOnAxis(0, position.x);
    SetNormalizedOnAxis(1, position.y);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(0, value); }

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(1, value); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData& event) {
    (void)event;
    // A press catches a gliding content at once, before it is known whether a drag follows.
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    (void)event;
    if (!IsActiveAndEnabled() || !Content()) return;
    dragging_ = true;
    // The starting point for the speed measured in LateUpdate; a stale one would add movement from
    // before the drag.
    previousPosition_ = Content()->AnchoredPosition();
}

void ScrollRect::OnDrag(PointerEventData& event) {
    if (!dragging_ || !IsActiveAndEnabled()) return;
    // The pointer's screen movement in viewport units.
    const Transform& view = Viewport().GetTransform();
    // Both points are converted and then subtracted, so the viewport's position cancels out and
    // only its scale and rotation affect the movement.
    const Vector2 to = view.InverseTransformPoint(Vector3{event.position}).XY();
    const Vector2 from = view.InverseTransformPoint(Vector3{event.position - event.delta}).XY();
    MoveContent(to - from);
}

void ScrollRect::OnEndDrag(PointerEventData& event) {
    (void)event;
    // The velocity is left as it is, and LateUpdate carries the glide on from it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& event) {
    if (!IsActiveAndEnabled()) return;
    StopMovement();
    Vector2 delta = event.scrollDelta;
    // Up the wheel moves the content down, as on every desktop; a single-axis view takes either.
    delta.y = -delta.y;
    if (vertical_ && !horizontal_ && std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    // In a horizontal view, a wheel step of (0, 1) is (0, -1) by now, so x becomes -1; MoveContent
    // then drops the y part.
    if (horizontal_ && !vertical_ && std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    MoveContent(delta * scrollSensitivity_);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = Content();
    const float dt = Time::UnscaledDeltaTime();
    // The drag branch divides by dt, so a frame without elapsed time is skipped.
    if (!content || dt <= 0) return;
    // The content may have grown or shrunk since the last frame.
    UpdateScrollbars();
    if (dragging_) {
        if (inertia_) {
            const Vector2 current = content->AnchoredPosition();
            // Blends towards the latest speed to even out jerky frames: at dt 0.02 it takes a
            // fifth of the new value, from 0.1 upwards all of it.
            velocity_ = Vector2::Lerp(velocity_, (current - previousPosition_) / dt, std::min(1.0f, dt * 10));
            previousPosition_ = current;
        }
        return;
    }
    if (velocity_ == Vector2::Zero()) return;
    if (!inertia_) {
        StopMovement();
        return;
    }
    // The rate is the share of speed kept per second, so the glide does not depend on the frame
    // rate: at 0.25, half the speed is left after half a second.
    velocity_ = velocity_ * std::pow(decelerationRate_, dt);
    // Repeated scaling alone would take very long to reach zero, so a speed below 1 unit per
    // second counts as stopped.
    if (std::abs(velocity_.x) < 1) velocity_.x = 0;
    if (std::abs(velocity_.y) < 1) velocity_.y = 0;
    const Vector2 step = velocity_ * dt;
    // Worked out here only to learn whether an edge is hit; MoveContent gets the uncorrected step
    // and clamps it itself.
    const Vector2 offset = ClampOffset(step);
    // Hitting an edge ends the glide along that axis.
    if (offset.x != 0) velocity_.x = 0;
    if (offset.y != 0) velocity_.y = 0;
    MoveContent(step);
}

// Ends the drag as well, so enabling the view again resumes neither a drag nor a glide.
void ScrollRect::OnDisable() {
    dragging_ = false;
    StopMovement();
}

// A bar that outlives the view would otherwise keep its listener.
void ScrollRect::OnDestroy() {
    LinkScrollbar(0, nullptr);
    LinkScrollbar(1, nullptr);
}

// The content and viewport fields are names of descendants, turned into rects later by
// ResolveNamedRects.
void ScrollRect::SetFields(const nlohmann::json& fields) {
    ui_fields::Read(fields, "horizontal", horizontal_);
    ui_fields::Read(fields, "vertical", vertical_);
    ui_fields::Read(fields, "inertia", inertia_);
    ui_fields::Read(fields, "decelerationRate", decelerationRate_);
    ui_fields::Read(fields, "scrollSensitivity", scrollSensitivity_);
    ui_fields::Read(fields, "content", contentName_);
    ui_fields::Read(fields, "viewport", viewportName_);
}

void ScrollRect::ResolveNamedRects() const {
    // Fields are set before the children exist, so the names wait for the first use.
    auto resolve = [this](std::string& name, Ref<RectTransform>& rect) {
        if (name.empty()) return;
        // The name is emptied as it is looked up, so each one is searched for once, even when
        // nothing is found, and later calls cost little.
        if (const GameObject* child = GetGameObject().FindDescendant(std::exchange(name, {})))
            rect = child->GetComponent<RectTransform>();
    };
    resolve(contentName_, content_);
    resolve(viewportName_, viewport_);
}

RectTransform* ScrollRect::Content() const {
    ResolveNamedRects();
    return content_.Get();
}

ENGINE_REGISTER_COMPONENT(ScrollRect, "ScrollRect");

}  // namespace engine
