#pragma once
// Reads an object's layout sizes from its enabled layout elements: for each size, the value of the
// highest-priority element that gives one (the largest on a tie), else 0. The preferred size is
// never below the minimum.

#include "engine/ui/RectTransform.h"

namespace engine {

struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
    bool operator==(const LayoutSizes&) const = default;
};

class LayoutUtility {
public:
    // The three sizes along the axis, read in one pass over the object's components.
    static LayoutSizes GetSizes(const RectTransform& rect, RectTransform::Axis axis);
    static float GetMinSize(const RectTransform& rect, RectTransform::Axis axis) { return GetSizes(rect, axis).min; }
    static float GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis) {
        return GetSizes(rect, axis).preferred;
    }
    static float GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis) {
        return GetSizes(rect, axis).flexible;
    }
    // Whether a LayoutElement on the object takes it out of its parent's layout.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
