#pragma once
// A progress bar drawn by cropping, for templates that hold the mask "ProgressMask" (the bar's own object
// when so named, else a descendant) and the fill image "imgFill" inside it. The mask spans the value's
// share of its parent's rect from the left (or bottom) edge; the fill always has the parent's full size.
// Without either part the bar keeps its value and changes nothing on screen. Animation runs on unscaled
// time and stops when the bar is disabled.

#include <nlohmann/json.hpp>

#include "core/ui/FillAxis.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Image.h"

namespace quorbit {

class UI_MaskedProgressBar final : public halvicorn::UIBase {
public:
    using FillAxis = quorbit::FillAxis;

    // Jumps to clamp01(value), stopping a running tween.
    void Set(float value);
    // Animates from the shown value to clamp01(value) over duration seconds with the ease; a duration of 0 or
    // less, or a bar that is not active and enabled, shows the value at once.
    void SetSmooth(float value, float duration, engine::EaseCurve ease);
    // Stops the tween where it is.
    void KillTween();

    // The shown ratio, in [0, 1].
    float Value() const { return _value; }
    // The image of "imgFill", or nullptr.
    halvicorn::UI_Image* FillImage();

    // Fields: axis (0 Horizontal, 1 Vertical), value (the initial ratio).
    void SetFields(const nlohmann::json& fields);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // Finds the parts still missing.
    void Bind();
    // Shows clamp01(value) on the parts.
    void Apply(float value);

    FillAxis _axis = FillAxis::Horizontal;
    engine::Ref<engine::RectTransform> _mask;
    engine::Ref<engine::RectTransform> _fillRect;
    engine::Ref<halvicorn::UI_Image> _fill;
    engine::TweenHandle _tween;
    float _value = 0;
    engine::ScopedConnection<> _resized;
};

}  // namespace quorbit
