// The idle stage's auto-target: the search's tie-break, its timers, the line target and the boss lag. The
// wave's targets are placed by hand after their intros, with the control's steps called directly.
#include <gtest/gtest.h>

#include "game/stage/airshooter/AirShooterTest.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {
namespace {

class AirShooterAutoTargetTest : public AirShooterTest {
protected:
    // Stage 3's first wave of five, in play, every target moved off screen above.
    void EnterWave() {
        EnterStage(3);
        PlayIntros();
        // Far above, the targets are out of the search until a test places one, so each test
        // decides exactly which targets compete.
        for (const auto& target : control_->AirWaveTargets()) Place(*target, target->Position() + Up(40));
        // The frames played during the intros may already have chosen a target and started the
        // timer; the tests count from a fresh state.
        control_->ResetAirShooterInput();
    }

    // The wave target at an offset from the player.
    TargetModel& PlaceAt(std::size_t waveSlot, float dx, float dy) const {
        // The target is moved behind the field's back, so the grid has to be rebuilt for the
        // search to find it at its new place. A dx of 0 puts it on the player's line, where it
        // counts as a line target.
        TargetModel& target = *control_->AirWaveTargets()[waveSlot];
        Place(target, actors_->player->Position + engine::Vector3{dx, dy, 0});
        field_->AirShooterTargets().RebuildGrid();
        return target;
    }

    static engine::Vector3 Up(float distance) { return {0, distance, 0}; }
};

TEST_F(AirShooterAutoTargetTest, LateralDistancesWithinATieAreDecidedByTheForwardDistanceThenByListOrder) {
    struct Case {
        const char* name;
        float firstExtraLateral, firstForward;
        float secondExtraLateral, secondForward;
        std::size_t winner;
    };
    // Lateral distances are 2 plus the extra. A difference of 0.0005 is a tie, so forward 2 beats
    // forward 3, and equal forwards keep the earlier slot even when it is the one farther aside. A
    // difference of 0.002 is no tie: 2 aside wins at 4 ahead over 2.002 aside at 1 ahead.
    const Case cases[] = {
        {"second nearer ahead", 0, 3, 0.0005f, 2, 1},
        {"second nearer ahead and aside", 0.0005f, 3, 0, 2, 1},
        {"equal ahead keeps the first", 0, 2, 0.0005f, 2, 0},
        {"equal ahead keeps the first aside", 0.0005f, 2, 0, 2, 0},
        {"beyond the tie the nearer aside", 0.002f, 1, 0, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnterWave();
        // Off the player's line on either side.
        TargetModel& first = PlaceAt(0, 2 + c.firstExtraLateral, c.firstForward);
        TargetModel& second = PlaceAt(1, -2 - c.secondExtraLateral, c.secondForward);
        control_->UpdateAirShooterAutoTarget(1.0f / 60);
        EXPECT_EQ(control_->AirAutoTarget(), c.winner == 0 ? &first : &second);
    }
}

TEST_F(AirShooterAutoTargetTest, WithoutATargetTheSearchRunsEveryFrameAtHalfTheRetargetTime) {
    EnterWave();
    control_->UpdateAirShooterAutoTarget(1.0f / 60);
    EXPECT_EQ(control_->AirAutoTarget(), nullptr);
    EXPECT_FLOAT_EQ(control_->AirAutoRetargetTimer(), StageFieldTuning::AirShooterAutoRetargetTime() / 2);

    // The timer was set to half its time a moment ago, yet the next update already finds this
    // target: with no target the search does not wait for the timer.
    TargetModel& target = PlaceAt(0, 2, 3);
    control_->UpdateAirShooterAutoTarget(1.0f / 60);
    EXPECT_EQ(control_->AirAutoTarget(), &target);
    EXPECT_FLOAT_EQ(control_->AirAutoRetargetTimer(), StageFieldTuning::AirShooterAutoRetargetTime());
}

TEST_F(AirShooterAutoTargetTest, AnAutoTargetIsKeptUntilItsTimerRunsOutUnlessALineTargetTurnsUp) {
    EnterWave();
    TargetModel& kept = PlaceAt(0, 2, 3);
    control_->UpdateAirShooterAutoTarget(0.01f);
    ASSERT_EQ(control_->AirAutoTarget(), &kept);

    TargetModel& nearer = PlaceAt(1, -1.5f, 3);
    const float retarget = StageFieldTuning::AirShooterAutoRetargetTime();
    // With T the retarget time, the choice set the timer to T. After 0.9 T it still runs and the
    // target 2 aside is kept; a further 0.2 T passes its end, and the one 1.5 aside takes over.
    control_->UpdateAirShooterAutoTarget(retarget * 0.9f);
    EXPECT_EQ(control_->AirAutoTarget(), &kept);
    control_->UpdateAirShooterAutoTarget(retarget * 0.2f);
    EXPECT_EQ(control_->AirAutoTarget(), &nearer);

    // The timer has just restarted, so it cannot explain this change: a target on the line is
    // taken at once, though it is farther ahead at 4 than the other at 3. It also becomes the
    // field's current target.
    TargetModel& line = PlaceAt(2, 0, 4);
    control_->UpdateAirShooterAutoTarget(0.01f);
    EXPECT_EQ(control_->AirAutoTarget(), &line);
    EXPECT_EQ(field_->CurrentTarget(), &line);
}

TEST_F(AirShooterAutoTargetTest, ABossAutoTargetIsFollowedWithALagThatADelayOfZeroRemoves) {
    struct Case {
        const char* config;
        float share;  // of a step of 0.06 s
    };
    // The share is the step divided by the delay. The first configuration leaves the delay at its
    // default, taken here as 0.18 s, so a step of 0.06 s covers a third of the way; a delay of 0
    // covers it all.
    const Case cases[] = {
        {R"({"_layout": {}, "_camera": {}, "_flow": {}, "_pool": {}, "_airShooter": {}, "_visual": {}})",
         0.06f / 0.18f},
        {R"({"_layout": {}, "_camera": {}, "_flow": {}, "_pool": {}, "_airShooter": {"_bossAutoAimDelay": 0},
             "_visual": {}})",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.share);
        Rebuild(c.config);
        EnterStage(5);
        PlayIntros();
        // Fetched after the rebuild, which replaces the field and the control; stage 5 has nothing
        // but the boss in its wave.
        TargetModel& boss = *control_->AirWaveTargets().front();
        ASSERT_TRUE(boss.IsBoss());
        Place(boss, actors_->player->Position + Up(4));
        field_->AirShooterTargets().RebuildGrid();
        control_->ResetAirShooterInput();
        control_->UpdateAirShooterAutoTarget(0.01f);
        ASSERT_EQ(control_->AirAutoTarget(), &boss);

        const float startX = boss.AimPosition().x;
        // The first call starts the lag at the boss's own x, without any trace of the -9 passed
        // in. That makes the next call measurable: the boss moves by 1, so the answer moves by
        // exactly the share, about 0.333 or 1.
        EXPECT_FLOAT_EQ(control_->AirShooterAutoTargetX(-9, 0.06f), startX);
        Place(boss, boss.Position() + engine::Vector3{1, 0, 0});
        EXPECT_NEAR(control_->AirShooterAutoTargetX(-9, 0.06f), startX + c.share, 1e-5f);
    }
}

}  // namespace
}  // namespace quorbit
