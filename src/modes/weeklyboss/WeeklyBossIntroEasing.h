#pragma once
// The weekly boss intro's curves and the poses of its phases: the start pose, the reveal from there to
// the overshoot scale, and the settle from the overshoot to the fitted pose. Phase times are seconds of
// unscaled time since the phase began; each phase's progress is clamped to [0, 1].

#include "engine/math/Vector.h"
#include "modes/weeklyboss/WeeklyBossIntroDaySettings.h"
#include "modes/weeklyboss/WeeklyBossIntroPose.h"
#include "modes/weeklyboss/WeeklyBossIntroStyle.h"

namespace quorbit::WeeklyBossIntroEasing {

// Eased reveal progress of t: smooth step for WingDeploy, CrescentSweep and RingSpin; out-quart for
// SpearDrop, out-quint for HeavyDrop, out-cubic for Dive, CoreMaterialize and any other value.
float IntroEase(WeeklyBossIntroStyle style, float t);
// Fades in over the first 40 % of the reveal; CoreMaterialize and RingSpin flicker while doing so.
float IntroAlpha(WeeklyBossIntroStyle style, float t);

// Invisible, at the start scale, start offset (cells times cellSize) and start rotation.
WeeklyBossIntroPose StartPose(const WeeklyBossIntroDaySettings& settings, engine::Vector2 cellSize);
WeeklyBossIntroPose RevealPose(const WeeklyBossIntroDaySettings& settings, engine::Vector2 cellSize, float elapsed);
WeeklyBossIntroPose SettlePose(const WeeklyBossIntroDaySettings& settings, float elapsed);

}  // namespace quorbit::WeeklyBossIntroEasing
