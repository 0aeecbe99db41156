#pragma once
// A rect that takes another's place in the layout, so the other can move under it.

#include <string>

#include "engine/ui/RectTransform.h"

namespace quorbit {

// A new object named name under the visual's parent at the visual's sibling index, with the visual's
// anchors, pivot, anchored position, size delta, local rotation and scale.
engine::RectTransform& CreateRectInPlaceOf(const engine::RectTransform& visual, std::string name);

}  // namespace quorbit
