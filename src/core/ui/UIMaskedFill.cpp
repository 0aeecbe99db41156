/*
 * Shows part of an image by resizing the mask around it while the image keeps its full size.
 * Create finds or builds the nesting of root, mask and image, and the constructor lays the image
 * out and shows value 0. Set and the tween's steps both go through Show, which stores the value,
 * measures the root again and then resizes the mask. Handles are tested before use, since the
 * scene can destroy the objects before the fill.
 */
#include "core/ui/UIMaskedFill.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ui/MaskedFillLayout.h"
#include "core/ui/RectInPlace.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"

namespace quorbit {

namespace {

constexpr float SameValue = 0.0001f;
constexpr float MinimumDuration = 0.01f;
constexpr float MinimumSize = 0.01f;

engine::RectTransform* RectOf(const engine::GameObject* object) {
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

void ResetLocalPose(engine::RectTransform& rect) {
    rect.SetLocalScale({1, 1, 1});
    rect.SetLocalRotation(engine::Quaternion::Identity());
}

// Wraps the image: a root in the image's place in the layout, a stretched mask inside it, the image inside that.
void BuildAround(engine::GameObject& image, engine::RectTransform& imageRect, engine::RectTransform*& root,
                 engine::RectTransform*& mask) {
    // Measured before the image moves under the new mask, because a rect's size can depend on its
    // parent.
    const engine::Vector2 size = imageRect.GetRect().Size();
    root = &CreateRectInPlaceOf(imageRect, image.Name() + "_MaskRoot");
    engine::GameObject& rootObject = root->GetGameObject();

    engine::GameObject& maskObject = engine::GameObject::Create(image.Name() + "_Mask", &rootObject);
    mask = &engine::RectTransform::Of(maskObject);
    maskObject.AddComponent<engine::RectMask2D>();
    // Full span only to start with; the constructor's ApplyMask sets the real axis and value.
    masked_fill::SpanMask(*mask, FillAxis::Horizontal, 1);
    ResetLocalPose(*mask);

    image.SetParent(&maskObject, false);
    masked_fill::PlaceAtCorner(imageRect, size);
    ResetLocalPose(imageRect);
}

}  // namespace

std::unique_ptr<UIMaskedFill> UIMaskedFill::Create(halvicorn::UI_Image* image, FillAxis axis) {
    if (!image || !image->Image()) return nullptr;
    engine::GameObject& imageObject = image->GetGameObject();
    engine::RectTransform* imageRect = RectOf(&imageObject);
    engine::GameObject* parent = imageObject.Parent();
    if (!imageRect || !parent) return nullptr;
    // Brings pending layout up to date, since BuildAround and the constructor both read rect
    // sizes.
    engine::Canvas::ForceUpdateCanvases();

    engine::RectTransform* mask = RectOf(parent);
    engine::RectTransform* root = RectOf(parent->Parent());
    // An image "Bar" whose parent is "Bar_Mask" with a rect above it is already wrapped, so a
    // second Create does not nest it again.
    if (!mask || !root || parent->Name() != imageObject.Name() + "_Mask")
        BuildAround(imageObject, *imageRect, root, mask);
    return std::make_unique<UIMaskedFill>(*root, *mask, *imageRect, axis);
}

UIMaskedFill::UIMaskedFill(engine::RectTransform& root, engine::RectTransform& mask, engine::RectTransform& imageRect,
                           FillAxis axis)
    : _root(&root), _mask(&mask), _imageRect(&imageRect), _axis(axis) {
    RefreshFullSize();
    ConfigureImage();
    ApplyMask();
}

UIMaskedFill::~UIMaskedFill() { KillTween(); }

void UIMaskedFill::Set(float value) {
    KillTween();
    Show(engine::Mathf::Clamp01(value));
    _tweenTarget = _value;
}

void UIMaskedFill::SetSmooth(float value, float duration, engine::EaseCurve ease, bool independentUpdate) {
    value = engine::Mathf::Clamp01(value);
    // Compared with the shown value, not the target: asking for 0.5 while a tween towards 0.8
    // passes 0.5 stops it there.
    if (std::abs(_value - value) < SameValue) {
        Set(value);
        return;
    }
    duration = std::max(duration, MinimumDuration);
    if (_tween.IsActive()) {
        // The running tween goes on with its own duration and ease; the ones passed here are
        // dropped.
        if (std::abs(_tweenTarget - value) < SameValue) return;
        _tweenTarget = value;
        // Only the end value and duration change; the ease and time mode given when the tween was
        // made are not replaced.
        _tween.ChangeEndValue(value, duration);
        return;
    }
    _tweenTarget = value;
    _tween = engine::Tween::To([this] { return _value; },
                               [this](float step) { Show(engine::Mathf::Clamp01(step)); }, value, duration);
    _tween.SetEase(std::move(ease)).SetUpdate(independentUpdate);
    if (_root) _tween.SetLink(*_root);
}

void UIMaskedFill::KillTween() {
    _tween.Kill();
    _tween = {};
}

halvicorn::UI_Image* UIMaskedFill::Image() const {
    return _imageRect ? _imageRect->GetGameObject().GetComponent<halvicorn::UI_Image>() : nullptr;
}

void UIMaskedFill::Show(float value) {
    _value = value;
    RefreshFullSize();
    ApplyMask();
}

void UIMaskedFill::RefreshFullSize() {
    if (!_root || !_imageRect) return;
    const engine::Vector2 rootSize = _root->GetRect().Size();
    // A root collapsed on either axis is not taken: after 200 by 40, a reading of 200 by 0 keeps
    // 200 by 40.
    if (rootSize.x > MinimumSize && rootSize.y > MinimumSize) _fullSize = rootSize;
    if (_fullSize.x <= MinimumSize || _fullSize.y <= MinimumSize) _fullSize = _imageRect->GetRect().Size();
    masked_fill::PlaceAtCorner(*_imageRect, _fullSize);
}

void UIMaskedFill::ConfigureImage() {
    halvicorn::UI_Image* view = Image();
    engine::Image* image = view ? view->Image() : nullptr;
    if (!image) return;
    masked_fill::DrawWhole(*image);
    image->SetColor(engine::Color::White());
}

void UIMaskedFill::ApplyMask() {
    if (_mask) masked_fill::SpanMask(*_mask, _axis, _value);
}

}  // namespace quorbit
