/*
 * Sizes equal items from the group's rect and stacks them around its middle. The two input passes
 * compute the item size and store it; the two placing passes only read it, so CalculateItemSize
 * must have run before them. Sizing counts the reserved slots, while StackHeight counts the real
 * children, which is why a short stack is centred instead of stretched.
 */
#include "ui/layout/UI_BoundedVerticalAspectLayout.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {

void UI_BoundedVerticalAspectLayout::CalculateItemSize() {
    const engine::Rect area = OwnRect().GetRect();
    // With 400 of height, a spacing of 20, one child and two reserved slots, each slot gets (400 -
    // 20) / 2 = 190. The width limit, available width / ratio, can lower that further. The floors
    // keep the divisors above zero and the size from going negative.
    const int slots = std::max(static_cast<int>(RectChildren().size()), reservedSlots_);
    const float ratio = std::max(aspectRatio_, 0.001f);
    const float byHeight =
        std::max(0.0f, std::max(0.0f, area.height - Padding().Vertical()) - spacing_ * std::max(slots - 1, 0)) /
        std::max(slots, 1);
    const float byWidth = std::max(0.0f, area.width - Padding().Horizontal()) / ratio;
    itemHeight_ = std::min(byHeight, byWidth);
    itemWidth_ = ratio * itemHeight_;
}

float UI_BoundedVerticalAspectLayout::StackHeight() const {
    const int children = static_cast<int>(RectChildren().size());
    return itemHeight_ * children + spacing_ * std::max(children - 1, 0);
}

void UI_BoundedVerticalAspectLayout::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalculateItemSize();
    // Reports padding alone, since the item width is itself derived from the rect.
    SetLayoutInputForAxis(Padding().Horizontal(), Padding().Horizontal(), -1, Axis::Horizontal);
}

void UI_BoundedVerticalAspectLayout::CalculateLayoutInputVertical() {
    CalculateItemSize();
    const float height = StackHeight() + Padding().Vertical();
    SetLayoutInputForAxis(height, height, -1, Axis::Vertical);
}

void UI_BoundedVerticalAspectLayout::SetLayoutHorizontal() {
    const engine::Rect area = OwnRect().GetRect();
    const float x = Padding().left + std::max(0.0f, area.width - Padding().Horizontal() - itemWidth_) / 2;
    for (engine::RectTransform* child : RectChildren())
        SetChildAlongAxis(*child, area, Axis::Horizontal, x, itemWidth_);
}

void UI_BoundedVerticalAspectLayout::SetLayoutVertical() {
    const engine::Rect area = OwnRect().GetRect();
    const float top =
        Padding().top + std::max(0.0f, std::max(0.0f, area.height - Padding().Vertical()) - StackHeight()) / 2;
    // Half the unused height goes above the stack: one item of 190 in 400 starts at 105, plus the
    // top padding.
    float y = top;
    for (engine::RectTransform* child : RectChildren()) {
        SetChildAlongAxis(*child, area, Axis::Vertical, y, itemHeight_);
        y += itemHeight_ + spacing_;
    }
}

void UI_BoundedVerticalAspectLayout::SetFields(const nlohmann::json& fields) {
    SetGroupFields(fields);
    engine::ui_fields::Read(fields, "aspectRatio", aspectRatio_);
    engine::ui_fields::Read(fields, "reservedSlots", reservedSlots_);
    engine::ui_fields::Read(fields, "spacing", spacing_);
}

ENGINE_REGISTER_COMPONENT(UI_BoundedVerticalAspectLayout, "UI_BoundedVerticalAspectLayout");

}  // namespace quorbit
