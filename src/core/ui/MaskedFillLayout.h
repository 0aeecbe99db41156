#pragma once
// The layout that masked fills share: a mask spanning the value's share of its parent from the lower-left
// corner, and a fill image kept at the full size from that corner, drawn whole.

#include "core/ui/FillAxis.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace quorbit::masked_fill {

// Anchors (0, 0) to (value, 1) for Horizontal or (1, value) for Vertical, pivot (0, 0), no offsets.
void SpanMask(engine::RectTransform& mask, FillAxis axis, float value);
// Anchored at the parent's lower-left corner with that pivot, at the size.
void PlaceAtCorner(engine::RectTransform& rect, engine::Vector2 size);
// Sliced, with fill amount 1: the mask crops it, never the image itself.
void DrawWhole(engine::Image& image);

}  // namespace quorbit::masked_fill
