#include "modes/weeklyboss/WeeklyBossIntroRoutine.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Time.h"
#include "engine/scene/Ref.h"
#include "field/combat/CellMaskCombatHitShape.h"
#include "modes/weeklyboss/WeeklyBossBattleRuntime.h"
#include "modes/weeklyboss/WeeklyBossIntroEasing.h"
#include "modes/weeklyboss/WeeklyBossIntroProfile.h"
#include "modes/weeklyboss/WeeklyBossVisualPresenter.h"

namespace quorbit::WeeklyBossIntroRoutine {

namespace {

namespace Easing = WeeklyBossIntroEasing;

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
    const float revealDuration = std::max(day.RevealDuration(), profile.CameraZoomDuration());
    float elapsed = 0;
    while (elapsed < revealDuration) {
        if (!scene.IsEntered()) co_return;
        elapsed += engine::Time::UnscaledDeltaTime();
        presenter.ApplyIntroPose(Easing::RevealPose(day, cellSize, elapsed));
        zoomTo(profile.CameraSizeAt(scene.CameraSizeBeforeZoom, scene.BattleCameraSize, elapsed));
        co_await engine::WaitFrame{};
    }
    for (elapsed = 0; elapsed < day.SettleDuration();) {
        if (!scene.IsEntered()) co_return;
        elapsed += engine::Time::UnscaledDeltaTime();
        presenter.ApplyIntroPose(Easing::SettlePose(day, elapsed));
        co_await engine::WaitFrame{};
    }
    for (elapsed = 0; elapsed < profile.HoldDuration();) {
        if (!scene.IsEntered()) co_return;
        elapsed += engine::Time::UnscaledDeltaTime();
        co_await engine::WaitFrame{};
    }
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
    WeeklyBossIntroDaySettings day = scene.Profile->For(scene.Battle->Day());
    WeeklyBossIntroProfile profile = *scene.Profile;
    return Run(std::move(scene), std::move(profile), std::move(day));
}

}  // namespace quorbit::WeeklyBossIntroRoutine
