// The content line stream on a real stage field and air shooter: a Challenge level of 14 targets played in
// lines of six, over a 9:16 orthographic camera of half height 8 (half width 4.5) at the origin.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/stage/airshooter/AirShooterTest.h"
#include "game/stage/spawning/FakeStageTargetServices.h"
#include "stage/IInvasionContent.h"
#include "stage/IMilkyWayContent.h"
#include "stage/linestream/ContentLineStream.h"
#include "stage/spawning/StageTargetServices.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {
namespace {

// Logs the calls the stream hands over, so that a test can check their order and number. The start
// is logged before onStart runs, and an empty onStart is skipped. Splits and resets leave no
// entry, so an exact comparison of calls covers only starts and updates.
class RecordingMilkyWay final : public IMilkyWayContent {
public:
    void InitializeMilkyWayMatryoshka() override {
        calls.push_back("Initialize");
        if (onStart) onStart();
    }
    void QueueMilkyWaySplit(TargetModel&) override {}
    void UpdateMilkyWayMatryoshka(float) override { calls.push_back("Update"); }
    void ResetMilkyWayRuntime() override {}

    std::function<void()> onStart;
    std::vector<std::string> calls;
};

// The invasion's counterpart to RecordingMilkyWay: the start and each update are logged, while
// zoom and combat calls pass unrecorded. The player's start is a fixed point, which keeps the
// tests free of camera arithmetic.
class RecordingInvasion final : public IInvasionContent {
public:
    void ApplyInvasionCameraZoom() override {}
    void RestoreInvasionCameraZoom() override {}
    engine::Vector3 InvasionInitialPlayerPosition(float planeZ) override { return {0, -5, planeZ}; }
    void ActivateContinuousInvasionStream() override {
        calls.push_back("Activate");
        if (onStart) onStart();
    }
    void UpdateInvasionSpawning(float) override { calls.push_back("Update"); }
    void TickInvasionCombat(float, float) override {}

    std::function<void()> onStart;
    std::vector<std::string> calls;
};

class ContentLineStreamTest : public AirShooterTest {
protected:
    void SetUp() override {
        AirShooterTest::SetUp();
        InstallStream();
    }

    // Everything afresh over another stage configuration.
    void RebuildStream(const std::string& stageConfig) {
        // The stream is constructed from the field and the control, so it has to be made again
        // after a rebuild; the old one would still work on the previous pair.
        Rebuild(stageConfig);
        InstallStream();
    }

    // Six columns are set here, before any stage is entered, and decide how the target list is cut
    // into rows. Tests that change other services do so after this and before EnterLines.
    void InstallStream() {
        StageTargetServices::Install(std::make_shared<testing_support::FakeStageTargetServices>());
        services_->lineStreamColumns = 6;
        stream_ = std::make_shared<ContentLineStream>(*field_, control_);
        field_->SetContentLineStream(stream_);
    }

    // Fourteen targets over six columns give the rows 0 to 5, 6 to 11 and 12 to 13, so the last
    // row is a short one.
    void EnterLines(ContentType content = ContentType::Challenge) {
        Enter(StageFieldConfig::Create(StageDirection::Up, StageFieldLayout::Scattered, 14, false, 1, 0, false),
              content);
    }

    // The target list's indices of the line in play.
    std::vector<int> LineIndices() const {
        std::vector<int> indices;
        for (const auto& target : control_->AirWaveTargets()) indices.push_back(target->Index());
        return indices;
    }

    // 0 is the bottom edge and 1 the top. With 16 units of height around the origin, y 3.52 gives
    // (3.52 + 8) / 16 = 0.72.
    float ViewportY(engine::Vector3 world) const { return camera_->WorldToViewportPoint(world).y; }

    std::shared_ptr<ContentLineStream> stream_;
};

TEST_F(ContentLineStreamTest, RowsBecomeLinesInOrderAndAShortLineTakesTheLeftmostSlots) {
    // The row is counted in the target list, not in lines played: when the middle row is skipped,
    // the second line still reports row 2.
    struct Line {
        int row;
        std::vector<int> indices;
    };
    struct Case {
        const char* name;
        std::vector<int> brokenEarly;
        std::vector<Line> lines;
    };
    const Case cases[] = {
        {"six, six and two", {}, {{0, {0, 1, 2, 3, 4, 5}}, {1, {6, 7, 8, 9, 10, 11}}, {2, {12, 13}}}},
        {"two left of the middle row", {6, 7, 8, 9}, {{0, {0, 1, 2, 3, 4, 5}}, {1, {10, 11}}, {2, {12, 13}}}},
        // Skipped in the call that finds it broken: the last row follows after the usual delay.
        {"middle row all broken", {6, 7, 8, 9, 10, 11}, {{0, {0, 1, 2, 3, 4, 5}}, {2, {12, 13}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        EnterLines();
        // Broken while the first line is already in play, so only rows still waiting are affected.
        // The stream has to leave these targets out when it builds a later line.
        for (int index : c.brokenEarly) Break(*field_->Targets().Targets()[static_cast<std::size_t>(index)]);

        std::vector<engine::Vector3> slots;
        for (std::size_t line = 0; line < c.lines.size(); ++line) {
            SCOPED_TRACE(testing::Message() << "line " << line);
            EXPECT_EQ(control_->AirWaveIndex(), c.lines[line].row);
            EXPECT_EQ(LineIndices(), c.lines[line].indices);
            // Positions and selectability are checked only after the intros, since a target cannot
            // be selected while it flies in.
            PlayIntros();
            const auto& targets = control_->AirWaveTargets();
            // The full first line supplies the six reference slots. Later lines are compared by
            // their place in the line, not by target index, so 12 and 13 must stand where 0 and 1
            // stood.
            if (line == 0) {
                for (const auto& target : targets) slots.push_back(target->Position());
            }
            for (std::size_t slot = 0; slot < targets.size(); ++slot) {
                EXPECT_TRUE(field_->Targets().IsSelectable(targets[slot].get()));
                EXPECT_LT((targets[slot]->Position() - slots[slot]).Magnitude(), 1e-4f) << "slot " << slot;
            }
            BreakWave();
            // No line follows the last one. For the others five frames make 0.083 s, the first
            // count to reach the 0.08 s delay; four make only 0.067 s.
            if (line + 1 < c.lines.size()) {
                // 0.08 s of 1/60 s frames, counted from the frame that finds the line broken.
                EXPECT_EQ(FramesUntilNextWave(), 5);
            }
        }
        // Six equal slots across the spawn band, at the hold height.
        ASSERT_EQ(slots.size(), 6u);
        // The band is 0.76 of 9 units, or 6.84 wide, and each slot 1.14. The first centre is half
        // a slot in from the left end: -3.42 + 0.57 = -2.85.
        EXPECT_NEAR(slots[0].x, -2.85f, 1e-4f);
        EXPECT_NEAR(slots[5].x, 2.85f, 1e-4f);
        EXPECT_NEAR(ViewportY(slots[0]), ContentLineStream::DefaultHoldViewportY, 1e-5f);
        Frame();
        EXPECT_EQ(events_, std::vector<std::string>{"Cleared Cleared"});
    }
}

TEST_F(ContentLineStreamTest, WithoutAWaveDelayTheNextLineComesInTheFrameThatFindsTheLineBroken) {
    RebuildStream(R"({"_layout": {}, "_camera": {}, "_flow": {}, "_pool": {}, "_airShooter": {"_waveDelay": 0},
                      "_visual": {}})");
    EnterLines();
    PlayIntros();
    BreakWave();
    // One frame is the least possible count: the frame that finds the line broken also brings in
    // the next, with no empty frame between.
    EXPECT_EQ(FramesUntilNextWave(), 1);
    EXPECT_EQ(LineIndices(), (std::vector<int>{6, 7, 8, 9, 10, 11}));
}

TEST_F(ContentLineStreamTest, ALineFliesInFromTheVisibleTopToItsHoldOneSlotAfterAnother) {
    struct Case {
        const char* name;
        std::optional<float> hold;
        bool fromVisibleTop;
    };
    // The visible top lies at 0.942 at most, for the smallest radius it allows for, so a hold at
    // 0.99 is above it and a flight from there would have to go upwards.
    const Case cases[] = {
        {"default hold", std::nullopt, true},
        // Above the visible top: the intro starts at the hold itself.
        {"hold above the visible top", 0.99f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The hold has to be in place before the stage is entered, because the first line is laid
        // out on entering.
        services_->holdViewportY = c.hold;
        // Frozen time keeps every view where its intro starts.
        engine::Time::SetTimeScale(0);
        EnterLines();
        const float hold = c.hold.value_or(ContentLineStream::DefaultHoldViewportY);
        const auto& line = control_->AirWaveTargets();
        ASSERT_EQ(line.size(), 6u);
        // Position is already the hold while the target still flies; AimPosition tells where its
        // view is. The two differ only in height, so the flight is straight down.
        for (const auto& target : line) {
            EXPECT_FALSE(field_->Targets().IsSelectable(target.get()));
            EXPECT_NEAR(ViewportY(target->Position()), hold, 1e-5f);
            const float start = c.fromVisibleTop ? control_->VisibleTopViewportY(target.get()) : hold;
            EXPECT_NEAR(ViewportY(target->AimPosition()), start, 1e-5f);
            EXPECT_FLOAT_EQ(target->AimPosition().x, target->Position().x);
        }
        if (!c.fromVisibleTop) continue;

        // Slot by slot 0.012 s apart: after 0.006 s only the first flies.
        engine::Time::SetTimeScale(1);
        // Frozen time has left the views at their starts, so this height is the second target's
        // own start. The frame of 0.006 s is half the gap between slots, enough to move the first
        // and not the second.
        const float start = line[1]->AimPosition().y;
        Frame(0.006);
        EXPECT_LT(line[0]->AimPosition().y, start - 1e-5f);
        EXPECT_FLOAT_EQ(line[1]->AimPosition().y, start);
        PlayIntros();
        for (const auto& target : line) {
            EXPECT_TRUE(field_->Targets().IsSelectable(target.get()));
            EXPECT_EQ(target->AimPosition(), target->Position());
        }
    }
}

TEST_F(ContentLineStreamTest, OnlyAPushingLineWithASpeedSlidesDownAndFailsTheStageAtTheFailLine) {
    struct Case {
        const char* name;
        bool pushes;
        float speed;
        std::optional<float> failLine;
        bool fails;
    };
    // Pushing and a speed above 0 are both needed: each of the last two cases lacks one of them
    // and must stay at its hold.
    const Case cases[] = {
        {"push", true, 3, std::nullopt, true},
        {"push to its own fail line", true, 3, 0.5f, true},
        {"hold", false, 3, std::nullopt, false},
        {"push at speed 0", true, 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        services_->pushesLine = c.pushes;
        services_->moveSpeed = c.speed;
        services_->failViewportY = c.failLine;
        EnterLines();
        const auto& line = control_->AirWaveTargets();
        // Copied before any frame runs, because line refers to the live list and its targets'
        // positions change as the line slides.
        std::vector<engine::Vector3> holds;
        for (const auto& target : line) holds.push_back(target->Position());
        // Flying its intro, the line does not move.
        while (control_->AirWaveIntroPending() > 0) {
            Frame();
            for (std::size_t i = 0; i < line.size(); ++i) EXPECT_EQ(line[i]->Position(), holds[i]);
        }

        float lowest = 1;
        // The limit of 600 frames ends the loop for lines that never fail. A pushing line moves 3
        // / 60 = 0.05 units a frame, so even the whole view height of 16 would take only 320
        // frames.
        for (int frame = 0; frame < 600 && !field_->Finished(); ++frame) {
            Frame();
            for (const auto& target : line) lowest = std::min(lowest, ViewportY(target->AimPosition()));
        }
        for (std::size_t i = 0; i < line.size(); ++i) EXPECT_FLOAT_EQ(line[i]->Position().x, holds[i].x);
        // A line that holds is compared exactly, without a tolerance: after ten seconds not even a
        // tiny drift is accepted.
        if (!c.fails) {
            EXPECT_FALSE(field_->Finished());
            for (std::size_t i = 0; i < line.size(); ++i) EXPECT_EQ(line[i]->Position(), holds[i]);
            continue;
        }
        // Failed in the frame the line reached the fail line: one frame's step (3 / 60 of 16) past it at most.
        const float failLine = c.failLine.value_or(ContentLineStream::DefaultFailViewportY);
        EXPECT_LE(lowest, failLine);
        EXPECT_GT(lowest, failLine - 3.0f / 60 / 16 - 1e-5f);
        EXPECT_EQ(field_->FinishState(), ContentLineStream::FailedLabel);
        // The event is the word Failed followed by the finish state, which itself begins with
        // Failed. A single entry also shows that the failure is reported once.
        EXPECT_EQ(events_, std::vector<std::string>{"Failed Failed: Content Line Passed"});
    }
}

TEST_F(ContentLineStreamTest, TheMilkyWayAndTheInvasionTakeTheStreamOver) {
    struct Case {
        ContentType content;
        const char* start;
    };
    for (const Case& c : {Case{ContentType::MilkyWay, "Initialize"}, Case{ContentType::Invasion, "Activate"}}) {
        SCOPED_TRACE(EnumName(c.content));
        SetUp();
        // Each brings its first target into the line itself.
        const auto start = [this] { control_->MutableAirWaveTargets().push_back(field_->Targets().Targets()[0]); };
        // Points into a recorder whose local shared_ptr ends with its branch below, so its later
        // use relies on the field holding a share of the recorder.
        std::vector<std::string>* calls = nullptr;
        if (c.content == ContentType::MilkyWay) {
            auto milkyWay = std::make_shared<RecordingMilkyWay>();
            milkyWay->onStart = start;
            calls = &milkyWay->calls;
            field_->SetMilkyWayContent(milkyWay);
        } else {
            auto invasion = std::make_shared<RecordingInvasion>();
            invasion->onStart = start;
            calls = &invasion->calls;
            field_->SetInvasionContent(invasion);
        }
        EnterLines(c.content);
        ASSERT_FALSE(calls->empty());
        EXPECT_EQ(calls->front(), c.start);
        // Started once, then stepped every frame.
        calls->erase(calls->begin());
        const std::vector<std::string> updates(calls->size() + 2, "Update");
        Frames(2);
        EXPECT_EQ(*calls, updates);
        // No row was taken as a line.
        EXPECT_EQ(control_->AirWaveIndex(), -1);
        // Only the target pushed by the callback is in the line, so the stream added none of its
        // own.
        EXPECT_EQ(LineIndices(), std::vector<int>{0});
    }
}

TEST_F(ContentLineStreamTest, ALinePositionIsTheCentreOfItsSlotsShareOfTheSpawnBand) {
    // Without a camera every slot stands at the first target's inset above the start.
    camera_->isMain = false;
    // Turning isMain off hides the camera from the stream without destroying it. The slot and the
    // asked height then no longer matter: slots 0 and 3 give the same point.
    const engine::Vector3 inset = field_->StartPosition() + engine::Vector3{0, 9.2f, 0};
    for (int slot : {0, 3}) EXPECT_EQ(stream_->ContentLinePosition(slot, 6, 0.72f), inset);
    camera_->isMain = true;

    // Across, x is (0.12 + 0.76 * (slot + 0.5) / count - 0.5) * 9: slot 1 of 2 gives 0.69 of the
    // width, or 1.71. Up, y is (viewportY - 0.5) * 16: 0.08 gives -6.72.
    struct Case {
        int slot, count;
        float viewportY;
        engine::Vector3 expected;
    };
    // The band 0.12..0.88 of a view 9 wide and 16 high.
    const Case cases[] = {
        {0, 6, 0.72f, {-2.85f, 3.52f, 0}},  // the leftmost of six at the default hold
        {5, 6, 0.72f, {2.85f, 3.52f, 0}},   // the rightmost
        {1, 2, 1, {1.71f, 8, 0}},           // the right half's centre at the top edge
        {0, 1, 0.5f, {0, 0, 0}},            // one slot: the band's centre
        {0, 0, 0.08f, {0, -6.72f, 0}},      // no slots count as one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.slot << " of " << c.count << " at " << c.viewportY);
        const engine::Vector3 position = stream_->ContentLinePosition(c.slot, c.count, c.viewportY);
        EXPECT_LT((position - c.expected).Magnitude(), 1e-4f) << position.x << ", " << position.y;
    }
}

TEST_F(ContentLineStreamTest, TheVisibleTopKeepsTheTargetsRadiusAndAMarginBelowTheEdge) {
    TargetModel target(BigNumber::FromLong(1), {0, 0, 0});
    camera_->isMain = false;
    // The fallback stands in for a missing camera and, two lines on, for a missing target, so
    // callers get a usable height in both cases.
    EXPECT_FLOAT_EQ(control_->VisibleTopViewportY(&target), AirShooterControl::FullyVisibleTopFallback);
    camera_->isMain = true;
    EXPECT_FLOAT_EQ(control_->VisibleTopViewportY(nullptr), AirShooterControl::FullyVisibleTopFallback);

    // The result is 1 less the radius over the height 16 less 0.03, with the radius raised to 0.45
    // and the result kept from falling below 0. Radius 0.1 counts as 0.45 and gives 0.942; 2 gives
    // 0.845; 20 would give -0.28 and ends at 0.
    struct Case {
        float radius;
        float expected;
    };
    const Case cases[] = {
        {0.1f, 1 - 0.45f / 16 - 0.03f},  // at least half the target size
        {2, 1 - 2.0f / 16 - 0.03f},
        {20, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        target.SetHitRadius(c.radius);
        EXPECT_NEAR(control_->VisibleTopViewportY(&target), c.expected, 1e-5f);
    }
}

}  // namespace
}  // namespace quorbit
