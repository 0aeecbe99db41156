/*
 * Plays a boss's entrance as one coroutine spread over many frames: the camera pulls out, the
 * boss's view falls to its landing point and squashes, and the camera then moves to the combat
 * framing. The timed steps share AnimateBossStep, which takes a per-frame function and a closing
 * one. Field and player can change between frames, so the generation given at the start is checked
 * again before each step. The entrance moves only the view; the model's position is set in
 * FinishBossIntro, which also hands over to combat. An entrance broken off is undone by
 * CancelBossContentIntro and RestoreBossContentCamera.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "actors/PlayerModel.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "presentation/TargetView.h"
#include "stage/ContentCameraZoom.h"
#include "stage/StageField.h"
#include "stage/StageGameplayBand.h"
#include "stage/boss/BossContent.h"
#include "world/combat/CombatViewportScale.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

using engine::Vector2;
using engine::Vector3;

}  // namespace

// The player check is what lets callers dereference Player() right after a true result.
bool BossContent::IsBossIntroGenerationValid(int generation) const {
    return field_.Generation() == generation && field_.Type == ContentType::Boss && Player() != nullptr;
}

engine::Routine BossContent::PlayBossContentIntro(int generation) {
    TargetModel* boss = nullptr;
    TargetView* view = nullptr;
    engine::Camera* camera = OrthographicCamera();
    if (!TryGetBossContentView(boss, view) || !camera) co_return;
    // The intro runs across frames: the boss and its view are held weakly from here on.
    const std::weak_ptr<TargetModel> bossHandle = boss->weak_from_this();
    const engine::Ref<TargetView> viewHandle = view;
    const engine::Ref<engine::Camera> cameraHandle = camera;
    TargetFieldCore& targets = field_.AirShooterTargets();

    // From here on an early return leaves this flag set and the boss unselectable;
    // CancelBossContentIntro takes both back.
    field_.SetBossContentIntroActive(true);
    targets.SetSelectable(boss, false);
    field_.ClearTargetSelectorCache();
    // Recorded before the first zoom, because RestoreBossContentCamera gives this size back and
    // the zoom scales multiply it. With a CameraSize of 10 and a camera at 8 the base is 10.
    cameraBaseSize_ = std::max(StageFieldTuning::CameraSize(), camera->orthographicSize);
    cameraApplied_ = true;
    const Vector3 landing = boss->Position();

    if (!IsBossIntroGenerationValid(generation)) co_return;
    const float ratio = std::clamp(StageFieldTuning::BossIntroCameraFocusRatio(), 0.0f, 1.0f);
    const float zoomedSize = cameraBaseSize_ * StageFieldTuning::BossIntroZoomOutScale();
    const Vector3 player = Player()->Position;
    const Vector3 aim = boss->AimPosition();
    const Vector3 cameraFrom = camera->GetTransform().Position();
    // A ratio of 0 centres the view on the player, 1 on the boss's aim point: with the player at x
    // 0, the aim at x 4 and a ratio of 0.5 the centre is x 2.
    const Vector3 introCentre{player.x + (aim.x - player.x) * ratio, player.y + (aim.y - player.y) * ratio,
                              cameraFrom.z};
    // Above the top of the zoomed view.
    const Vector3 dropStart{landing.x, introCentre.y + zoomedSize * DropStartHeight, landing.z};
    // Done before the camera starts, or the boss would be seen at its landing point during the
    // zoom.
    view->ApplyBossContentEntranceVisual(dropStart, {1, 1});
    co_await AnimateBossCamera(generation, cameraHandle, cameraFrom, introCentre, cameraBaseSize_, zoomedSize,
                               StageFieldTuning::BossIntroZoomDuration());

    if (!IsBossIntroGenerationValid(generation)) co_return;
    co_await AnimateBossDrop(generation, viewHandle, dropStart, landing, StageFieldTuning::BossIntroDropDuration());

    if (!IsBossIntroGenerationValid(generation)) co_return;
    co_await AnimateBossLandingSquash(generation, viewHandle, landing, StageFieldTuning::BossIntroSquashDuration());

    if (!IsBossIntroGenerationValid(generation)) co_return;
    if (const float hold = StageFieldTuning::BossIntroHoldDuration(); hold > 0) {
        co_await WaitForBossIntro(generation, hold);
    }

    if (!IsBossIntroGenerationValid(generation) || !cameraHandle) co_return;
    const float combatSize = cameraBaseSize_ * StageFieldTuning::BossCombatZoomScale();
    // The goal is worked out once, from where the player is now; moving during the return does not
    // shift it.
    co_await AnimateBossCamera(generation, cameraHandle, cameraHandle->GetTransform().Position(),
                               BossPlayerCameraPosition(*cameraHandle, combatSize), cameraHandle->orthographicSize,
                               combatSize, StageFieldTuning::BossIntroReturnDuration());

    if (!IsBossIntroGenerationValid(generation)) co_return;
    // The lock keeps the model alive until FinishBossIntro is through with it.
    const std::shared_ptr<TargetModel> bossNow = bossHandle.lock();
    if (!bossNow || !viewHandle || !cameraHandle) co_return;
    FinishBossIntro(*bossNow, *viewHandle, *cameraHandle);
}

// Needs the camera at its final place and size, since the viewport scale and the combat grid are
// both taken from it. The intro flag falls last, after the boss is selectable and the target grid
// holds its clamped position.
void BossContent::FinishBossIntro(TargetModel& boss, TargetView& view, const engine::Camera& camera) {
    const Vector3 position = ClampIntoScreen(boss.Position());
    boss.SetPosition(position);
    boss.ClearVisualPosition();
    strafe_.TargetX = position.x;
    strafe_.TargetY = position.y;
    view.CompleteBossContentEntranceVisual();
    CombatViewportScale::Configure(cameraBaseSize_, camera.orthographicSize);
    StageGameplayBand::CaptureOmnidirectionalCombatGrid(&camera, Player()->Position.z);
    TargetFieldCore& targets = field_.AirShooterTargets();
    targets.SetSelectable(&boss, true);
    field_.ClearTargetSelectorCache();
    targets.RebuildGrid();
    field_.SetBossContentIntroActive(false);
}

// Time is added before apply runs, so the first call already has a t above 0 when time has passed.
// With a duration of 0.25 and frames of 0.1, t is 0.4, 0.8 and 1, and finish follows a frame
// later. An invalid generation ends the step without finish.
engine::Routine BossContent::AnimateBossStep(int generation, float duration, std::function<void(float t)> apply,
                                             std::function<void()> finish) {
    // The lower limit keeps a duration of zero from becoming a division by zero below.
    const float safeDuration = std::max(duration, MinimumStepDuration);
    float elapsed = 0;
    while (true) {
        const bool valid = IsBossIntroGenerationValid(generation);
        if (elapsed >= safeDuration || !valid) {
            if (valid && finish) finish();
            co_return;
        }
        elapsed += engine::Time::DeltaTime();
        if (apply) apply(std::clamp(elapsed / safeDuration, 0.0f, 1.0f));
        co_await engine::WaitFrame{};
    }
}

engine::Routine BossContent::AnimateBossCamera(int generation, engine::Ref<engine::Camera> camera,
                                               Vector3 fromPosition, Vector3 toPosition, float fromSize, float toSize,
                                               float duration) {
    // The lambdas capture by copy because this method returns the routine at once: its own locals
    // are gone when later frames call them.
    const auto place = [camera](Vector3 position, float size) {
        if (!camera) return;
        camera->GetTransform().SetPosition(position);
        camera->orthographicSize = size;
    };
    return AnimateBossStep(
        generation, duration,
        [=](float t) {
            const float s = engine::Mathf::SmoothStep01(t);
            place(fromPosition + (toPosition - fromPosition) * s, fromSize + (toSize - fromSize) * s);
        },
        [=] { place(toPosition, toSize); });
}

// The cube of t makes the fall slow at first: from height 8 to 0, the view is still at 7 after
// half the time.
engine::Routine BossContent::AnimateBossDrop(int generation, engine::Ref<TargetView> view, Vector3 from, Vector3 to,
                                             float duration) {
    const auto show = [view](Vector3 position) {
        if (view) view->ApplyBossContentEntranceVisual(position, {1, 1});
    };
    // An accelerating fall.
    return AnimateBossStep(
        generation, duration, [=](float t) { show(from + (to - from) * (t * t * t)); }, [=] { show(to); });
}

engine::Routine BossContent::AnimateBossLandingSquash(int generation, engine::Ref<TargetView> view, Vector3 position,
                                                      float duration) {
    const auto show = [view, position](Vector2 scale) {
        if (view) view->ApplyBossContentEntranceVisual(position, scale);
    };
    const auto squash = [](float t) {
        const Vector2 one{1, 1};
        if (t < SquashPortion) return Vector2::Lerp(one, SquashScale, engine::Mathf::SmoothStep01(t / SquashPortion));
        // A rebound that settles at (1, 1).
        const float s = engine::Mathf::SmoothStep01((t - SquashPortion) / (1 - SquashPortion));
        // Zero at both ends of the rebound, so it joins the squash without a jump; at s 0.5 it is
        // 0.5, taking half of WobbleX off the width and adding half of WobbleY to the height.
        const float wobble = std::sin(s * engine::Mathf::kPi) * (1 - s);
        const Vector2 base = Vector2::Lerp(SquashScale, one, s);
        return Vector2{base.x - WobbleX * wobble, base.y + WobbleY * wobble};
    };
    return AnimateBossStep(
        generation, duration, [=](float t) { show(squash(t)); }, [=] { show({1, 1}); });
}

engine::Routine BossContent::WaitForBossIntro(int generation, float duration) {
    return AnimateBossStep(generation, duration, {}, {});
}

// Can be called with no intro running: the view and selectability are then left alone. The flag is
// cleared even when no unbroken boss with a view is found.
void BossContent::CancelBossContentIntro() {
    TargetModel* boss = nullptr;
    TargetView* view = nullptr;
    if (field_.BossContentIntroActive() && TryGetBossContentView(boss, view)) {
        view->CompleteBossContentEntranceVisual();
        field_.AirShooterTargets().SetSelectable(boss, true);
        field_.ClearTargetSelectorCache();
    }
    field_.SetBossContentIntroActive(false);
}

void BossContent::RestoreBossContentCamera() {
    CancelBossContentIntro();
    // A second call stops here, so the zeroed base size is not handed to the camera.
    if (!cameraApplied_) return;
    ContentCameraZoom::GiveBack(field_.MainCamera(), cameraBaseSize_);
    cameraBaseSize_ = 0;
    cameraApplied_ = false;
}

}  // namespace quorbit
