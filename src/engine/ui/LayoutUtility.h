#pragma once
// Reads an object's layout sizes from its enabled layout elements: for each size, the value of the
// highest-priority element that gives one (the largest on a tie), else 0. The preferred size is
// never below the minimum.

#include "engine/ui/RectTransform.h"

namespace engine {

class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, RectTransform::Axis axis);
    static float GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis);
    static float GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis);
    // Whether a LayoutElement on the object takes it out of its parent's layout.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace engine
