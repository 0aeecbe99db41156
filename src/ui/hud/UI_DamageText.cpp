/*
 * Turns a hit into a short-lived number whose look depends on how hard it struck. Play picks a
 * style, rolls the random variation once and stores the result as start point, drift and base
 * scale. Update then advances the clock and hands the elapsed share of the life to Apply, which
 * derives the pose from those stored values, so no error builds up between frames. _playing gates
 * Update; both pool hooks and the end of the life clear it.
 */
#include "ui/hud/UI_DamageText.h"

#include <cmath>
#include <string>

#include "core/numbers/HudNumberFormatter.h"
#include "core/scene/TransformFinder.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

using Style = UI_DamageText::DamageTextStyle;

constexpr Style CriticalStyle{{1, 0.22f, 0.08f, 1}, 1.62f, "", 0.86f, 96, 10, 34, 58, 24, true};
constexpr Style FinisherStyle{{1, 0.82f, 0.12f, 1}, 1.42f, "", 0.78f, 88, 4, 32, 56, 22, false};
constexpr Style HeavyStyle{{1, 0.56f, 0.08f, 1}, 1.28f, "", 0.74f, 80, 2, 30, 52, 20, false};
constexpr Style StrongNormalStyle{
    {1, 0.92f, 0.24f, 1}, 1.12f, "", UI_DamageText::Lifetime, UI_DamageText::RiseDistance, 0, 28, 48, 18, false};
constexpr Style NormalStyle{
    {1, 0.98f, 0.62f, 1}, 0.94f, "", UI_DamageText::Lifetime, UI_DamageText::RiseDistance, 0, 28, 48, 18, false};

// Shares of the target's maximum hit points: with 1000 of them, an automatic hit of 180 is Heavy,
// one of 60 to 179 the brighter Normal, and one of 59 the plain Normal.
constexpr float HeavyShare = 0.18f;
constexpr float StrongNormalShare = 0.06f;
// Sideways spread of the start, either way (layer units).
constexpr float StartJitterX = 18;
// The pop from 1.28 settles at 1 by this share of the life; the fade takes the life's last 32 %.
constexpr float PopEnd = 0.16f;
constexpr float FadeStart = 0.68f;

}  // namespace

void UI_DamageText::Play(const BigNumber& amount, const TargetModel* target, engine::Vector2 anchoredPosition,
                         DamageTextKind kind) {
    Initialize();
    const Style style = StyleFor(amount, target, kind);
    engine::Random& random = engine::Random::Shared();
    _baseColor = style.Color;
    const float r = random.Range(0.92f, 1.08f);
    _lifetime = style.Lifetime;
    _wobble = style.Wobble;
    _elapsed = 0;
    _playing = true;
    _baseScale = style.StartScale * r;
    const float jx = random.Range(-StartJitterX, StartJitterX);
    const float jy = random.Range(style.StartYOffsetMin, style.StartYOffsetMax);
    _start = anchoredPosition + engine::Vector2{jx, jy};
    const float dx = random.Range(-style.SideDrift, style.SideDrift);
    // The full displacement at the end of the life, not a speed; Apply scales it by the eased
    // progress.
    _drift = {dx, style.RiseDistance};
    if (_text) {
        _text->SetText(std::string(style.Prefix) + HudNumberFormatter::Compact(amount));
        _text->SetColor(_baseColor);
    }
    if (_icon) _icon->GetGameObject().SetActive(style.ShowCriticalIcon);
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
    // Places the number at once; a reused copy would otherwise keep its last pose until the next
    // Update.
    Apply(0);
}

void UI_DamageText::HideForPool() {
    Initialize();
    _playing = false;
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    if (_icon) _icon->GetGameObject().SetActive(false);
}

void UI_DamageText::OnInitialize() {
    engine::GameObject& object = GetGameObject();
    _text = TransformFinder::Component<halvicorn::UI_Text>(&object, "txtDamage", "UI_DamageText");
    _icon = TransformFinder::Component<halvicorn::UI_Image>(&object, "imgCrit", "UI_DamageText");
    _canvasGroup = object.GetComponent<engine::CanvasGroup>();
    _targetRect = object.GetComponent<engine::RectTransform>();
}

void UI_DamageText::Update() {
    if (!_playing) return;
    _elapsed += engine::Time::UnscaledDeltaTime();
    const float t = engine::Mathf::Clamp01(_elapsed / _lifetime);
    // The last frame gives the number back as it stood: the end pose would only flash before it goes.
    if (t >= 1) {
        Release();
        return;
    }
    Apply(t);
}

void UI_DamageText::OnRelease() {
    _playing = false;
    HideForPool();
}

DamageTextKind UI_DamageText::ResolveKind(const BigNumber& amount, const TargetModel* target, DamageTextKind kind) {
    if (kind != DamageTextKind::Auto) return kind;
    // A null target must be ruled out before it is asked anything. A broken one then counts as
    // Finisher however small the hit.
    if (!target) return DamageTextKind::Normal;
    if (target->IsBroken()) return DamageTextKind::Finisher;
    return amount.Ratio01(target->MaxHp()) >= HeavyShare ? DamageTextKind::Heavy : DamageTextKind::Normal;
}

UI_DamageText::DamageTextStyle UI_DamageText::StyleFor(const BigNumber& amount, const TargetModel* target,
                                                       DamageTextKind kind) {
    switch (ResolveKind(amount, target, kind)) {
        case DamageTextKind::Critical: return CriticalStyle;
        case DamageTextKind::Finisher: return FinisherStyle;
        case DamageTextKind::Heavy: return HeavyStyle;
        default:
            // An explicit Normal gets here too, so it is also split by share; without a target it
            // takes the plain style.
            return target && amount.Ratio01(target->MaxHp()) >= StrongNormalShare ? StrongNormalStyle : NormalStyle;
    }
}

void UI_DamageText::Apply(float t) {
    if (!_targetRect) return;
    // Eases out: halfway through the life 0.75 of the drift is done, so a Normal number has risen
    // 54 of its 72 units.
    const float rise = 1 - (1 - t) * (1 - t);
    // Four full waves over the life, their height dying away linearly, so the shake is zero at
    // both ends. A critical with wobble 10 is about 9.4 units off at t = 1/16.
    const float shake = _wobble > 0 ? (1 - t) * std::sin(8 * engine::Mathf::kPi * t) * _wobble : 0;
    _targetRect->SetAnchoredPosition(_start + _drift * rise + engine::Vector2{shake, 0});
    const float pop = t < PopEnd ? 1.28f - 0.28f * engine::Mathf::Clamp01(t / PopEnd) : 1;
    // Shrinks throughout, on top of the pop: together they start at 1.28 * 1.04, about 1.33 times
    // the base scale, and end at 0.82.
    const float shrink = 1.04f - 0.22f * engine::Mathf::Clamp01(t);
    const float scale = _baseScale * pop * shrink;
    _targetRect->SetLocalScale({scale, scale, scale});
    // Full until 0.68, then linear to zero: at t = 0.84 the alpha is 0.16 / 0.32 = 0.5.
    if (_canvasGroup) _canvasGroup->SetAlpha(t < FadeStart ? 1 : engine::Mathf::Clamp01((1 - t) / (1 - FadeStart)));
}

void UI_DamageText::Release() {
    _playing = false;
    if (UIManager* ui = ServiceRootUI::Current())
        ui->Release(&GetGameObject());
    else
        GetGameObject().SetActive(false);
}

ENGINE_REGISTER_COMPONENT(UI_DamageText, "UI_DamageText");

}  // namespace quorbit
