/*
 * Drives a stage to its end and checks three records of it: the label the field shows, the events
 * collected in events_ and the calls collected in services_. Time running out, broken targets or
 * an empty stage decide the end; a failure or an idle air-shooter clear then holds its event back
 * until the result presentation stops playing. Tests therefore set services_->presentationPlaying
 * before the end is reached and lower it afterwards to let the event through. Tests that need
 * several fresh stages call SetUp themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/stage/StageFieldTest.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {
namespace {

using Texts = std::vector<std::string>;

class StageFieldFinishTest : public StageFieldTest {
protected:
    // An idle air-shooter stage whose targets are all broken in the next frame: the fly-out starts.
    void ClearIdleAirShooterStage() {
        Enter(StageOf(StageFieldLayout::Column, 2));
        BreakAllTargets();
        Frame();
        // A failed ASSERT leaves only this helper, so the calling test would still run its
        // remaining lines.
        ASSERT_EQ(field_->FinishState(), "Clearing");
    }

    // Frames until the player reaches its exit point, at most ten seconds of them.
    int FramesToExit() {
        // The exit is worked out from where the player stands now, so this has to be called before
        // the flight has moved it; called later, the goal would lie beyond the real exit and the
        // loop would run to its cap.
        const engine::Vector3 exit = actors_->Player()->Position + field_->PathDirection() * 10;
        int frames = 0;
        // Exact comparison works because the flight ends on the exit point itself. A result of 600
        // means the exit was not reached.
        while (actors_->Player()->Position != exit && frames < 600) {
            Frame();
            ++frames;
        }
        return frames;
    }
};

TEST_F(StageFieldFinishTest, EachEndOfAStageHasItsLabelAndEvent) {
    // The first fields arrange the end; label, events and services are what it must leave behind.
    // An event is recorded as its name followed by the label, hence "Cleared Cleared: Time".
    struct Case {
        const char* name;
        ContentType content;
        StageFieldConfig config;
        bool timeOverSuccess;
        bool breakTargets;
        const char* label;
        Texts events;
        Texts services;
    };
    // The 16 frames played below last about 0.267 seconds, just over this limit. Fifteen would add
    // up to 0.25 and leave the outcome to rounding.
    const float limit = 0.25f;
    const Case cases[] = {
        {"time over is the rule",
         ContentType::Challenge,
         StageOf(StageFieldLayout::Circular, 3, limit),
         true,
         false,
         "Cleared: Time",
         {"Cleared Cleared: Time"},
         {}},
        {"idle time out",
         ContentType::Idle,
         StageOf(StageFieldLayout::Circular, 3, limit),
         false,
         false,
         "Failed: Time",
         {"Failed Failed: Time"},
         {"LevelTimeout 3", "BeginResultPresentation failed"}},
        {"other time out",
         ContentType::Boss,
         StageOf(StageFieldLayout::Circular, 3, limit),
         false,
         false,
         "Failed: Time",
         {"Failed Failed: Time"},
         {"BeginResultPresentation failed"}},
        {"no targets",
         ContentType::Invasion,
         StageOf(StageFieldLayout::Column, 0),
         false,
         false,
         "Failed: Empty Targets",
         {"Failed Failed: Empty Targets"},
         {"BeginResultPresentation failed"}},
        {"circular stage",
         ContentType::Idle,
         StageOf(StageFieldLayout::Circular, 3),
         false,
         true,
         "Cleared",
         {"Cleared Cleared"},
         {}},
        {"air shooter outside the idle stage",
         ContentType::Invasion,
         StageOf(StageFieldLayout::Column, 3),
         false,
         true,
         "Cleared",
         {"Cleared Cleared"},
         {}},
    };
    for (const Case& c : cases) {
        // The framework has already run SetUp once and will run TearDown once more after the loop,
        // so both have to tolerate being repeated.
        SetUp();
        services_->timeOverSuccess = c.timeOverSuccess;
        Enter(c.config, c.content);
        // Entering records calls of its own, such as "LevelAttempt 3"; dropping them leaves just
        // those made by the end of the stage.
        services_->calls.clear();
        if (c.breakTargets) BreakAllTargets();
        Frames(16, 1.0 / 60);

        EXPECT_EQ(field_->FinishState(), c.label) << c.name;
        EXPECT_EQ(field_->Debug().PlayerState(), c.label) << c.name;
        EXPECT_EQ(events_, c.events) << c.name;
        EXPECT_EQ(services_->calls, c.services) << c.name;
        TearDown();
    }
}

TEST_F(StageFieldFinishTest, ATimeOverClearComesInTheFrameTheTimeRunsOutWithTargetsAlive) {
    services_->timeOverSuccess = true;
    Enter(StageOf(StageFieldLayout::Circular, 3, 0.5f), ContentType::Challenge);
    // Three frames use 0.375 of the 0.5 seconds; the fourth brings the time to exactly zero. These
    // fractions are exact in binary, so no rounding shifts the frame.
    Frames(3, 0.125);
    EXPECT_TRUE(events_.empty());

    Frame(0.125);
    EXPECT_EQ(events_, Texts{"Cleared Cleared: Time"});
    EXPECT_EQ(field_->Targets().AliveCount(), 3);
}

// The refusal has to leave the stage running, which the extra frame shows: the player goes on
// walking to its target.
TEST_F(StageFieldFinishTest, AClearAskedForWithTargetsAliveIsRefusedWithAWarning) {
    Enter(StageOf(StageFieldLayout::Circular, 3));
    field_->StartStageClearSequence();

    EXPECT_TRUE(log_.Contains("[StageField] Clear requested while targets are still alive. stage=1-3 alive=3"));
    EXPECT_FALSE(field_->Finished());
    EXPECT_TRUE(events_.empty());
    Frame();
    EXPECT_EQ(field_->Debug().PlayerState(), "Moving To Target");
}

TEST_F(StageFieldFinishTest, AStageEndsOnce) {
    Enter(StageOf(StageFieldLayout::Circular, 3));
    BreakAllTargets();
    Frame();
    // No target is alive here, so the refusal for living targets cannot be what stops this second
    // request; the stage having ended already must.
    field_->StartStageClearSequence();
    Frames(3);

    EXPECT_EQ(events_, Texts{"Cleared Cleared"});
}

TEST_F(StageFieldFinishTest, TheIdleAirShooterFliesOutThenWaitsForThePresentation) {
    services_->presentationPlaying = true;
    ClearIdleAirShooterStage();
    EXPECT_EQ(services_->calls,
              (Texts{"LevelAttempt 3", "PrepareOnlineStageAdvance", "BeginResultPresentation cleared"}));

    // One frame into the clear the player is still in the pause before its flight, so this is the
    // point the flight starts from.
    const engine::Vector3 start = actors_->Player()->Position;
    const engine::Vector3 exit = start + field_->PathDirection() * 10;
    // Long enough for the pause and the whole flight, so whatever still holds the event back is
    // the presentation.
    Seconds(3);
    EXPECT_EQ(actors_->Player()->Position, exit);
    EXPECT_EQ(actors_->companionShift, exit - start);
    EXPECT_EQ(actors_->aimTurnSpeed, 1440);
    // The aim stays ten units ahead of the player, which puts it twenty units from the start once
    // the exit is reached.
    EXPECT_EQ(actors_->aimOverride(), exit + field_->PathDirection() * 10);
    EXPECT_EQ(field_->FinishState(), "Clearing");
    EXPECT_TRUE(events_.empty());

    services_->presentationPlaying = false;
    Frame();
    EXPECT_EQ(events_, Texts{"Cleared Cleared"});
}

TEST_F(StageFieldFinishTest, TheBoostSpeedsUpTheFlightButNotThePauseBeforeIt) {
    ClearIdleAirShooterStage();
    const int normal = FramesToExit();

    SetUp();
    services_->multiplier = 2;
    ClearIdleAirShooterStage();
    const int boosted = FramesToExit();

    // Doubling the pace halves the flight and leaves the pause alone, so the two runs differ by
    // half the flight's frames. A flight of one second would take 60 frames and save 30; a pause
    // that shrank as well would save more. The tolerance of one covers rounding to whole frames.
    const int flightFrames = static_cast<int>(StageFieldTuning::StageClearExitDuration() * 60);
    EXPECT_NEAR(normal - boosted, flightFrames / 2, 1);
}

TEST_F(StageFieldFinishTest, AFailureWaitsForThePresentation) {
    services_->presentationPlaying = true;
    // The limit passes early in the second that follows, so the label is set while the event is
    // still waiting.
    Enter(StageOf(StageFieldLayout::Circular, 3, 0.25f));
    Seconds(1);
    EXPECT_EQ(field_->FinishState(), "Failed: Time");
    EXPECT_TRUE(events_.empty());

    services_->presentationPlaying = false;
    Frame();
    EXPECT_EQ(events_, Texts{"Failed Failed: Time"});
}

TEST_F(StageFieldFinishTest, AWaitingEndIsCancelledByARestartOrAnExit) {
    struct Case {
        const char* name;
        bool failure;
        // The lambdas capture the fixture, not the field, so each acts on the field made by the
        // latest SetUp.
        std::function<void()> cancel;
    };
    const Case cases[] = {
        {"restart during the fly-out", false, [this] { field_->RestartStage(StageOf(StageFieldLayout::Column, 2)); }},
        {"exit during the fly-out", false, [this] { field_->OnExit(); }},
        {"restart during the failure wait", true,
         [this] { field_->RestartStage(StageOf(StageFieldLayout::Circular, 3)); }},
        {"exit during the failure wait", true, [this] { field_->OnExit(); }},
    };
    for (const Case& c : cases) {
        SetUp();
        services_->presentationPlaying = true;
        if (c.failure) {
            Enter(StageOf(StageFieldLayout::Circular, 3, 0.25f));
            Seconds(1);
        } else {
            ClearIdleAirShooterStage();
        }
        c.cancel();
        // Ending the presentation after the cancel gives a leftover wait its chance to raise the
        // event. A restarted stage must not end by itself within the five seconds, as its event
        // would count too.
        services_->presentationPlaying = false;
        Seconds(5);

        EXPECT_TRUE(events_.empty()) << c.name;
        TearDown();
    }
}

}  // namespace
}  // namespace quorbit
