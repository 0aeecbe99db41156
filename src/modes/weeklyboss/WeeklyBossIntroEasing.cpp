/*
 * Computes the boss's intro pose from the day's settings and the time since the phase began. The
 * functions keep no state, so a pose can be asked for at any time and in any order. The phases
 * join without a jump: the reveal begins at the start pose and ends at the overshoot scale and
 * spin angle from which the settle sets out.
 */
#include "modes/weeklyboss/WeeklyBossIntroEasing.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"

namespace quorbit::WeeklyBossIntroEasing {

using engine::Vector2;
using engine::Mathf::Clamp01;

namespace {

// Full opacity is reached at t = 1 / 2.5 = 0.4.
constexpr float FadeInSpeed = 2.5f;
constexpr float FlickerDepth = 0.18f;
constexpr float FlickerWaves = 8 * engine::Mathf::kPi;

Vector2 StartOffset(const WeeklyBossIntroDaySettings& settings, Vector2 cellSize) {
    return Vector2::Scale(cellSize, settings.StartOffsetCells());
}

}  // namespace

float IntroEase(WeeklyBossIntroStyle style, float t) {
    t = Clamp01(t);
    switch (style) {
        case WeeklyBossIntroStyle::WingDeploy:
        case WeeklyBossIntroStyle::CrescentSweep:
        case WeeklyBossIntroStyle::RingSpin:
            return engine::Mathf::SmoothStep01(t);
        case WeeklyBossIntroStyle::SpearDrop:
            return engine::EaseValue(engine::Ease::OutQuart, t);
        case WeeklyBossIntroStyle::HeavyDrop:
            return engine::EaseValue(engine::Ease::OutQuint, t);
        default:
            return engine::EaseValue(engine::Ease::OutCubic, t);
    }
}

float IntroAlpha(WeeklyBossIntroStyle style, float t) {
    const float alpha = Clamp01(FadeInSpeed * t);
    if (style != WeeklyBossIntroStyle::CoreMaterialize && style != WeeklyBossIntroStyle::RingSpin) return alpha;
    // The sine dips eight times over the reveal, each dip shallower as 1 - t shrinks. At t = 9/16
    // the fade is complete, yet alpha is 1 - 0.18 × 0.4375, about 0.92; at t = 1 it is exactly 1.
    return Clamp01(alpha * (1 - FlickerDepth * (1 - t) * std::fabs(std::sin(FlickerWaves * t))));
}

WeeklyBossIntroPose StartPose(const WeeklyBossIntroDaySettings& settings, Vector2 cellSize) {
    return {0, settings.StartScale(), StartOffset(settings, cellSize), settings.StartRotation()};
}

WeeklyBossIntroPose RevealPose(const WeeklyBossIntroDaySettings& settings, Vector2 cellSize, float elapsed) {
    const float t = Clamp01(elapsed / settings.RevealDuration());
    const float e = IntroEase(settings.Style(), t);
    const Vector2 start = settings.StartScale();
    return {IntroAlpha(settings.Style(), t), start + (settings.OvershootScale() - start) * e,
            StartOffset(settings, cellSize) * (1 - e),
            settings.StartRotation() + (settings.IntroSpinDegrees() - settings.StartRotation()) * e};
}

WeeklyBossIntroPose SettlePose(const WeeklyBossIntroDaySettings& settings, float elapsed) {
    const float s = engine::Mathf::SmoothStep01(elapsed / settings.SettleDuration());
    const Vector2 overshoot = settings.OvershootScale();
    return {1, overshoot + (Vector2{1, 1} - overshoot) * s, {}, settings.IntroSpinDegrees() * (1 - s)};
}

}  // namespace quorbit::WeeklyBossIntroEasing
