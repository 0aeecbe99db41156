#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle: anchors (fractions of the
// parent's size), a pivot (fraction of its own size), the pivot's offset from the anchors and the
// size beyond the anchors' span. It drives the object's Transform: every change places the local
// position and lays out the rects below it, so a stretched child follows its parent at once.
// Local scale and rotation stay the Transform's; a write to the Transform's local position moves
// the anchored position with it. A change of its size, anchors, pivot or parent marks its layout
// for the next UI pass.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LayoutRoles.h"

namespace engine {

class RectTransform final : public LayoutComponent {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    // The object's rect transform, added when it has none.
    static RectTransform& Of(GameObject& object);

    Vector2 AnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const { return pivot_; }
    // Keeps the anchored position, so the rect moves around the new pivot.
    void SetPivot(Vector2 pivot);
    // Offset of the pivot from the anchors' reference point, in parent units.
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Size minus the anchors' span of the parent's size.
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 size);
    // Lower-left corner relative to the lower-left anchor.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    // Upper-right corner relative to the upper-right anchor.
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);
    // Sets the size along one axis, keeping the anchors and the pivot's place.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vector3 LocalScale() const;
    void SetLocalScale(Vector3 scale);
    Quaternion LocalRotation() const;
    void SetLocalRotation(Quaternion rotation);

    // The rectangle in its own local space: the pivot sits at the origin.
    Rect GetRect() const;
    // The four corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // The four corners in its own local space, in the same order.
    std::array<Vector3, 4> GetLocalCorners() const;
    // The parent's rect transform, or nullptr.
    RectTransform* ParentRect() const;

    // The parts its object's components play in the layout, in component order.
    std::span<const LayoutRole> LayoutRolesOfObject() const { return layoutRoles_.Of(GetGameObject()); }

    // Raised after the rect's size changed, by its own change or its parent's.
    Event<>& DimensionsChanged() { return dimensionsChanged_; }
    // Grows with every size change raised to a handler, so code that read a rect once to place many
    // children can tell that a handler may have changed it since.
    static std::uint64_t HandledResizes() { return handledResizes_; }
    // Raised after the object or an ancestor moved under another parent.
    Event<>& ParentChanged() { return parentChanged_; }

    // Fields: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta (each [x, y]).
    void SetFields(const nlohmann::json& fields);
    nlohmann::json GetFields() const;

protected:
    void Awake() override;
    void OnTransformParentChanged() override;

private:
    friend class LayoutGroup;
    friend class LayoutRebuilder;
    friend class LayoutWalk;

    // The parent's rect, or an empty one without a parent rect.
    Rect ParentArea() const;
    // Places the local position from the anchors, then lays out the rect transforms below.
    void Refresh() { Refresh(ParentArea()); }
    // The same in the parent's rect already read, which is passed on down, so a subtree reads each rect once.
    // A rect resized by the group that places it, which has laid it out already, marks its layout only when
    // the layout has more to do in it (LaidOutWhenResized).
    void Refresh(const Rect& parentArea, bool placedByGroup = false);
    // Whether a resize brings the layout into the rect: it has children, or a layout part other than a
    // LayoutElement, whose sizes are set by hand.
    bool LaidOutWhenResized() const;
    // Writes the local position that the anchors, pivot and anchored position give in the parent's rect.
    void WritePosition(const Rect& parentArea);
    // Anchors both corners at the parent's top left and sets the size along the axis and the distance from
    // that corner with one placement; for layout groups, which know the parent's rect. A rect only moved keeps
    // the rects below it as they are.
    void Place(const Rect& parentArea, Axis axis, float position, float size);
    // The parent-space point that the anchors and pivot give for an anchored position of zero.
    Vector2 AnchorReference(const Rect& parentArea) const;
    Rect RectIn(const Rect& parentArea) const;
    // Takes up a local position written to the Transform since the last placement.
    void SyncFromTransform() const;
    void SyncFromTransform(const Rect& parentArea) const;
    // Sets its own layout flag, or the one for a rect below it, and lists it with a parent whose enabled
    // layout group places it, so that layout goes into it without looking at every sibling.
    void FlagLayout(bool own);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 placed_;  // the local position last written to the Transform
    Vector2 lastSize_{-1, -1};
    bool layoutMarked_ = false;        // queued as a layout root for the next UI pass
    bool layoutChanged_ = false;       // its own layout changed: the next layout of its part lays out its subtree
    bool layoutBelowChanged_ = false;  // a rect below it in its layout changed
    bool listed_ = false;              // in its parent's flaggedChildren_
    std::vector<Ref<RectTransform>> flaggedChildren_;  // child rects flagged since its layout's marks were cleared
    static inline std::uint64_t handledResizes_ = 0;
    LayoutRoles layoutRoles_;
    Event<> dimensionsChanged_{EventGuard::LogAndContinue("[UI] Size change handler failed: ")};
    Event<> parentChanged_{EventGuard::LogAndContinue("[UI] Parent change handler failed: ")};
};

}  // namespace engine
