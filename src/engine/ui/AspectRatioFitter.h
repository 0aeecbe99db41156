#pragma once
// Keeps its own rect at an aspect ratio (width / height): one side follows the other, or the rect
// fits inside or covers its parent, centred by its anchors.

#include <nlohmann/json.hpp>

#include "engine/ui/LayoutComponent.h"
#include "engine/ui/LayoutProtocol.h"

namespace engine {

class AspectRatioFitter final : public LayoutComponent, public ILayoutSelfController {
public:
    enum class AspectMode {
        None = 0,
        WidthControlsHeight = 1,
        HeightControlsWidth = 2,
        FitInParent = 3,
        EnvelopeParent = 4
    };

    AspectMode GetAspectMode() const { return mode_; }
    void SetAspectMode(AspectMode mode) { SetProperty(mode_, mode); }
    float AspectRatio() const { return aspectRatio_; }
    // Not below 0.001.
    void SetAspectRatio(float ratio);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    // Fields: aspectMode ("None" | "WidthControlsHeight" | "HeightControlsWidth" | "FitInParent" |
    // "EnvelopeParent"), aspectRatio.
    void SetFields(const nlohmann::json& fields);

private:
    void Fit();

    AspectMode mode_ = AspectMode::None;
    float aspectRatio_ = 1;
};

}  // namespace engine
