/*
 * Moves the game icon in from below and later out through the top, each as a routine. The entrance
 * rises past the rest position, then settles back onto it; the exit leaves from wherever the icon
 * is and deactivates the overlay's object at the end. Both hand a small pose function to Timeline,
 * which calls it each frame on unscaled time, and both look the icon up again in every step, so an
 * icon that disappears midway only skips the drawing. They clear the shared gameIconRoutine_ when
 * they finish.
 */
#include "core/loading/UI_LoadingOverlay.h"

#include "core/ui/UI_UpwardFloat.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Ease.h"

namespace quorbit {
namespace {

constexpr float EnterTiltDegrees = -7;
constexpr float BrakeTiltDegrees = 2.5f;
constexpr float ExitTiltDegrees = 5;

engine::Quaternion Tilt(float degrees) { return engine::Quaternion::Euler(0, 0, degrees); }

// Routine: calls step with the share of the duration passed on real time, 0 in the calling frame and 1 in
// the frame that reaches the end.
template <typename Step>
engine::Routine Timeline(float duration, Step step) {
    // The step runs before the end check, so the final pose at 1 is delivered even when a frame
    // overshoots. With a duration of 0.3 and frames of 0.2 the shares are 0, 0.67 and 1. The step
    // is held by value because it must survive the waits.
    float elapsed = 0;
    while (true) {
        step(engine::Mathf::Clamp01(elapsed / duration));
        if (elapsed >= duration) co_return;
        co_await engine::WaitFrame{};
        elapsed += engine::Time::UnscaledDeltaTime();
    }
}

}  // namespace

void UI_LoadingOverlay::SetIconFloat(bool enabled) {
    if (UI_UpwardFloat* bob = gameIconFloat_.Get()) bob->SetEnabled(enabled);
}

void UI_LoadingOverlay::PlaceIconAtRest() {
    if (engine::RectTransform* icon = gameIcon_.Get()) {
        icon->SetAnchoredPosition(gameIconRestPosition_);
        icon->SetLocalRotation(gameIconRestRotation_);
    }
}

engine::Routine UI_LoadingOverlay::PlayGameIconEntrance() {
    // The float component is switched off first so that the timeline alone decides the icon's
    // position.
    SetIconFloat(false);
    const engine::Vector2 start = gameIconRestPosition_ + engine::Vector2{0, -GameIconEnterDistance};
    const engine::Vector2 overshoot = gameIconRestPosition_ + engine::Vector2{0, GameIconBrakeOvershoot};
    // The pose is set before the first phase because that phase blends from the tilt the icon
    // currently has.
    if (engine::RectTransform* icon = gameIcon_.Get()) {
        icon->SetAnchoredPosition(start);
        icon->SetLocalRotation(Tilt(EnterTiltDegrees));
    }
    co_await Timeline(GameIconEnterDuration, [this, start, overshoot](float t) {
        engine::RectTransform* icon = gameIcon_.Get();
        if (!icon) return;
        const float eased = engine::EaseValue(engine::Ease::OutCubic, t);
        icon->SetAnchoredPosition(start + (overshoot - start) * eased);
        icon->SetLocalRotation(engine::Quaternion::Slerp(icon->LocalRotation(), Tilt(BrakeTiltDegrees), eased));
    });
    // This phase starts at the overshoot point and brake tilt where the first one ended, so the
    // icon does not jump between them.
    co_await Timeline(GameIconBrakeDuration, [this, overshoot](float t) {
        engine::RectTransform* icon = gameIcon_.Get();
        if (!icon) return;
        const float eased = engine::EaseValue(engine::Ease::OutQuad, t);
        icon->SetAnchoredPosition(overshoot + (gameIconRestPosition_ - overshoot) * eased);
        icon->SetLocalRotation(engine::Quaternion::Slerp(Tilt(BrakeTiltDegrees), gameIconRestRotation_, eased));
    });
    PlaceIconAtRest();
    gameIconRoutine_ = {};
}

engine::Routine UI_LoadingOverlay::PlayGameIconExit() {
    SetIconFloat(false);
    engine::RectTransform* icon = gameIcon_.Get();
    // Taking the current pose lets an exit follow an unfinished entrance without a jump. The
    // target is measured from the rest position instead, so the icon ends at the same height
    // either way.
    const engine::Vector2 from = icon ? icon->AnchoredPosition() : gameIconRestPosition_;
    const engine::Quaternion fromRotation = icon ? icon->LocalRotation() : gameIconRestRotation_;
    const engine::Vector2 to = gameIconRestPosition_ + engine::Vector2{0, GameIconExitDistance};
    co_await Timeline(GameIconExitDuration, [this, from, fromRotation, to](float t) {
        engine::RectTransform* icon = gameIcon_.Get();
        if (!icon) return;
        const float eased = engine::EaseValue(engine::Ease::InCubic, t);
        icon->SetAnchoredPosition(from + (to - from) * eased);
        icon->SetLocalRotation(engine::Quaternion::Slerp(fromRotation, Tilt(ExitTiltDegrees), eased));
    });
    // The handle is cleared before the object is deactivated, so an inactive overlay does not keep
    // a finished routine.
    gameIconRoutine_ = {};
    GetGameObject().SetActive(false);
}

}  // namespace quorbit
