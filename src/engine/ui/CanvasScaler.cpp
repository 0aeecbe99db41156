/*
 * Works out a scale factor from the settings and the screen and hands it to the canvas on the same
 * object. Setters apply their change at once, and the canvas also calls Apply when it fits itself
 * to the screen, which is how a resize gets here.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/JsonFields.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    mode_ = mode;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    Apply();
}

void CanvasScaler::SetConstantScaleFactor(float factor) {
    constantScaleFactor_ = factor;
    Apply();
}

float CanvasScaler::ComputeScaleFactor() const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScaleFactor_;
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    // The logarithms and divisions below need positive sizes.
    if (width <= 0 || height <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1;
    const float logWidth = std::log2(width / referenceResolution_.x);
    const float logHeight = std::log2(height / referenceResolution_.y);
    // Blending logarithms makes opposite ratios cancel: a width ratio of 2 and a height ratio of
    // 0.5 at match 0.5 average 1 and -1 to 0, so the factor is 1, not 1.25.
    return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

void CanvasScaler::Apply() {
    if (auto* canvas = GetGameObject().GetComponent<Canvas>()) canvas->SetScaleFactor(ComputeScaleFactor());
}

void CanvasScaler::SetFields(const nlohmann::json& fields) {
    std::string mode;
    ui_fields::Read(fields, "uiScaleMode", mode);
    if (mode == "ConstantPixelSize") mode_ = ScaleMode::ConstantPixelSize;
    if (mode == "ScaleWithScreenSize") mode_ = ScaleMode::ScaleWithScreenSize;
    ui_fields::Read(fields, "referenceResolution", referenceResolution_);
    ui_fields::Read(fields, "matchWidthOrHeight", match_);
    match_ = std::clamp(match_, 0.0f, 1.0f);
    ui_fields::Read(fields, "scaleFactor", constantScaleFactor_);
    Apply();
}

ENGINE_REGISTER_COMPONENT(CanvasScaler, "CanvasScaler");

}  // namespace engine
