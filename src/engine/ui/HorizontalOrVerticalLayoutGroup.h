#pragma once
// Children in a row or a column with spacing between them. Along the stacking axis each child
// gets between its minimum and preferred size as room allows, plus a share of any room left over
// by its flexible size; across it, it fills the group. A size the group does not control stays
// the child's own; forcing expansion makes every child at least flexible 1.

#include <algorithm>
#include <cstddef>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return spacing_; }
    void SetSpacing(float spacing) { SetProperty(spacing_, spacing); }
    bool ChildControlWidth() const { return controlSize_[0]; }
    void SetChildControlWidth(bool value) { SetProperty(controlSize_[0], value); }
    bool ChildControlHeight() const { return controlSize_[1]; }
    void SetChildControlHeight(bool value) { SetProperty(controlSize_[1], value); }
    bool ChildForceExpandWidth() const { return forceExpand_[0]; }
    void SetChildForceExpandWidth(bool value) { SetProperty(forceExpand_[0], value); }
    bool ChildForceExpandHeight() const { return forceExpand_[1]; }
    void SetChildForceExpandHeight(bool value) { SetProperty(forceExpand_[1], value); }

    // Fields: padding, childAlignment, spacing, childControlWidth, childControlHeight,
    // childForceExpandWidth, childForceExpandHeight.
    void SetFields(const nlohmann::json& fields);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalculateAlongAxis(Axis::Vertical); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(Axis::Horizontal); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(Axis::Vertical); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

    void CalculateAlongAxis(Axis axis);
    void SetChildrenAlongAxis(Axis axis);

private:
    // What the group last read and set for one child, per axis: a layout reads again the sizes of the
    // children whose layout changed and places again from the first child whose sizes or place change.
    struct Kept {
        const RectTransform* child = nullptr;
        LayoutSizes sizes[2];
        float position[2] = {0, 0};
        float size[2] = {0, 0};
        LayoutSizes totalsAfter;  // along the stacking axis: the group's running totals up to it
        float next = 0;           // along the stacking axis: where the room of the child after it starts
        bool read[2] = {false, false};
        bool placed[2] = {false, false};
        bool changed = false;  // its layout, or one below it, changed since the group last placed it
    };
    // How the room along the stacking axis was shared out: while it stays the same, the children before the
    // first changed one keep their room.
    struct Sharing {
        float start = 0, minToPreferred = 0, flexibleMultiplier = 0;
        bool operator==(const Sharing&) const = default;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    // Marks the kept children whose layout changed, found in the list of changed children the group's
    // rect keeps, so a pass over every child reads no child's flags.
    void MarkChanged();
    LayoutSizes SizesOf(const RectTransform& child, Axis axis) const;
    // Reads again the sizes of the children listed anew or changed (of every child when everyChild);
    // whether the group's totals along the axis may have changed.
    bool ReadSizes(Axis axis, bool everyChild);
    // The first child listed anew or changed: the ones before it keep their sizes, totals and room.
    std::size_t FirstUnsettled() const { return std::min({relistedFrom_, firstMarked_, kept_.size()}); }
    // Calls visit with the index of each child listed anew or changed, or of every child when everyChild.
    template <typename Visit>
    void ForEachUnsettled(bool everyChild, Visit visit) const;
    // Sets the child at the index along the axis in the group's rect unless it already sits there with that size.
    void Place(const Rect& area, std::size_t index, Axis axis, float position, float size, bool everyChild);

    bool vertical_;
    float spacing_ = 0;
    bool controlSize_[2] = {true, true};
    bool forceExpand_[2] = {true, true};
    std::vector<Kept> kept_;           // by child, as RectChildren()
    std::vector<std::size_t> marked_;  // the kept children MarkChanged marked
    std::size_t firstMarked_ = kNone;
    std::size_t relistedFrom_ = kNone;  // the first child listed anew since the group last placed them all
    Sharing sharing_;
    bool shared_ = false;  // sharing_ holds the last placement's
};

}  // namespace engine
