/*
 * Lays out a mask and its fill so that a changing value crops the image instead of squeezing it,
 * as only the mask's size follows the value.
 */
#include "core/ui/MaskedFillLayout.h"

namespace quorbit::masked_fill {

void SpanMask(engine::RectTransform& mask, FillAxis axis, float value) {
    mask.SetAnchorMin({0, 0});
    // With zero offsets, 0.25 across a 400-wide parent gives a 100-wide mask.
    mask.SetAnchorMax(axis == FillAxis::Horizontal ? engine::Vector2{value, 1} : engine::Vector2{1, value});
    mask.SetPivot({0, 0});
    mask.SetOffsetMin({0, 0});
    mask.SetOffsetMax({0, 0});
}

void PlaceAtCorner(engine::RectTransform& rect, engine::Vector2 size) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta(size);
}

void DrawWhole(engine::Image& image) {
    image.SetType(engine::Image::Type::Sliced);
    image.SetFillAmount(1);
}

}  // namespace quorbit::masked_fill
