#pragma once
// Children in a row or a column with spacing between them. Along the stacking axis each child
// gets between its minimum and preferred size as room allows, plus a share of any room left over
// by its flexible size; across it, it fills the group. A size the group does not control stays
// the child's own; forcing expansion makes every child at least flexible 1.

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

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalculateAlongAxis(Axis::Horizontal);
    }
    void CalculateLayoutInputVertical() override { CalculateAlongAxis(Axis::Vertical); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(Axis::Horizontal); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(Axis::Vertical); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

    void CalculateAlongAxis(Axis axis);
    void SetChildrenAlongAxis(Axis axis);

private:
    LayoutSizes SizesOf(const RectTransform& child, Axis axis) const;

    bool vertical_;
    float spacing_ = 0;
    bool controlSize_[2] = {true, true};
    bool forceExpand_[2] = {true, true};
};

}  // namespace engine
