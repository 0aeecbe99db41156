#pragma once
// A vertical stack of equal items of a fixed aspect ratio (width / height), sized as if there were at least
// the reserved number of items and centred in the group: one or two items keep the size they would have
// with two.

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutGroup.h"

namespace quorbit {

class UI_BoundedVerticalAspectLayout final : public engine::LayoutGroup {
public:
    // The item size for the group's rect and the number of items, at least the reserved slots.
    void CalculateItemSize();
    float ItemWidth() const { return itemWidth_; }
    float ItemHeight() const { return itemHeight_; }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Fields: padding, childAlignment, aspectRatio (2.7014334), reservedSlots (2), spacing (0).
    void SetFields(const nlohmann::json& fields);

private:
    float StackHeight() const;

    float aspectRatio_ = 2.7014334f;
    int reservedSlots_ = 2;
    float spacing_ = 0;
    float itemWidth_ = 0;
    float itemHeight_ = 0;
};

}  // namespace quorbit
