/*
 * Draws a progress bar by resizing a mask over a fill image found by name among the view's
 * objects. Set, the tween's steps, Awake and size changes all go through Apply, which binds what
 * is not yet found, stores the clamped value and lays out both rects.
 */
#include "core/ui/UI_MaskedProgressBar.h"

#include "core/scene/TransformFinder.h"
#include "core/ui/MaskedFillLayout.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {

namespace {
constexpr const char* MaskName = "ProgressMask";
constexpr const char* FillName = "imgFill";
}  // namespace

void UI_MaskedProgressBar::Set(float value) {
    KillTween();
    Apply(value);
}

void UI_MaskedProgressBar::SetSmooth(float value, float duration, engine::EaseCurve ease) {
    Bind();
    KillTween();
    value = engine::Mathf::Clamp01(value);
    // A disabled bar jumps to the value, in keeping with OnDisable, which ends a running tween.
    if (duration <= 0 || !IsActiveAndEnabled()) {
        Apply(value);
        return;
    }
    // Starts from the shown value; Apply clamps steps that an ease takes outside 0 to 1.
    _tween = engine::Tween::To([this] { return _value; }, [this](float step) { Apply(step); }, value, duration);
    _tween.SetEase(std::move(ease)).SetUpdate(true).SetLink(*this);
}

void UI_MaskedProgressBar::KillTween() {
    _tween.Kill();
    _tween = {};
}

halvicorn::UI_Image* UI_MaskedProgressBar::FillImage() {
    Bind();
    return _fill.Get();
}

void UI_MaskedProgressBar::Awake() {
    Bind();
    Apply(_value);
    // The fill's size is set explicitly, so it has to be laid out again when the bar is resized.
    if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>())
        _resized = engine::ScopedConnection<>(rect->DimensionsChanged(), [this] {
            if (IsActiveAndEnabled()) Apply(_value);
        });
}

void UI_MaskedProgressBar::OnDisable() { KillTween(); }

// Looks up only what is still unset, so it can be called repeatedly and before Awake.
void UI_MaskedProgressBar::Bind() {
    engine::GameObject& self = GetGameObject();
    if (!_mask) {
        const engine::GameObject* mask = self.Name() == MaskName ? &self : TransformFinder::TryChild(&self, MaskName);
        if (mask) _mask = mask->GetComponent<engine::RectTransform>();
    }
    if (!_fill) _fill = TransformFinder::TryComponent<halvicorn::UI_Image>(&self, FillName);
    if (!_fillRect && _fill) _fillRect = _fill->RectTransform();
}

void UI_MaskedProgressBar::Apply(float value) {
    Bind();
    _value = engine::Mathf::Clamp01(value);
    // The value is already stored, so it appears at the next Apply that finds both rects.
    if (!_mask || !_fillRect) return;
    // Measured on the mask's parent, because the mask itself shrinks with the value.
    const engine::RectTransform* parent = _mask->ParentRect();
    const engine::Vector2 fullSize = parent ? parent->GetRect().Size() : engine::Vector2{0, 0};
    masked_fill::SpanMask(*_mask, _axis, _value);
    masked_fill::PlaceAtCorner(*_fillRect, fullSize);
    if (engine::Image* image = _fill ? _fill->Image() : nullptr) masked_fill::DrawWhole(*image);
}

void UI_MaskedProgressBar::SetFields(const nlohmann::json& fields) {
    int axis = static_cast<int>(_axis);
    engine::ui_fields::Read(fields, "axis", axis);
    // Any number other than Vertical's is taken as Horizontal.
    _axis = axis == static_cast<int>(FillAxis::Vertical) ? FillAxis::Vertical : FillAxis::Horizontal;
    // Stored as read; Awake's Apply clamps it.
    engine::ui_fields::Read(fields, "value", _value);
}

ENGINE_REGISTER_COMPONENT(UI_MaskedProgressBar, "UI_MaskedProgressBar");

}  // namespace quorbit
