/*
 * Adds a cosine-shaped vertical offset to a rest position captured on enable; each Update writes
 * an absolute position from _origin, so no error builds up.
 */
#include "core/ui/UI_UpwardFloat.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {

void UI_UpwardFloat::Awake() { TakeRest(); }

void UI_UpwardFloat::OnEnable() {
    TakeRest();
    _elapsed = 0;
    if (_rectTransform) _rectTransform->SetAnchoredPosition(_origin);
}

void UI_UpwardFloat::Update() {
    if (!_rectTransform || _duration <= 0) return;  // a zero period has no phase
    _elapsed = std::fmod(_elapsed + engine::Time::UnscaledDeltaTime(), _duration);
    // With height 18 and duration 3.2, elapsed 0.8 gives cosine 0 and offset 9; elapsed 1.6 gives
    // -1 and the full 18.
    const float offset = _height * (1 - std::cos(2 * engine::Mathf::kPi * _elapsed / _duration)) / 2;
    _rectTransform->SetAnchoredPosition(_origin + engine::Vector2{0, offset});
}

void UI_UpwardFloat::OnDisable() {
    // The next OnEnable takes the current position as rest, so stopping mid-rise without this
    // would shift the origin upward.
    if (_rectTransform) _rectTransform->SetAnchoredPosition(_origin);
}

void UI_UpwardFloat::TakeRest() {
    _rectTransform = GetGameObject().GetComponent<engine::RectTransform>();
    if (_rectTransform) _origin = _rectTransform->AnchoredPosition();
}

void UI_UpwardFloat::SetFields(const nlohmann::json& fields) {
    engine::ui_fields::Read(fields, "height", _height);
    engine::ui_fields::Read(fields, "duration", _duration);
}

ENGINE_REGISTER_COMPONENT(UI_UpwardFloat, "UI_UpwardFloat");

}  // namespace quorbit
