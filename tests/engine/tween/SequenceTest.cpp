/*
 * Checks how a Sequence places tweens, intervals, callbacks and other sequences on one timeline
 * and plays them. Each test builds a sequence, steps frames of a chosen length and then compares
 * probe values and the recorded events, which hold a name and a frame number. Building has to be
 * finished before the first step, and from then on the parts are driven by their sequence and not
 * on their own. The probes count reads and sets, which shows whether a part was touched at all.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "support/EngineTest.h"
#include "support/TweenProbe.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenHandle;

class SequenceTest : public testing_support::EngineTest {
protected:
    using Events = std::vector<std::pair<std::string, std::int64_t>>;

    // A callback that records its name and the frame it ran in.
    std::function<void()> Mark(std::string name) {
        // The name is captured by value because the callback runs long after Mark has returned;
        // the fixture itself outlives the frames a test steps.
        return [this, name] { events.emplace_back(name, engine::Time::FrameCount()); };
    }
    // Linear easing keeps the expected values simple: the share of time passed is the share of the
    // way covered.
    static TweenHandle Linear(TweenProbe& probe, float end, float seconds) {
        return Tween::To(probe.Get(), probe.Set(), end, seconds).SetEase(Ease::Linear);
    }

    Events events;
};

// Append puts a part at the current end, Join at the start of the part added before it, and Insert
// at a given time. So a runs from 0 to 0.2 s, b from 0 to 0.1 s, the interval to 0.25 s and c from
// 0.1 to 0.4 s, which sets the length of the whole.
TEST_F(SequenceTest, PartsRunAtTheirPlacesToTheMillisecond) {
    TweenProbe a, b, c;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(a, 1, 0.2f).OnComplete(Mark("a done")))
        .Join(Linear(b, 1, 0.1f).OnComplete(Mark("b done")))
        .AppendInterval(0.05f)
        .AppendCallback(Mark("appended call"))
        .Insert(0.1f, Linear(c, 1, 0.3f).OnStart(Mark("c start")).OnComplete(Mark("c done")))
        .InsertCallback(0.125f, Mark("inserted call"));
    sequence.OnComplete(Mark("sequence done"));
    EXPECT_NEAR(sequence.Duration(), 0.4, 1e-6);

    Frames(99, 0.001);  // frame n ends n milliseconds in
    EXPECT_EQ(c.reads + c.sets, 0);  // not reached yet
    Frames(51, 0.001);
    // At 150 ms a is at 0.15 / 0.2, and c has run for 50 of its 300 ms.
    EXPECT_FLOAT_EQ(a.value, 0.75f);
    EXPECT_NEAR(c.value, 0.05f / 0.3f, 1e-5);
    Frames(250, 0.001);
    const Events expected = {{"b done", 100},        {"c start", 100}, {"inserted call", 125}, {"a done", 200},
                             {"appended call", 250}, {"c done", 400},  {"sequence done", 400}};
    // Events of one frame must keep their order too: b ends before c starts, and the sequence
    // completes after its last part.
    EXPECT_EQ(events, expected);
    EXPECT_EQ(c.value, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, JoinedAndInsertedPartsReachTheirTabledValuesOnTheirFrames) {
    // A rise-and-settle: fade, rise and stretch together, then settle with an overshoot, then a pause.
    TweenProbe alpha{.value = 0}, y{.value = -42}, scale{.value = 0.95f};
    auto part = [](TweenProbe& probe, float end, float seconds, Ease ease) {
        return Tween::To(probe.Get(), probe.Set(), end, seconds).SetEase(ease);
    };
    Sequence sequence = Sequence::Create();
    sequence.Insert(0, part(alpha, 1, 0.16f, Ease::OutCubic))
        .Insert(0, part(y, 4, 0.2f, Ease::OutCubic))
        .Join(part(scale, 1.006f, 0.19f, Ease::OutQuad))
        .Insert(0.19f, part(y, 0, 0.11f, Ease::OutBack))
        .Join(part(scale, 1, 0.11f, Ease::OutBack))
        .AppendInterval(0.05f)
        .AppendCallback(Mark("pause over"));
    sequence.OnComplete(Mark("done"));
    // The settle runs from 0.19 to 0.3 s, and the appended pause follows the latest end, giving
    // 0.35 s.
    EXPECT_NEAR(sequence.Duration(), 0.35, 1e-6);

    struct Row {
        int frame;  // of 0.01 s: float frame times that sum to a hair less than each mark
        float alpha, y, scale;
    };
    // For frame 8 the fade is halfway, so OutCubic gives 1 - 0.5^3 = 0.875. The rise is at 0.4 of
    // its time: -42 + 46 * (1 - 0.6^3) = -5.936.
    const Row table[] = {
        {8, 0.875000f, -5.93600f, 0.987230f},  {15, 0.999756f, 3.28125f, 1.003518f},
        {16, 1.000000f, 3.63200f, 1.004604f},  {19, 1.000000f, 3.99425f, 1.006000f},
        {20, 1.000000f, 2.49031f, 1.003741f},   // the settle overrides the rise in their shared frame
        {25, 1.000000f, -0.39083f, 0.999413f},  // past the rest value: the overshoot
        {30, 1.000000f, 0.00000f, 1.000000f},
    };
    int frame = 0;
    for (const Row& row : table) {
        SCOPED_TRACE(row.frame);
        // Rows name absolute frames, so only the difference from the previous row is stepped.
        Frames(row.frame - frame, 0.01);
        frame = row.frame;
        EXPECT_NEAR(alpha.value, row.alpha, 1e-5);
        EXPECT_NEAR(y.value, row.y, 1e-4);
        EXPECT_NEAR(scale.value, row.scale, 1e-5);
    }
    EXPECT_EQ(alpha.value, 1.0f);  // each part lands exactly on its end on its frame
    EXPECT_EQ(y.value, 0.0f);
    EXPECT_EQ(scale.value, 1.0f);
    // Frame 34 is still inside the pause, and frame 35 ends it and the sequence together.
    Frames(4, 0.01);
    EXPECT_TRUE(events.empty());
    Frame(0.01);
    EXPECT_EQ(events, (Events{{"pause over", 35}, {"done", 35}}));
}

// One pass of inner takes 0.2 s, so its two loops fill 0.4 s. The prepended interval moves
// everything by 0.05 s: inner runs from 0.1 to 0.5 s, with loop ends at 0.3 and 0.5 s, and y
// follows up to 0.6 s.
TEST_F(SequenceTest, NestedSequencesLoopInsideAndMoveWithPrependedTime) {
    TweenProbe x, y;
    Sequence inner = Sequence::Create();
    inner.Append(Linear(x, 1, 0.1f)).AppendInterval(0.1f);
    inner.SetLoops(2).OnStepComplete(Mark("inner loop"));
    Sequence outer = Sequence::Create();
    outer.AppendInterval(0.05f)
        .Append(inner)
        .Append(Linear(y, 1, 0.1f).OnStart(Mark("y start")))
        .PrependInterval(0.05f);
    outer.OnComplete(Mark("outer done"));
    EXPECT_NEAR(outer.Duration(), 0.6, 1e-6);

    Frames(350, 0.001);  // inner's second loop, 0.05 s in: started over
    EXPECT_NEAR(x.value, 0.5f, 1e-4);
    Frames(250, 0.001);
    const Events expected = {{"inner loop", 300}, {"inner loop", 500}, {"y start", 500}, {"outer done", 600}};
    EXPECT_EQ(events, expected);
}

// Prepending 0.5 s moves the earlier tween from 0 to 0.5 s. The times are sums of powers of two,
// so floats hold them exactly and the boundary falls on the fourth frame.
TEST_F(SequenceTest, PrependPutsATweenFirstAndMovesTheRest) {
    TweenProbe first, second;
    Sequence sequence = Sequence::Create();
    sequence.Append(Linear(second, 1, 0.25f).OnStart(Mark("second")))
        .Prepend(Linear(first, 1, 0.5f).OnStart(Mark("first")));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 0.75);
    Frames(4, 0.125);
    EXPECT_EQ(first.value, 1.0f);
    EXPECT_EQ(second.sets, 1);  // reached exactly at 0.5 s: started on its start value
    EXPECT_EQ(events, (Events{{"first", 1}, {"second", 4}}));
}

TEST_F(SequenceTest, LoopsOfTweensOnOneValueRestartOrPlayBack) {
    struct Case {
        LoopType type;
        float inSecondLoop;  // 1/16 s into the second loop
        float atEnd;
    };
    const Case cases[] = {{LoopType::Restart, 0.5f, 2}, {LoopType::Yoyo, 1.5f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Ends whatever tweens are still live, so that each case starts from nothing.
        engine::Engine::ResetStatics();
        TweenProbe probe;
        Sequence sequence = Sequence::Create();
        // The second tween starts from where the first ended: starts are read when reached.
        sequence.Append(Linear(probe, 1, 0.125f)).Append(Linear(probe, 2, 0.125f));
        sequence.SetLoops(2, c.type);
        // One loop lasts 0.25 s. Six frames reach 0.1875 s, the middle of the second tween, which
        // goes from 1 to 2.
        Frames(6, 0.03125);
        EXPECT_FLOAT_EQ(probe.value, 1.5f);
        // Now at 0.3125 s, 0.0625 s into the second loop. Restart is halfway through the first
        // tween again, at 0.5; Yoyo comes back from 2 and is at 1.5.
        Frames(4, 0.03125);
        EXPECT_FLOAT_EQ(probe.value, c.inSecondLoop);
        Frames(6, 0.03125);
        EXPECT_EQ(probe.value, c.atEnd);
        EXPECT_FALSE(sequence.IsActive());
    }
}

TEST_F(SequenceTest, GatheredUnscaledMotionsRunTogetherWhileTheGameIsPaused) {
    TweenProbe alpha{.value = 0}, scale{.value = 0.85f}, slide{.value = -80};
    Sequence fadeScale = Sequence::Create();
    fadeScale.Append(Linear(alpha, 1, 0.25f)).Join(Linear(scale, 1, 0.25f)).PrependInterval(0.1f);
    Sequence slideIn = Sequence::Create();
    slideIn.Append(Linear(slide, 0, 0.3f));
    Sequence open = Sequence::Create();
    // Joining into an empty sequence places both at 0, so the longer one sets the length: 0.1 +
    // 0.25 s against 0.3 s.
    open.Join(fadeScale).Join(slideIn);
    // Only the outer sequence is set to unscaled time; the nested ones follow it, or they would
    // stand still at time scale 0.
    open.SetUpdate(true).OnComplete(Mark("open"));
    EXPECT_NEAR(open.Duration(), 0.35, 1e-6);

    engine::Time::SetTimeScale(0);
    Frames(200, 0.001);
    // The fade waits 0.1 s, so at 200 ms it has run 0.1 of its 0.25 s.
    EXPECT_FLOAT_EQ(alpha.value, 0.4f);
    EXPECT_FLOAT_EQ(scale.value, 0.85f + 0.15f * 0.4f);
    Frames(150, 0.001);
    EXPECT_EQ(events, (Events{{"open", 350}}));
    EXPECT_EQ(alpha.value, 1.0f);
    EXPECT_EQ(scale.value, 1.0f);
    EXPECT_EQ(slide.value, 0.0f);

    bool emptyDone = false;
    Sequence::Create().OnComplete([&] { emptyDone = true; });
    Frame();
    EXPECT_TRUE(emptyDone);  // nothing gathered: over on its first step
}

TEST_F(SequenceTest, DeadLinkStopsOnlyThatPartOrTheWholeSequence) {
    TweenProbe linked, free;
    bool alive = true;
    Sequence sequence = Sequence::Create();
    // The link belongs to the first part alone, so when it goes dead the joined part and the
    // sequence still run to their end.
    sequence.Append(Linear(linked, 1, 0.5f).SetLink([&] { return alive; })).Join(Linear(free, 1, 0.5f));
    sequence.OnComplete(Mark("done"));
    Frame(0.125);
    alive = false;
    const int setsBefore = linked.sets;
    Frames(4, 0.125);
    EXPECT_EQ(linked.sets, setsBefore);
    EXPECT_EQ(free.value, 1.0f);
    EXPECT_EQ(events.size(), 1u);

    TweenProbe part;
    bool ownerAlive = true;
    int kills = 0;
    Sequence owned = Sequence::Create();
    owned.Append(Linear(part, 1, 0.5f).OnKill([&] { ++kills; }));
    // Here the link is on the sequence, and its death takes the parts along; each of the two
    // OnKill callbacks adds one.
    owned.SetLink([&] { return ownerAlive; }).OnKill([&] { ++kills; });
    Frame(0.125);
    ownerAlive = false;
    const int partSets = part.sets;
    Frame(0.125);
    EXPECT_EQ(part.sets, partSets);
    EXPECT_FALSE(owned.IsActive());
    EXPECT_EQ(kills, 2);  // the sequence and its part
}

TEST_F(SequenceTest, KillFromAPartsCallbackStopsTheRestSafely) {
    TweenProbe before, after;
    Sequence sequence = Sequence::Create();
    int kills = 0;
    // The callback captures the sequence variable by reference, which works because the variable
    // outlives the frame that runs it.
    sequence.Append(Linear(before, 1, 0.25f))
        .AppendCallback([&] { sequence.Kill(); })
        .Append(Linear(after, 1, 0.25f).OnKill([&] { ++kills; }));
    sequence.OnKill([&] { ++kills; });
    Frame(1.0);  // one step over everything: the call in the middle ends it
    EXPECT_EQ(before.value, 1.0f);
    EXPECT_EQ(after.sets, 0);
    // The sequence counts one and the second tween the other: a part is killed with its sequence
    // even if it was never reached.
    EXPECT_EQ(kills, 2);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, RefusesWhatCannotBePlacedSafely) {
    // Must exist before the refused calls, whose messages it counts further down.
    engine::LogCapture log;
    TweenProbe probe, late, endless;
    const TweenHandle started = Linear(probe, 1, 1);
    Frame();
    Sequence sequence = Sequence::Create();
    sequence.Append(started);  // already running on its own
    sequence.Append(sequence);
    EXPECT_EQ(sequence.Duration(), 0.0);

    const TweenHandle part = Linear(late, 1, 0.5f);
    sequence.Append(part).Append(Linear(endless, 1, 0.25f).SetLoops(-1));
    EXPECT_DOUBLE_EQ(sequence.Duration(), 0.75);  // the endless part plays once
    // A copy of the handle refers to the same tween, so the refused Kill leaves the part active.
    TweenHandle nested = part;
    nested.Kill();  // controlled through its sequence only
    EXPECT_TRUE(nested.IsActive());
    Frame();
    sequence.AppendInterval(1);  // started: no more building
    EXPECT_DOUBLE_EQ(sequence.Duration(), 0.75);
    EXPECT_EQ(log.Count("[Tween] A sequence takes only a live tween that has not started and is in no sequence"), 1);
    EXPECT_EQ(log.Count("[Tween] A sequence cannot hold itself"), 1);
    EXPECT_EQ(log.Count("[Tween] A tween inside a sequence cannot loop forever; it plays once"), 1);
    EXPECT_EQ(log.Count("[Tween] A tween inside a sequence is controlled through its sequence"), 1);
    EXPECT_EQ(log.Count("[Tween] A sequence is built before it starts and before it is nested"), 1);
    // The accepted parts still play to their ends after all the refused calls.
    Seconds(1);
    EXPECT_EQ(late.value, 1.0f);
    EXPECT_EQ(endless.value, 1.0f);
}

}  // namespace
