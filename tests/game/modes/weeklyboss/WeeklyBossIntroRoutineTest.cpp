// The weekly boss intro played frame by frame: every phase at least one frame long, the camera's zoom from
// the start size to the battle size on unscaled time, leaving in any phase, and what it needs to start.
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/numbers/BigNumber.h"
#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "modes/weeklyboss/WeeklyBossBattleRuntime.h"
#include "modes/weeklyboss/WeeklyBossIntroProfile.h"
#include "modes/weeklyboss/WeeklyBossIntroRoutine.h"
#include "modes/weeklyboss/WeeklyBossVisualPresenter.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"
#include "support/ErrorOf.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::Vector3;
using nlohmann::json;
using testing_support::ExpectNear;

class Host final : public engine::Component {};

constexpr float SizeBeforeZoom = 5;
constexpr float BattleSize = 10;

// A Tuesday boss (one body, no spin) with its presenter, an orthographic camera at the size the arena's
// build leaves, and the arena's side of the intro: entered, the backdrop's synchronisations (the camera
// size each saw) and the combat start.
class WeeklyBossIntroRoutineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        const json sheet{{"sprites", {{{"name", "Subjugation_Boss_2"}, {"rect", {0, 0, 200, 100}}}}}};
        assets_.Set("Sprites/Content/WeeklyBoss/Subjugation_Boss_2", sheet.dump(), ".sprite");
        camera_ = &engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        camera_->orthographic = true;
        host_ = &engine::GameObject::Create("Arena").AddComponent<Host>();
        Rebuild();
        Frame();  // every step from here on sees a frame's worth of unscaled time
    }

    void Rebuild() {
        camera_->orthographicSize = SizeBeforeZoom * 1.6f;
        presenter_.reset();
        battle_ = std::make_unique<WeeklyBossBattleRuntime>(WeeklyBossTowerDay::Tuesday, 1, BigNumber::FromLong(1000),
                                                            Vector3{0, 2, 0}, engine::Vector2{1, 1}, 0.45f);
        body_ = &engine::GameObject::Create("Body").AddComponent<engine::SpriteRenderer>();
        presenter_ = std::make_unique<WeeklyBossVisualPresenter>(*battle_, body_,
                                                                 std::span<engine::SpriteRenderer* const>{}, 24);
        fittedScale_ = body_->GetTransform().LocalScale();
        entered_ = true;
        synchronizedSizes_.clear();
        combatStarts_ = 0;
    }

    static WeeklyBossIntroProfile Profile(const json& tuesday, const json& profile = json::object()) {
        json document = profile;
        json day = tuesday;
        day["_day"] = 2;
        document["_days"] = json::array({day});
        return WeeklyBossIntroProfile::FromJson(document);
    }

    WeeklyBossIntroScene Scene(const WeeklyBossIntroProfile* profile) {
        return {.Camera = camera_,
                .Presenter = presenter_.get(),
                .Battle = battle_.get(),
                .Profile = profile,
                .CameraSizeBeforeZoom = SizeBeforeZoom,
                .BattleCameraSize = BattleSize,
                .IsEntered = [this] { return entered_; },
                .SynchronizeBackdrop = [this] { synchronizedSizes_.push_back(camera_->orthographicSize); },
                .CombatStarted = [this] { ++combatStarts_; }};
    }

    engine::RoutineHandle Start(const WeeklyBossIntroScene& scene) {
        return host_->StartRoutine(WeeklyBossIntroRoutine::Play(scene));
    }

    // Frames until the routine ends, at most ten seconds' worth.
    static void RunOut(engine::RoutineHandle routine) {
        for (int frame = 0; frame < 600 && engine::RoutineRunner::IsRunning(routine); ++frame) Frame();
    }

    Vector3 BodyScale() const { return body_->GetTransform().LocalScale(); }

    testing_support::AssetFolder assets_;
    engine::Camera* camera_ = nullptr;
    Host* host_ = nullptr;
    std::unique_ptr<WeeklyBossBattleRuntime> battle_;
    engine::SpriteRenderer* body_ = nullptr;
    std::unique_ptr<WeeklyBossVisualPresenter> presenter_;
    Vector3 fittedScale_;
    bool entered_ = true;
    std::vector<float> synchronizedSizes_;
    int combatStarts_ = 0;
};

// Durations of 0 read as 0.01 s: one frame reaches the overshoot, the next settles, the third begins.
TEST_F(WeeklyBossIntroRoutineTest, ZeroDurationsStillRunOneRevealAndOneSettleFrame) {
    const WeeklyBossIntroProfile profile =
        Profile({{"_revealDuration", 0}, {"_settleDuration", 0}, {"_overshootScale", {{"x", 1.5}, {"y", 1.25}}}},
                {{"_cameraZoomDuration", 0}, {"_holdDuration", 0}});
    const engine::RoutineHandle routine = Start(Scene(&profile));

    ExpectNear(BodyScale(), {fittedScale_.x * 1.5f, fittedScale_.y * 1.25f, fittedScale_.z});
    EXPECT_FLOAT_EQ(body_->color.a, 1);
    EXPECT_FLOAT_EQ(camera_->orthographicSize, BattleSize);
    Frame();
    ExpectNear(BodyScale(), fittedScale_);
    EXPECT_EQ(battle_->State(), WeeklyBossBattleState::Ready);
    Frame();
    EXPECT_EQ(battle_->State(), WeeklyBossBattleState::Running);
    EXPECT_EQ(combatStarts_, 1);
    EXPECT_FALSE(engine::RoutineRunner::IsRunning(routine));
}

// The first frame continues from the size the build left (before the zoom-out × 1.6), the zoom only ever
// widens in small steps, every size reaches the backdrop, and the battle size is where it ends; a paused
// game does not hold it up.
TEST_F(WeeklyBossIntroRoutineTest, TheCameraZoomsFromTheStartSizeToTheBattleSizeWhileTimeIsPaused) {
    const WeeklyBossIntroProfile profile = Profile({{"_revealDuration", 0.3}, {"_settleDuration", 0.1}},
                                                   {{"_cameraZoomDuration", 0.5}, {"_holdDuration", 0.1}});
    engine::Time::SetTimeScale(0);
    const engine::RoutineHandle routine = Start(Scene(&profile));
    EXPECT_NEAR(camera_->orthographicSize, SizeBeforeZoom * 1.6f, 0.01f);
    RunOut(routine);

    ASSERT_GE(synchronizedSizes_.size(), 30u);  // the zoom's 0.5 s
    EXPECT_NEAR(synchronizedSizes_.front(), SizeBeforeZoom * 1.6f, 0.01f);
    for (std::size_t i = 1; i < synchronizedSizes_.size(); ++i) {
        EXPECT_GE(synchronizedSizes_[i], synchronizedSizes_[i - 1]) << i;
        EXPECT_LT(synchronizedSizes_[i] - synchronizedSizes_[i - 1], 0.2f) << i;
    }
    EXPECT_FLOAT_EQ(synchronizedSizes_.back(), BattleSize);
    EXPECT_FLOAT_EQ(camera_->orthographicSize, BattleSize);
    ExpectNear(BodyScale(), fittedScale_);
    EXPECT_FLOAT_EQ(body_->color.a, 1);
    EXPECT_EQ(battle_->State(), WeeklyBossBattleState::Running);
    EXPECT_EQ(combatStarts_, 1);
}

// 0.3 s phases at 60 frames a second: the reveal runs to frame 18 or 19, the settle to about 37 and the
// hold to about 56.
TEST_F(WeeklyBossIntroRoutineTest, LeavingInAnyPhaseEndsTheIntroWithoutBeginningTheBattle) {
    const json phase{{"_revealDuration", 0.3}, {"_settleDuration", 0.3}};
    const WeeklyBossIntroProfile profile = Profile(phase, {{"_cameraZoomDuration", 0.3}, {"_holdDuration", 0.3}});
    for (const int leaveAfterFrames : {0, 10, 28, 46}) {
        Rebuild();
        const engine::RoutineHandle routine = Start(Scene(&profile));
        Frames(leaveAfterFrames);
        ASSERT_TRUE(engine::RoutineRunner::IsRunning(routine)) << leaveAfterFrames;
        entered_ = false;
        const float size = camera_->orthographicSize;
        Frame();
        EXPECT_FALSE(engine::RoutineRunner::IsRunning(routine)) << leaveAfterFrames;
        Frames(60);
        EXPECT_EQ(battle_->State(), WeeklyBossBattleState::Ready) << leaveAfterFrames;
        EXPECT_EQ(combatStarts_, 0) << leaveAfterFrames;
        EXPECT_FLOAT_EQ(camera_->orthographicSize, size) << leaveAfterFrames;
    }
}

TEST_F(WeeklyBossIntroRoutineTest, WithoutCameraPresenterOrBattleTheIntroEndsAtOnce) {
    const WeeklyBossIntroProfile profile = Profile(json::object());
    WeeklyBossIntroScene noCamera = Scene(&profile), noPresenter = Scene(&profile), noBattle = Scene(&profile);
    noCamera.Camera = nullptr;
    noPresenter.Presenter = nullptr;
    noBattle.Battle = nullptr;
    for (const WeeklyBossIntroScene& scene : {noCamera, noPresenter, noBattle}) {
        EXPECT_FALSE(engine::RoutineRunner::IsRunning(Start(scene)));
        Frames(60);
        EXPECT_EQ(battle_->State(), WeeklyBossBattleState::Ready);
        EXPECT_EQ(combatStarts_, 0);
    }
}

TEST_F(WeeklyBossIntroRoutineTest, AMissingProfileOrDayEntryIsAnError) {
    using testing_support::ErrorOf;
    EXPECT_EQ(ErrorOf<std::logic_error>([&] { (void)WeeklyBossIntroRoutine::Play(Scene(nullptr)); }),
              "[WeeklyBoss] Intro profile is not assigned.");
    const auto mondayOnly = WeeklyBossIntroProfile::FromJson({{"_days", json::array({{{"_day", 1}}})}});
    EXPECT_EQ(ErrorOf<std::logic_error>([&] { (void)WeeklyBossIntroRoutine::Play(Scene(&mondayOnly)); }),
              "Weekly boss intro profile is missing Tuesday settings.");
}

}  // namespace
}  // namespace quorbit
