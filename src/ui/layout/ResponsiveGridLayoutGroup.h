#pragma once
// A grid whose cell size, spacing and padding scale from a reference resolution and shrink further so a
// reference grid of columns x rows fits the available rectangle (it never grows past the reference). Its
// preferred height is as many rows as its active children fill.

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "engine/ui/GridLayoutGroup.h"

namespace quorbit {

class ResponsiveGridLayoutGroup final : public engine::GridLayoutGroup {
public:
    // Sets the constraint, cell size, spacing and padding from the reference values; at the start of
    // every pass.
    void ApplyResponsiveValues();
    // The screen size, else the nearest canvas's size, else the reference resolution.
    engine::Vector2 CurrentResolution() const;
    // The scale (at most 1) at which the reference grid fits the available rectangle.
    float FitScale() const;
    float PreferredGridHeight() const;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Fields: the grid's own, then referenceResolution ([1080, 1920]), scaleCellSize, scaleSpacing,
    // scalePadding, uniformScale, fitWithinRect, fitHeight (each true), fitColumns (4), fitRows (3),
    // referenceCellSize ([218, 154]), referenceSpacing ([35, 30]), referencePadding ([left, right, top,
    // bottom], zeros).
    void SetFields(const nlohmann::json& fields);

protected:
    void OnEnable() override;

private:
    // Its own rect's size when a side is positive, else the nearest ancestor's, else (0, 0).
    engine::Vector2 AvailableSize() const;

    engine::Vector2 referenceResolution_{1080, 1920};
    bool scaleCellSize_ = true;
    bool scaleSpacing_ = true;
    bool scalePadding_ = true;
    bool uniformScale_ = true;
    bool fitWithinRect_ = true;
    bool fitHeight_ = true;
    int fitColumns_ = 4;
    int fitRows_ = 3;
    engine::Vector2 referenceCellSize_{218, 154};
    engine::Vector2 referenceSpacing_{35, 30};
    engine::RectOffset referencePadding_;
};

}  // namespace quorbit
