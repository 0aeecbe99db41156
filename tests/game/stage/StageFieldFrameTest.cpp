/*
 * Checks what a single frame of the field does: which guard stops it, how much time each part
 * receives, and how the player and the target indicator respond. Tests bring the stage to a known
 * state, discard what entering recorded, run one or a few frames and read the field's debug values
 * or the recording fakes. Frame lengths such as 0.125 are exact in binary, so sums and doubled
 * values can be compared without a tolerance.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/Input.h"
#include "game/projectiles/ProjectileProbe.h"
#include "game/stage/StageFieldTest.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

using StageFieldFrameTest = StageFieldTest;

// Each row blocks the frame for one reason and expects that reason as the label. The stand range
// tells how far the step got: it is reported while content is switching and stays 0 in the other
// rows.
TEST_F(StageFieldFrameTest, EachGuardEndsTheStepWithItsLabel) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* state;
        float standRange;
    };
    const Case cases[] = {
        {"finished",
         [this] {
             Enter(StageOf(StageFieldLayout::Circular, 3));
             // The first of the two frames run below ends the stage; the second meets the guard
             // for a finished one.
             BreakAllTargets();
         },
         "Cleared", 0},
        {"content switching",
         [this] {
             Enter(StageOf(StageFieldLayout::Circular, 3));
             services_->switching = true;
         },
         "Loading", StageFieldTuning::ContactRange()},
        {"no actors",
         [this] {
             // Replaced before Enter, so the stage is set up without any actors.
             field_->SetActorControllerFactory(nullptr);
             Enter(StageOf(StageFieldLayout::Circular, 3));
         },
         "No Player", 0},
        // Last: the template keeps the later preparations going as well.
        {"preparing",
         [this] {
             PooledTemplate("PF_Projectile");
             field_->Configure(StageOf(StageFieldLayout::Circular, 3));
             // Nothing waits for the preparation here, and the pooled template makes it last
             // longer than the two frames run below.
             field_->OnEnter();
         },
         "Preparing", 0},
    };
    for (const Case& c : cases) {
        SetUp();
        c.arrange();
        Frames(2);
        EXPECT_EQ(field_->Debug().PlayerState(), c.state) << c.name;
        EXPECT_EQ(field_->Debug().StandRange(), c.standRange) << c.name;
        TearDown();
    }
}

TEST_F(StageFieldFrameTest, TheIdleBoostSpeedsUpPlayButNotTheCamera) {
    struct Case {
        ContentType content;
        float expectedDt;
    };
    for (const Case c : {Case{ContentType::Idle, 0.25f}, Case{ContentType::Boss, 0.125f}}) {
        SetUp();
        // Both cases get the same multiplier, but only idle content applies it: 0.125 becomes 0.25
        // there and stays 0.125 for the boss.
        services_->multiplier = 2;
        Enter(StageOf(StageFieldLayout::Circular, 3, 10), c.content);
        const float remaining = field_->RemainingTime();
        // Frames played while entering have been recorded too; without clearing, the lists would
        // hold more than the one value expected.
        actors_->companionDts.clear();
        follow_->dts.clear();

        Frame(0.125);

        EXPECT_EQ(actors_->companionDts, std::vector<float>{c.expectedDt});
        // The camera follows at the real frame length in both cases, while the stage clock below
        // runs at the pace of play.
        EXPECT_EQ(follow_->dts, std::vector<float>{0.125f});
        EXPECT_EQ(field_->RemainingTime(), remaining - c.expectedDt);
        TearDown();
    }
}

// The clear's fly-out ticks them in place of the field's own step.
TEST_F(StageFieldFrameTest, ProjectilesTickOnceAFrameAtThePaceOfPlayAndOfTheFlyOut) {
    struct Case {
        const char* name;
        std::function<void()> reach;
    };
    const Case cases[] = {
        {"playing", [] {}},
        {"flying out",
         [this] {
             BreakAllTargets();
             const engine::Vector3 start = actors_->Player()->Position;
             // The clear begins with a pause, so frames pass until the player first moves. The cap
             // of 60 keeps a flight that never starts from hanging the test; the assertions below
             // then report it.
             for (int frame = 0; frame < 60 && actors_->Player()->Position == start; ++frame) Frame();
             ASSERT_EQ(field_->FinishState(), "Clearing");
             ASSERT_NE(actors_->Player()->Position, start);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        ShipJson({"Prefabs/InGame/PF_Projectile"});
        BoostEffectSpeed();
        services_->multiplier = 2;
        Enter(StageOf(StageFieldLayout::Column, 3));
        c.reach();
        // Made after the stage has reached its state, so the frames that led there do not count.
        const testing_support::ProjectileProbe probe(engine::GameObject::Create("Muzzle"));

        Frame(0.125);

        // One tick of 0.125 at double pace gives 0.25. If the field's step and the fly-out both
        // ticked, it would be 0.5.
        EXPECT_FLOAT_EQ(probe.TickedSeconds(), 0.25f);
        EXPECT_FLOAT_EQ(probe.PlaybackSpeed(), 2);
        TearDown();
    }
}

// Left active, the field goes on updating after its exit (here into a fly-out): it ticks no projectiles.
TEST_F(StageFieldFrameTest, AFieldLeftActiveAfterItsExitTicksNoProjectiles) {
    ShipJson({"Prefabs/InGame/PF_Projectile"});
    Enter(StageOf(StageFieldLayout::Column, 3));
    field_->OnExit();
    // Created after the exit, so even a single tick from the updates that follow would show as
    // more than zero.
    const testing_support::ProjectileProbe probe(engine::GameObject::Create("Muzzle"));

    Seconds(0.5);

    EXPECT_EQ(probe.TickedSeconds(), 0);
}

TEST_F(StageFieldFrameTest, ATimedStageTimesOutInTheFrameItsTimeReachesZero) {
    Enter(StageOf(StageFieldLayout::Circular, 3, 0.5f));
    Frames(3, 0.125);
    EXPECT_FALSE(field_->Finished());

    // The fourth frame uses up the last 0.125 seconds, so a remaining time of exactly zero already
    // counts as over.
    Frame(0.125);
    EXPECT_EQ(field_->FinishState(), "Failed: Time");
}

TEST_F(StageFieldFrameTest, AnUntimedStageNeverTimesOut) {
    // A limit of 0 means no limit at all, not one that has already run out.
    Enter(StageOf(StageFieldLayout::Circular, 3, 0));
    Seconds(30);
    EXPECT_FALSE(field_->IsTimed());
    EXPECT_FALSE(field_->Finished());
}

class StageFieldCircularTest : public StageFieldFrameTest {
protected:
    // One target at the origin and the player the given distance below i
    TargetModel& TargetWithPlayerBelow(float distance, bool contactDamage) {
        // Contact damage is part of the configuration, so it is decided before Enter. The
        // positions are set afterwards because entering places the target and the player itself.
        // The returned reference does not own the target and is good only while the field keeps
        // it.
        StageFieldConfig config = StageOf(StageFieldLayout::Circular, 1);
        config.PlayerContactDamage = contactDamage;
        Enter(config);
        TargetModel& target = *field_->Targets().Targets()[0];
        target.SetPosition({0, 0, 0});
        actors_->Player()->Position = {0, -distance, 0};
        return target;
    }
};

// The boundary belongs to the range: at exactly this distance the player neither moves closer nor
// waits, and its damage lands in the same frame.
TEST_F(StageFieldCircularTest, APlayerExactlyAtStandRangeStopsAndDealsContactDamage) {
    TargetModel& target = TargetWithPlayerBelow(StageFieldTuning::ContactRange(), true);
    Frame();

    EXPECT_EQ(actors_->Player()->Position, (engine::Vector3{0, -StageFieldTuning::ContactRange(), 0}));
    EXPECT_LT(target.HealthRatio(), 1);
    EXPECT_EQ(field_->Debug().PlayerState(), "In Range: Stopped");
}

TEST_F(StageFieldCircularTest, APlayerInRangeWithoutContactDamageOnlyStands) {
    // The distance of 1 counts as in range only while ContactRange is at least 1.
    TargetModel& target = TargetWithPlayerBelow(1, false);
    Frame();

    EXPECT_EQ(target.HealthRatio(), 1);
    EXPECT_FALSE(field_->Debug().Moving());
}

TEST_F(StageFieldCircularTest, APlayerOutOfRangeWalksToItsTarget) {
    TargetWithPlayerBelow(StageFieldTuning::ContactRange() + 1, true);
    Frame();

    EXPECT_EQ(field_->Debug().PlayerState(), "Moving To Target");
    EXPECT_TRUE(field_->Debug().Moving());
    // The player started one unit outside the range, so a greater y means it moved up towards the
    // origin; x staying 0 means it did not drift sideways.
    EXPECT_GT(actors_->Player()->Position.y, -StageFieldTuning::ContactRange() - 1);
    EXPECT_EQ(actors_->Player()->Position.x, 0);
}

TEST_F(StageFieldCircularTest, ATouchOnAnotherTargetLeavesThePlayerAndTheIndicatorOnItsOwn) {
    // The indicator needs its template before the stage is entered, or there would be no marker to
    // look for.
    ShipJson({"Prefabs/InGame/PF_TargetIndicator"});
    Enter(StageOf(StageFieldLayout::Circular, 2));
    TargetModel& current = *field_->Targets().Targets()[0];
    TargetModel& touched = *field_->Targets().Targets()[1];
    current.SetPosition({0, 1, 0});
    touched.SetPosition({3, 4, 0});
    Frame();  // both on screen, so both get their views
    // Without a view for both targets the touch might hit nothing, and the test would pass without
    // proving anything.
    ASSERT_EQ(field_->Targets().ActiveViews().size(), 2u);
    // Set after the first frame, which may have moved the player. From here its own target is 3
    // units away and the touched one about 6.7.
    actors_->Player()->Position = {0, -2, 0};

    const engine::Vector3 screen = camera_->WorldToScreenPoint(touched.AimPosition());
    engine::Input::PointerDown(0, {screen.x, screen.y});
    Frame();

    EXPECT_EQ(field_->Debug().Target(), &current);
    EXPECT_EQ(field_->Debug().PlayerState(), "Moving To Target");
    EXPECT_EQ(actors_->Player()->Position.x, 0) << "walking straight up to its own target";
    const engine::GameObject* marker = field_->VfxRoot().FindChild("TargetIndicator");
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->ActiveSelf());
    EXPECT_EQ(marker->GetTransform().Position(), current.AimPosition());
}

TEST_F(StageFieldFrameTest, TheAirShooterFiresWithoutAnIndicatorOrAnAimOverride) {
    Enter(StageOf(StageFieldLayout::Column, 3));
    // Stands in for an override left from earlier play; the air shooter's frame has to remove it.
    actors_->SetPlayerAimOverride([] { return engine::Vector3{}; }, 1);
    Frame();

    EXPECT_EQ(field_->Debug().PlayerState(), "Shooter: Firing Line");
    EXPECT_FALSE(actors_->aimOverride);
    EXPECT_EQ(field_->Debug().AliveTargets(), 3);
}

}  // namespace
}  // namespace quorbit
