/*
 * Plays the weekly boss intro as nested coroutines. Play checks the scene and copies its settings
 * before any frame runs, then hands both to Run, which poses the boss, drives three timed phases
 * through Phase and finally starts the battle. Phase ends the same way whether its time is up or
 * the arena was left, so Run asks again before it begins combat.
 */
#include "modes/weeklyboss/WeeklyBossIntroRoutine.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/Ref.h"
#include "modes/weeklyboss/WeeklyBossBattleRuntime.h"
#include "modes/weeklyboss/WeeklyBossIntroEasing.h"
#include "modes/weeklyboss/WeeklyBossIntroProfile.h"
#include "modes/weeklyboss/WeeklyBossVisualPresenter.h"
#include "world/combat/CellMaskCombatHitShape.h"

namespace quorbit::WeeklyBossIntroRoutine {

namespace {

namespace Easing = WeeklyBossIntroEasing;

// Frames while the arena is entered and less than `duration` unscaled seconds have passed; each frame hands
// the seconds passed so far, this frame's included, to `apply`.
engine::Routine Phase(const std::function<bool()>& entered, float duration, std::function<void(float)> apply) {
    // The last step may pass the duration: 0.45 s in frames of 0.2 s applies 0.2, 0.4 and 0.6.
    for (float elapsed = 0; elapsed < duration && entered();) {
        elapsed += engine::Time::UnscaledDeltaTime();
        apply(elapsed);
        co_await engine::WaitFrame{};
    }
}

// The profile and the day's entry are copies, so the routine holds nothing of the asset.
engine::Routine Run(WeeklyBossIntroScene scene, WeeklyBossIntroProfile profile, WeeklyBossIntroDaySettings day) {
    const engine::Ref<engine::Camera> camera = scene.Camera;
    WeeklyBossVisualPresenter& presenter = *scene.Presenter;
    WeeklyBossBattleRuntime& battle = *scene.Battle;
    const auto zoomTo = [&](float size) {
        if (camera) camera->orthographicSize = size;
        scene.SynchronizeBackdrop();
    };

    const engine::Vector2 cellSize = battle.HitShape().CellSize();
    presenter.ApplyIntroPose(Easing::StartPose(day, cellSize));
    // The shorter of the two keeps getting seconds beyond its own end until the longer one
    // finishes.
    co_await Phase(scene.IsEntered, std::max(day.RevealDuration(), profile.CameraZoomDuration()), [&](float elapsed) {
        presenter.ApplyIntroPose(Easing::RevealPose(day, cellSize, elapsed));
        zoomTo(profile.CameraSizeAt(scene.CameraSizeBeforeZoom, scene.BattleCameraSize, elapsed));
    });
    co_await Phase(scene.IsEntered, day.SettleDuration(),
                   [&](float elapsed) { presenter.ApplyIntroPose(Easing::SettlePose(day, elapsed)); });
    co_await Phase(scene.IsEntered, profile.HoldDuration(), [](float) {});
    // Leaving the arena cuts every phase short but still lands here, so without this check the
    // battle would begin.
    if (!scene.IsEntered()) co_return;

    zoomTo(scene.BattleCameraSize);
    presenter.CompleteIntro();
    battle.Begin();
    scene.CombatStarted();
}

}  // namespace

engine::Routine Play(WeeklyBossIntroScene scene) {
    if (scene.Profile == nullptr) throw std::logic_error("[WeeklyBoss] Intro profile is not assigned.");
    if (scene.Camera == nullptr || scene.Presenter == nullptr || scene.Battle == nullptr) return {};
    // Play is no coroutine itself, so a missing day throws to its caller at once.
    WeeklyBossIntroDaySettings day = scene.Profile->For(scene.Battle->Day());
    WeeklyBossIntroProfile profile = *scene.Profile;
    return Run(std::move(scene), std::move(profile), std::move(day));
}

}  // namespace quorbit::WeeklyBossIntroRoutine
