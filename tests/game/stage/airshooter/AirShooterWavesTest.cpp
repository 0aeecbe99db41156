/*
 * Plays air shooter stages frame by frame and checks how one wave gives way to the next: the
 * staggered intro, the moment targets become selectable, the delay before the next wave and the
 * camera size when a boss wave comes. Most cases enter a stage, let the intros end, break the wave
 * and then count frames until the next wave, in that order. Stage 3 has waves of five, two and
 * three targets, stage 4 puts a boss wave after a normal one, and stage 5 opens with a boss wave.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/stage/airshooter/AirShooterTest.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {
namespace {

using AirShooterWavesTest = AirShooterTest;

TEST_F(AirShooterWavesTest, AStraightIntroStartsEachTargetHigherAndLaterThanTheOneBefore) {
    // Frozen time keeps every view where its intro starts.
    engine::Time::SetTimeScale(0);
    EnterStage(3);
    const auto& wave = control_->AirWaveTargets();
    ASSERT_EQ(wave.size(), 5u);
    const float distance = StageFieldTuning::AirShooterWaveIntroDistance();
    for (std::size_t i = 0; i < wave.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(wave[i]->AimPosition().x, wave[i]->Position().x);
        // Each index adds 0.035 to the lead over the target's own position, so the fifth target
        // starts 0.14 higher above its place than the first does.
        EXPECT_NEAR(wave[i]->AimPosition().y - wave[i]->Position().y, distance + 0.035f * static_cast<float>(i), 1e-4f);
    }

    // Delays 0, 0.012, … 0.048 s: after 0.006 s one target flies, and each 0.012 s later one more.
    engine::Time::SetTimeScale(1);
    std::vector<float> starts;
    // The starting heights are copied while no time has passed, since the loop below judges
    // movement against them.
    for (const auto& target : wave) starts.push_back(target->AimPosition().y);
    for (std::size_t flying = 1; flying <= wave.size(); ++flying) {
        // The short first frame puts the clock halfway between two starts: the totals are 0.006,
        // 0.018, … 0.054 s. At 0.018 s targets 0 and 1 (delays 0 and 0.012) fly and target 2
        // (0.024) still waits, with no start near enough to a frame's end for rounding to matter.
        Frame(flying == 1 ? 0.006 : 0.012);
        for (std::size_t i = 0; i < wave.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "flying " << flying << " target " << i);
            // Comparing the two truth values checks both sides: targets below the count have moved
            // down, and the others have not moved yet.
            EXPECT_EQ(wave[i]->AimPosition().y < starts[i] - 1e-5f, i < flying);
        }
    }
}

TEST_F(AirShooterWavesTest, NoWaveTargetIsSelectableBeforeTheLastIntroEndsThenOnlyThoseFullyOnScreen) {
    EnterStage(3);
    const TargetFieldCore& targets = field_->Targets();
    const auto& wave = control_->AirWaveTargets();
    // Without a pending intro the loop below would not run and its checks would pass unseen.
    ASSERT_GT(control_->AirWaveIntroPending(), 0);
    while (control_->AirWaveIntroPending() > 0) {
        for (const auto& target : wave) EXPECT_FALSE(targets.IsSelectable(target.get()));
        Frame();
    }
    for (const auto& target : wave) EXPECT_TRUE(targets.IsSelectable(target.get()));
    // The targets of later waves stay out of play.
    EXPECT_FALSE(targets.IsSelectable(targets.Targets()[5].get()));

    // The view draws it there at the end of a frame; the next frame's refresh sees it off screen.
    wave[0]->SetPosition(wave[0]->Position() + engine::Vector3{0, 40, 0});
    Frames(2);
    EXPECT_FALSE(targets.IsSelectable(wave[0].get()));
    EXPECT_TRUE(targets.IsSelectable(wave[1].get()));
}

TEST_F(AirShooterWavesTest, TheNextWaveFollowsTheDelayAndAWaveWithNothingLeftIsSkippedInTheSameFrame) {
    EnterStage(3);
    PlayIntros();
    // The second wave's two targets break before their wave comes.
    Break(*field_->Targets().Targets()[5]);
    Break(*field_->Targets().Targets()[6]);
    BreakWave();

    // 0.08 s of 1/60 s frames, counted from the frame that finds the wave broken.
    EXPECT_EQ(FramesUntilNextWave(), 5);
    EXPECT_EQ(control_->AirWaveIndex(), 2);
    ASSERT_EQ(control_->AirWaveTargets().size(), 3u);
    // Waves take their targets in field order: five, then two, so the third wave starts at index
    // 7.
    EXPECT_EQ(control_->AirWaveTargets()[0].get(), field_->Targets().Targets()[7].get());
}

TEST_F(AirShooterWavesTest, AfterTheLastWaveNoCountdownStartsAgain) {
    EnterStage(3);
    for (int wave = 0; wave < 2; ++wave) {
        PlayIntros();
        BreakWave();
        ASSERT_GT(FramesUntilNextWave(), 0);
    }
    // The two rounds above lead from wave 0 to wave 2, the last one, which is broken here.
    BreakWave();
    // Steps this much longer than the 0.08 s delay would use up a countdown at once, had one
    // started.
    for (int frame = 0; frame < 3; ++frame) control_->UpdateAirShooterWave(1);
    EXPECT_EQ(control_->AirWaveIndex(), 2);
    EXPECT_TRUE(control_->AirWaveTargets().empty());
    control_->UpdateAirShooterWave(1);
    EXPECT_EQ(control_->AirWaveIndex(), 2);
}

TEST_F(AirShooterWavesTest, ABossWaveAfterANormalWaveEasesTheCameraOutInsteadOfJumping) {
    EnterStage(4);
    PlayIntros();
    // A size below what the boss wave needs, so that the camera has to grow.
    camera_->orthographicSize = 3;
    BreakWave();
    ASSERT_GT(FramesUntilNextWave(), 0);
    ASSERT_TRUE(control_->AirWaveTargets().front()->IsBoss());
    ASSERT_TRUE(control_->CameraSizeTransitionActive());
    const float target = control_->CameraTargetSize();
    EXPECT_GT(target, 3);
    // On the frame the wave arrives the transition has begun but the size has not moved.
    EXPECT_FLOAT_EQ(camera_->orthographicSize, 3);

    float previous = camera_->orthographicSize;
    int frames = 0;
    // The cap of 300 frames ends the loop if the transition never finishes.
    for (; control_->CameraSizeTransitionActive() && frames < 300; ++frames) {
        Frame();
        // The size may neither shrink nor pass its target on the way.
        EXPECT_GE(camera_->orthographicSize, previous);
        EXPECT_LE(camera_->orthographicSize, target);
        previous = camera_->orthographicSize;
    }
    EXPECT_FLOAT_EQ(camera_->orthographicSize, target);
    // Critically damped over a smooth time of one intro: a few intro durations, not one frame.
    const float seconds = static_cast<float>(frames) / 60;
    EXPECT_GT(seconds, StageFieldTuning::AirShooterWaveIntroDuration());
    EXPECT_LT(seconds, 8 * StageFieldTuning::AirShooterWaveIntroDuration());
}

TEST_F(AirShooterWavesTest, ABossWaveJumpsAsTheFirstWaveAndNeverZoomsIn) {
    struct Case {
        int stage;
        float sizeBefore;
        bool keepsSize;
    };
    for (const Case c : {Case{5, 3, false}, Case{5, 40, true}, Case{4, 40, true}}) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " size " << c.sizeBefore);
        SetUp();
        // The size must be in place before the boss wave comes: before entering on stage 5, and
        // after the first wave's intros on stage 4.
        if (c.stage == 5) {
            camera_->orthographicSize = c.sizeBefore;
            EnterStage(5);
        } else {
            EnterStage(4);
            PlayIntros();
            camera_->orthographicSize = c.sizeBefore;
            BreakWave();
            ASSERT_GT(FramesUntilNextWave(), 0);
        }
        ASSERT_TRUE(control_->AirWaveTargets().front()->IsBoss());
        EXPECT_FALSE(control_->CameraSizeTransitionActive());
        // With no transition running, the target size is simply the size the camera has.
        EXPECT_FLOAT_EQ(control_->CameraTargetSize(), camera_->orthographicSize);
        if (c.keepsSize) {
            EXPECT_FLOAT_EQ(camera_->orthographicSize, c.sizeBefore);
        } else {
            EXPECT_GE(camera_->orthographicSize, StageFieldTuning::CameraSize());
        }
    }
}

}  // namespace
}  // namespace quorbit
