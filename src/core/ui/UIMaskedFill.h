#pragma once
// Turns any image into a fill drawn by cropping: the image keeps the full size of its root rect and a
// rectangular mask around it grows from the left (or the bottom) edge to the value. Create builds the
// mask objects around the image ("<image>_MaskRoot" taking the image's place, "<image>_Mask" inside it),
// or reuses them when the image already sits in its "<image>_Mask" under a rect. The built objects stay in
// the scene; the fill's tween dies with the fill or with its root.

#include <memory>

#include "core/ui/FillAxis.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Image.h"

namespace quorbit {

class UIMaskedFill {
public:
    using FillAxis = quorbit::FillAxis;

    // A fill at value 0 around the image; none without an image, its toolkit image, its rect or a parent.
    static std::unique_ptr<UIMaskedFill> Create(halvicorn::UI_Image* image, FillAxis axis);

    UIMaskedFill(engine::RectTransform& root, engine::RectTransform& mask, engine::RectTransform& imageRect,
                 FillAxis axis);
    ~UIMaskedFill();
    UIMaskedFill(const UIMaskedFill&) = delete;
    UIMaskedFill& operator=(const UIMaskedFill&) = delete;

    // Jumps to clamp01(value), stopping a running tween.
    void Set(float value);
    // Animates to clamp01(value) over duration seconds (at least 0.01) with the ease, on unscaled time when
    // independentUpdate. A value within 0.0001 of the shown one jumps; one within 0.0001 of the running
    // tween's target changes nothing; another target redirects the running tween from the shown value.
    void SetSmooth(float value, float duration, engine::EaseCurve ease, bool independentUpdate);
    // Stops the tween where it is.
    void KillTween();

    halvicorn::UI_Image* Image() const;
    // The shown ratio, in [0, 1].
    float Value() const { return _value; }

private:
    // The root's size once it has one (else the last one known, else the image's), spread under the image.
    void RefreshFullSize();
    void ConfigureImage();
    void ApplyMask();
    // Shows the value: full size, then mask.
    void Show(float value);

    engine::Ref<engine::RectTransform> _root;
    engine::Ref<engine::RectTransform> _mask;
    engine::Ref<engine::RectTransform> _imageRect;
    FillAxis _axis;
    engine::Vector2 _fullSize;
    engine::TweenHandle _tween;
    float _tweenTarget = -1;
    float _value = 0;
};

}  // namespace quorbit
