#pragma once
// Base of the components that place their children: padding, the alignment of the children's
// block in the free space, and the sizes the group reports to its own parent's layout. The
// children laid out are the active ones with a rect transform that do not ignore layout; a
// placed child is anchored to the group's top left. A change of its settings or of its children
// (added, removed, reordered) marks it for the next UI pass.

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LayoutProtocol.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public LayoutComponent, public ILayoutElement, public ILayoutController {
public:
    RectOffset Padding() const { return padding_; }
    void SetPadding(RectOffset padding) { SetProperty(padding_, padding); }
    TextAnchor ChildAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { SetProperty(childAlignment_, alignment); }

    // Collects the children to lay out (CollectChildren); derived groups call it first.
    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totals_[0].min; }
    float PreferredWidth() const override { return totals_[0].preferred; }
    float FlexibleWidth() const override { return totals_[0].flexible; }
    float MinHeight() const override { return totals_[1].min; }
    float PreferredHeight() const override { return totals_[1].preferred; }
    float FlexibleHeight() const override { return totals_[1].flexible; }
    int LayoutPriority() const override { return 0; }

protected:
    using Axis = RectTransform::Axis;

    void OnTransformChildrenChanged() override { SetDirty(); }

    // The group's own rect.
    RectTransform& OwnRect() const { return RectTransform::Of(GetGameObject()); }
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren_; }
    // Lists the children to lay out again when the group's own layout or the set of its laid-out children
    // may have changed; whether it did.
    bool CollectChildren();
    // Reports the group's own sizes along the axis.
    void SetLayoutInputForAxis(float min, float preferred, float flexible, Axis axis);
    // 0 for the start (left, top), 0.5 for the centre, 1 for the end.
    float AlignmentOnAxis(Axis axis) const;
    // Where a block of the size (without padding) starts along the axis, by the alignment.
    float StartOffset(Axis axis, float requiredSpaceWithoutPadding) const;
    // The same in a group of the size along the axis.
    float StartOffset(Axis axis, float requiredSpaceWithoutPadding, float ownSize) const;
    // Places the child along the axis at the distance from the group's start edge (left or top); area is
    // the group's rect, read once for all its children.
    static void SetChildAlongAxis(RectTransform& child, const Rect& area, Axis axis, float position, float size) {
        child.Place(area, axis, position, size);
    }
    // Whether the group's own layout changed since it last placed its children, so it places every one.
    bool OwnLayoutChanged() const { return OwnRect().layoutChanged_; }
    // Calls visit on each child whose layout, or one below it, changed since the group last placed it; with
    // the group's own layout changed it may leave some out, as every child is placed then.
    template <typename Visit>
    void ForEachChangedChild(Visit visit) const {
        for (const Ref<RectTransform>& listed : OwnRect().flaggedChildren_)
            if (const RectTransform* child = listed.Get();
                child && (child->layoutChanged_ || child->layoutBelowChanged_))
                visit(*child);
    }
    // Reads the fields every group has: padding ([left, right, top, bottom]), childAlignment; marks
    // the group for the fields its derived type reads after it.
    void SetGroupFields(const nlohmann::json& fields);

private:
    // Whether a child changed since the last layout now joins or leaves the laid-out ones.
    bool ChildTakenInOrOut() const;

    struct Totals {
        float min = 0, preferred = 0, flexible = -1;
    };
    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    bool collected_ = false;
    Totals totals_[2];
};

}  // namespace engine
