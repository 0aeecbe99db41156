#pragma once
// Sets the scale factor of the root canvas on its object: a constant factor, or one that scales
// the reference resolution to the screen, matching its width (0), its height (1) or a blend.

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

namespace engine {

class CanvasScaler final : public Component {
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };

    ScaleMode UiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode);
    // Canvas units of the screen the layout was made for.
    Vector2 ReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    // 0 matches the width, 1 the height; blended on a logarithmic scale in between.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // The factor used in constant pixel size mode.
    float ConstantScaleFactor() const { return constantScaleFactor_; }
    void SetConstantScaleFactor(float factor);

    // The factor for the current screen.
    float ComputeScaleFactor() const;
    // Gives the canvas on the object the computed factor; nothing without a canvas.
    void Apply();

    // Fields: uiScaleMode ("ConstantPixelSize" | "ScaleWithScreenSize"), referenceResolution,
    // matchWidthOrHeight, scaleFactor.
    void SetFields(const nlohmann::json& fields);

protected:
    void OnEnable() override { Apply(); }

private:
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    Vector2 referenceResolution_{800, 600};
    float match_ = 0;
    float constantScaleFactor_ = 1;
};

}  // namespace engine
