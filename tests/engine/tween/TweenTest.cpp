/*
 * Checks the life of a single tween: when it starts, what it writes, how it loops, pauses,
 * completes and is killed, and what its handle does afterwards. A tween gets a getter, a setter,
 * an end value and a duration; it reads its start on the first step after any delay and then
 * writes through the setter once per step. Tests set it up through chained handle calls, step
 * frames and compare the target, the read and set counts and the order of callbacks. Frame times
 * are mostly binary fractions, so that boundaries fall exactly on a frame.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneGraph.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"
#include "support/TweenProbe.h"

namespace {

using engine::Color;
using engine::Component;
using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::Quaternion;
using engine::SceneGraph;
using engine::Sequence;
using engine::Tween;
using engine::TweenHandle;
using engine::Tweens;
using engine::Vector2;
using engine::Vector3;
using TweenTest = testing_support::EngineTest;

// A component with a float property, tweened through its member getter and setter.
class Glow : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) {
        alpha_ = alpha;
        ++sets;
        // Null unless a test supplies a counter, so the check is needed on every set.
        if (setsOutside) ++*setsOutside;
    }
    int sets = 0;
    int* setsOutside = nullptr;  // counts on after the component is freed

private:
    float alpha_ = 0;
};

TEST_F(TweenTest, CompletesOnTheFrameItsTimeIsReachedAndLandsExactlyOnTheEnd) {
    // A start other than 0 makes the last step prone to rounding if it were computed as start plus
    // difference, which is why the end is compared exactly.
    TweenProbe probe{.value = 0.1f};
    bool completed = false;
    // OutElastic ends on 1 only in exact arithmetic; the end value must still be hit exactly.
    const TweenHandle handle = Tween::To(probe.Get(), probe.Set(), 0.7f, 0.25f)
                                   .SetEase(Ease::OutElastic)
                                   .OnComplete([&] { completed = true; });
    Frames(14);  // 14/60 s < 0.25 s
    EXPECT_TRUE(handle.IsActive());
    EXPECT_FALSE(completed);
    Frame();  // 15/60 s = 0.25 s
    EXPECT_TRUE(completed);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_EQ(probe.value, 0.7f);
    EXPECT_EQ(probe.reads, 1);  // the start is read once, on the first step
}

TEST_F(TweenTest, TweenWithoutLengthEndsOnItsFirstStepEvenWhenLoopingForever) {
    struct Case {
        int loops;
        int steps;
    };
    // A finite tween without length reports each of its loops in the single step, so 3 loops give
    // 3 calls. An endless one would never run out of loops, so it reports one and ends.
    for (const Case c : {Case{1, 1}, Case{3, 3}, Case{-1, 1}}) {
        SCOPED_TRACE(c.loops);
        engine::Engine::ResetStatics();
        TweenProbe probe;
        int steps = 0;
        const TweenHandle handle =
            Tween::To(probe.Get(), probe.Set(), 5, 0).SetLoops(c.loops).OnStepComplete([&] { ++steps; });
        Frame();
        EXPECT_EQ(probe.value, 5.0f);
        EXPECT_EQ(steps, c.steps);
        EXPECT_FALSE(handle.IsActive());
    }
}

TEST_F(TweenTest, EveryValueTypeInterpolates) {
    Vector2 v2;
    Vector3 v3;
    // Black is opaque and Clear has alpha 0, so alpha alone shows the halfway point, 0.5.
    Color color = Color::Black();
    Quaternion rotation = Quaternion::Identity();
    Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{4, -2}, 1).SetEase(Ease::Linear);
    Tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{2, 4, 6}, 1).SetEase(Ease::Linear);
    Tween::To([&] { return color; }, [&](Color c) { color = c; }, Color::Clear(), 1).SetEase(Ease::Linear);
    const Quaternion quarterTurn = Quaternion::Euler(0, 0, 90);
    Tween::To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, quarterTurn, 1).SetEase(Ease::Linear);

    Frames(2, 0.25);
    EXPECT_TRUE(engine::NearlyEqual(v2, {2, -1}));
    EXPECT_TRUE(engine::NearlyEqual(v3, {1, 2, 3}));
    EXPECT_FLOAT_EQ(color.a, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), rotation), 45, 1e-3);  // on the arc, not a straight blend
    // The squares must sum to 1, as a quaternion that is not of unit length does not stand for a
    // pure rotation.
    EXPECT_NEAR(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w,
                1, 1e-5);
    Frames(2, 0.25);
    EXPECT_EQ(v2, (Vector2{4, -2}));
    EXPECT_EQ(color, Color::Clear());
    EXPECT_EQ(rotation, quarterTurn);
}

TEST_F(TweenTest, ATweenCreatedDuringAFrameFirstAdvancesInTheNext) {
    TweenProbe probe;
    // The zero delay makes the callback run inside the next Frame, so the tween is created while
    // that frame is under way.
    engine::Scheduler::After(0, engine::TimeKind::Real, [&] {
        Tween::To(probe.Get(), probe.Set(), 1, 0.2f).SetEase(Ease::Linear);
    });
    Frame(0.1);  // created in this frame's timers phase
    EXPECT_EQ(probe.sets, 0);
    // This is the first frame that counts: 0.1 of 0.2 s gives 0.5. Had the creating frame counted
    // as well, the value would already be 1.
    Frame(0.1);
    EXPECT_FLOAT_EQ(probe.value, 0.5f);
    Frame(0.1);
    EXPECT_EQ(probe.value, 1.0f);
}

TEST_F(TweenTest, DelayWaitsBeforeReadingTheStart) {
    TweenProbe probe;
    int started = 0;
    Tween::To(probe.Get(), probe.Set(), 1, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] { ++started; });
    // Stops at 0.375 s, one frame before the delay of 0.5 s ends.
    Frames(3, 0.125);
    probe.value = 0.5f;  // changed during the delay: the tween starts from here
    Frame(0.125);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(probe.reads, 1);
    // Halfway through the 0.5 s that follow the delay, from 0.5 to 1, so 0.75.
    Frames(2, 0.125);
    EXPECT_FLOAT_EQ(probe.value, 0.75f);
}

// Each loop takes four frames. A frame that lands on a loop's end shows the end value and not the
// start of the next loop, so Restart reads 10 on frames 4, 8 and 12. Incremental moves both ends
// on by 10 per loop and finishes at 30.
TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        std::vector<float> expected;  // after each 0.25 s frame
    };
    const Case cases[] = {
        {LoopType::Restart, {2.5f, 5, 7.5f, 10, 2.5f, 5, 7.5f, 10, 2.5f, 5, 7.5f, 10}},
        {LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5, 7.5f, 10}},
        {LoopType::Incremental, {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20, 22.5f, 25, 27.5f, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::Engine::ResetStatics();
        TweenProbe probe;
        int steps = 0, completions = 0;
        const TweenHandle handle = Tween::To(probe.Get(), probe.Set(), 10, 1)
                                       .SetEase(Ease::Linear)
                                       .SetLoops(3, c.type)
                                       .OnStepComplete([&] { ++steps; })
                                       .OnComplete([&] { ++completions; });
        // The total counts the loops: 3 times 1 s.
        EXPECT_DOUBLE_EQ(handle.TotalDuration(), 3.0);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            Frame(0.25);
            EXPECT_FLOAT_EQ(probe.value, c.expected[i]) << "frame " << i + 1;
        }
        EXPECT_EQ(steps, 3);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(handle.IsActive());
    }
}

TEST_F(TweenTest, IncrementalRotationTurnsOnByTheSameArcEachLoop) {
    Quaternion rotation = Quaternion::Euler(0, 0, 10);
    Tween::To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, Quaternion::Euler(0, 0, 70), 1)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Incremental);
    // Each loop adds 60 degrees, so 2.5 loops from 10 give 10 + 150 = 160.
    Frames(5, 0.5);  // 2.5 loops
    EXPECT_NEAR(rotation.EulerAngles().z, 160, 1e-2);
    Frame(0.5);
    // Compared as an angle between rotations, because 190 and -170 degrees are the same turn and
    // Euler angles could show either.
    EXPECT_NEAR(Quaternion::Angle(rotation, Quaternion::Euler(0, 0, 190)), 0, 1e-2);
}

TEST_F(TweenTest, AFrameLongerThanSeveralLoopsReportsEachLoop) {
    TweenProbe probe;
    std::vector<float> atStep;
    Tween::To(probe.Get(), probe.Set(), 1, 0.1f).SetLoops(-1).OnStepComplete([&] { atStep.push_back(probe.value); });
    // Passes the loop ends at 0.1, 0.2 and 0.3 s in a single step and stops halfway into the
    // fourth loop.
    Frame(0.35);
    EXPECT_EQ(atStep, (std::vector<float>{1, 1, 1}));  // each loop ended on its end value
    // An endless tween must go on reporting after the long frame.
    Frames(100);
    EXPECT_GT(atStep.size(), 3u);
}

TEST_F(TweenTest, UnscaledTweenRunsWhileTheTimeScaleIsZero) {
    engine::Time::SetTimeScale(0);
    TweenProbe scaled, unscaled, fast;
    Tween::To(scaled.Get(), scaled.Set(), 1, 1);
    // SetUpdate(true) puts the tween on unscaled time, so it passes its full second while game
    // time stands still.
    Tween::To(unscaled.Get(), unscaled.Set(), 1, 1).SetUpdate(true);
    Seconds(1.0);
    EXPECT_EQ(scaled.value, 0.0f);
    EXPECT_EQ(unscaled.value, 1.0f);

    engine::Time::SetTimeScale(1);
    // The tween's own time scale of 2 turns 4 * 0.125 = 0.5 s of frames into the full second it
    // needs.
    const TweenHandle doubled = Tween::To(fast.Get(), fast.Set(), 1, 1).SetTimeScale(2);
    Frames(4, 0.125);
    EXPECT_FALSE(doubled.IsActive());
    EXPECT_EQ(fast.value, 1.0f);
}

TEST_F(TweenTest, PausedTweenHoldsAndPlaysOnFromWhereItWas) {
    TweenProbe probe;
    TweenHandle handle = Tween::To(probe.Get(), probe.Set(), 1, 1).SetEase(Ease::Linear);
    Frame(0.25);
    handle.Pause();
    EXPECT_FALSE(handle.IsPlaying());
    // Two seconds pass, twice the tween's length, so a pause that only hid the writes would be
    // noticed.
    Frames(8, 0.25);
    EXPECT_FLOAT_EQ(probe.value, 0.25f);
    handle.Play();
    EXPECT_TRUE(handle.IsPlaying());
    Frame(0.25);
    EXPECT_FLOAT_EQ(probe.value, 0.5f);
    // Counts just the two frames that played, not the paused time.
    EXPECT_DOUBLE_EQ(handle.Elapsed(), 0.5);
}

TEST_F(TweenTest, KillAndCompleteRunTheirCallbacksInOrder) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*act)(TweenHandle&);
        float value;
        std::vector<std::string> calls;
    };
    // A plain kill leaves the value where it was, at 0.25. Completing first writes the end value
    // and then reports the step, the completion and the kill, in that order; Kill(true) and
    // Complete() come to the same.
    const Case cases[] = {
        {"kill", [](TweenHandle& h) { h.Kill(); }, 0.25f, {"kill"}},
        {"kill complete", [](TweenHandle& h) { h.Kill(true); }, 1, {"step", "complete", "kill"}},
        {"complete", [](TweenHandle& h) { h.Complete(); }, 1, {"step", "complete", "kill"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::ResetStatics();
        TweenProbe probe;
        std::vector<std::string> calls;
        TweenHandle handle = Tween::To(probe.Get(), probe.Set(), 1, 1)
                                 .SetEase(Ease::Linear)
                                 .OnStepComplete([&] { calls.push_back("step"); })
                                 .OnComplete([&] { calls.push_back("complete"); })
                                 .OnKill([&] { calls.push_back("kill"); });
        Frame(0.25);
        // Called between frames, so the checks that follow show that the act takes effect at once
        // and not on the next step.
        c.act(handle);
        EXPECT_FALSE(handle.IsActive());
        EXPECT_FLOAT_EQ(probe.value, c.value);
        EXPECT_EQ(calls, c.calls);
        handle.Kill();  // a dead handle does nothing
        Frame(0.25);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(TweenTest, CompleteHasNoEffectOnEndlessLoops) {
    TweenProbe probe;
    TweenHandle handle = Tween::To(probe.Get(), probe.Set(), 1, 1).SetLoops(-1);
    Frame(0.25);
    handle.Complete();
    EXPECT_TRUE(handle.IsActive());
    // The argument asks to complete first, which endless loops do not allow, but the kill itself
    // must still happen.
    handle.Kill(true);  // nothing to complete: just killed
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
    TweenProbe a, b;
    int kills = 0;
    // Declared before the tween so that the callback can capture it by reference. It is assigned
    // before the first Frame, and the callback does not run earlier than that.
    TweenHandle self;
    self = Tween::To(a.Get(), a.Set(), 1, 1).OnUpdate([&] {
        // Fires during the second step, so the tween has to stop while it is being stepped.
        if (a.sets == 2) self.Kill();
    });
    self.OnKill([&] {
        ++kills;
        // The kill is already under way, so this must not call OnKill again; the count stays at 1.
        self.Kill();  // again, from its own OnKill
    });
    // This one's completion kills a later tween in the same frame, before that one is stepped.
    TweenHandle other;
    // Lasts one frame of 0.1 s. It was created before the other tween and is stepped first, so its
    // completion comes before that one's first read or write.
    Tween::To([] { return 0.0f; }, [](float) {}, 1, 0.1f).OnComplete([&] { other.Kill(); });
    other = Tween::To(b.Get(), b.Set(), 1, 1);
    Frames(10, 0.1);
    EXPECT_EQ(a.sets, 2);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(b.sets, 0);
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, DeadLinkKillsWithoutTouchingTheTarget) {
    TweenProbe running, waiting;
    bool alive = true;
    int kills = 0;
    const TweenHandle handle =
        Tween::To(running.Get(), running.Set(), 1, 1).SetLink([&] { return alive; }).OnKill([&] { ++kills; });
    // Still in its delay when the link goes dead, which shows that links are checked while waiting
    // too.
    const TweenHandle delayed = Tween::To(waiting.Get(), waiting.Set(), 1, 1).SetDelay(0.5f).SetLink([&] {
        return alive;
    });
    Frame(0.25);
    const int setsBefore = running.sets;
    alive = false;
    Frame(0.25);
    EXPECT_EQ(running.sets, setsBefore);
    EXPECT_EQ(kills, 1);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_FALSE(delayed.IsActive());
    // Neither a read nor a set: the tween never got as far as its start.
    EXPECT_EQ(waiting.reads + waiting.sets, 0);
}

TEST_F(TweenTest, KillByIdTakesOnlyThatId) {
    TweenProbe a, b, c;
    Tween::To(a.Get(), a.Set(), 1, 1).SetId("fx");
    Tween::To(b.Get(), b.Set(), 1, 1).SetId("fx");
    const TweenHandle kept = Tween::To(c.Get(), c.Set(), 1, 1).SetId("other");
    Frame(0.25);
    // Returns how many tweens it killed. The true asks to complete them first, which is why both
    // probes are at 1.
    EXPECT_EQ(Tweens::Kill("fx", true), 2);
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 1.0f);
    // The two are gone, so the same id now finds nothing.
    EXPECT_EQ(Tweens::Kill("fx"), 0);
    EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenTest, HandlesOfDeadTweensNeitherDangleNorKeepTheirCaptures) {
    auto owned = std::make_shared<float>(0.0f);
    std::weak_ptr<float> watch = owned;
    // Both lambdas hold a copy of the pointer. After the reset below, the tween is the only owner
    // left, so the weak pointer tells when its callbacks are freed.
    TweenHandle handle = Tween::To([owned] { return *owned; }, [owned](float v) { *owned = v; }, 1, 0.1f);
    owned.reset();
    Frame(0.1);
    EXPECT_FALSE(handle.IsActive());
    EXPECT_TRUE(watch.expired());  // the finished tween freed what it captured
    // Setting up a dead tween does nothing, but each call still returns a handle, so the chain can
    // go on.
    handle.SetEase(Ease::InQuad).SetDelay(1).OnComplete([] {}).Pause();
    EXPECT_EQ(handle.Duration(), 0.0);

    const TweenHandle survivor = Tween::To([] { return 0.0f; }, [](float) {}, 1, 1);
    // The tween is still running here, so it is the reset that ends it and makes the handle
    // inactive.
    engine::Engine::ResetStatics();
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_FALSE(TweenHandle{}.IsActive());
}

TEST_F(TweenTest, ManyTweensAtOnceAndTheOnesStartedWhereTheyLivedDriveOnlyTheirOwnTargets) {
    // Two waves of more tweens and sequences at once than one chunk of node memory holds; the second wave
    // starts once the first has ended and been let go, so it lives where the first did.
    constexpr int Count = 40;
    for (int wave = 1; wave <= 2; ++wave) {
        // Sized once and not grown afterwards, because the setters hold references to its
        // elements.
        std::vector<float> values(Count, 0);
        std::vector<TweenHandle> handles;
        for (int i = 0; i < Count; ++i) {
            // A reference bound to the element: capturing it by reference captures the element
            // itself, so the lambdas stay valid after this pass of the loop.
            float& value = values[static_cast<std::size_t>(i)];
            // The ends are 100 to 139 in the first wave and 200 to 239 in the second. No two are
            // alike, so a tween that wrote to another's target, or one left over from the first
            // wave, would show up.
            const auto end = static_cast<float>(wave * 100 + i);
            handles.push_back(Tween::To([&value] { return value; }, [&value](float v) { value = v; }, end, 0.02f));
            Sequence sequence = Sequence::Create();
            sequence.AppendInterval(0.02f);
            handles.push_back(sequence);
        }
        // Half of the 0.02 s: every tween and sequence must be alive at the same time for the
        // count to fill the memory.
        Frame(0.01);
        for (const TweenHandle& handle : handles) EXPECT_TRUE(handle.IsActive()) << wave;
        Frame(0.01);
        for (const TweenHandle& handle : handles) EXPECT_FALSE(handle.IsActive()) << wave;
        for (int i = 0; i < Count; ++i) EXPECT_EQ(values[static_cast<std::size_t>(i)], wave * 100 + i) << wave;
    }
}

TEST_F(TweenTest, OvershootIsSetPerTween) {
    TweenProbe standard, softer;
    Tween::To(standard.Get(), standard.Set(), 10, 1).SetEase(Ease::OutBack);
    Tween::To(softer.Get(), softer.Set(), 10, 1).SetEase(Ease::OutBack, 1.35f);
    Frame(0.5);
    // Half the time on OutBack gives 1.087697 with the standard overshoot and 1.04375 with 1.35,
    // each times the end value of 10.
    EXPECT_NEAR(standard.value, 10.87697f, 1e-4);
    EXPECT_NEAR(softer.value, 10.4375f, 1e-4);
    Frame(0.5);
    EXPECT_EQ(softer.value, 10.0f);
}

TEST_F(TweenTest, OnKillAlsoRunsAfterANormalCompletion) {
    std::vector<std::string> calls;
    TweenProbe single, part;
    TweenHandle tween;
    // Assigned to a variable declared beforehand, because OnKill asks the handle whether the tween
    // is active; the expected answer is that it is already dead by then.
    tween = Tween::To(single.Get(), single.Set(), 1, 0.5f)
                .OnComplete([&] { calls.push_back("tween complete"); })
                .OnKill([&] { calls.push_back(tween.IsActive() ? "tween kill, alive" : "tween kill"); });
    Sequence sequence = Sequence::Create();
    // The part ends at 0.25 s and the interval keeps its sequence going to 0.5 s, so there is a
    // time when the part is finished but not yet killed.
    sequence.Append(Tween::To(part.Get(), part.Set(), 1, 0.25f).OnKill([&] { calls.push_back("part kill"); }))
        .AppendInterval(0.25f);
    sequence.OnComplete([&] { calls.push_back("sequence complete"); }).OnKill([&] {
        calls.push_back("sequence kill");
    });
    Frame(0.25);
    EXPECT_TRUE(calls.empty());  // a finished part lives on with its sequence
    Frame(0.25);
    // Both motions end on this frame. The single tween was created first and reports first; the
    // sequence then completes and is killed before its part.
    const std::vector<std::string> expected = {"tween complete", "tween kill", "sequence complete", "sequence kill",
                                               "part kill"};
    EXPECT_EQ(calls, expected);
    Frames(3);
    EXPECT_EQ(calls.size(), expected.size());  // once only
}

TEST_F(TweenTest, ChangeEndValueRestartsFromTheCurrentValueOverTheNewDuration) {
    TweenProbe probe;
    int starts = 0, completions = 0;
    TweenHandle handle = Tween::To(probe.Get(), probe.Set(), 10, 1)
                             .SetEase(Ease::Linear)
                             .SetDelay(0.25f)
                             .OnStart([&] { ++starts; })
                             .OnComplete([&] { ++completions; });
    // The delay uses up the first frame, so 0.5 s of the tween have passed and the value is 5.
    Frames(3, 0.25);
    EXPECT_FLOAT_EQ(probe.value, 5);
    // The new end and duration replace the old ones, and the time starts again from zero.
    handle.ChangeEndValue(2.0f, 0.5f);
    const float expected[] = {3.5f, 2};  // from 5 towards 2, no delay again
    for (const float value : expected) {
        EXPECT_EQ(completions, 0);
        Frame(0.25);
        EXPECT_FLOAT_EQ(probe.value, value);
    }
    EXPECT_EQ(completions, 1);
    // A redirect is not a new start, so OnStart is not called again.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(probe.reads, 2);  // its start, then the current value at the change
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, ChangeEndValueBeforeTheStartOnlyRetargets) {
    TweenProbe probe;
    TweenHandle handle = Tween::To(probe.Get(), probe.Set(), 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Frame(0.25);
    // The delay is still running, so there is no current value to start from yet. Only the end and
    // the duration change, and the rest of the delay remains.
    handle.ChangeEndValue(4.0f, 0.5f);
    probe.value = 2;  // the start is still read when the delay ends
    Frames(2, 0.25);
    // The delay ended at 0.5 s and 0.25 of the new 0.5 s have passed: halfway from 2 to 4.
    EXPECT_FLOAT_EQ(probe.value, 3);
    Frame(0.25);
    EXPECT_EQ(probe.value, 4.0f);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenTest, ChangeEndValueFromTheLastStepsCallbackKeepsTheTweenGoing) {
    TweenProbe probe;
    int completions = 0;
    bool redirected = false;
    TweenHandle handle;
    handle = Tween::To(probe.Get(), probe.Set(), 1, 0.5f)
                 .SetEase(Ease::Linear)
                 .OnUpdate([&] {
                     // Comparing with 1 exactly works because the last step writes the end value
                     // itself. The flag limits the redirect to one.
                     if (probe.value == 1 && !redirected) {
                         redirected = true;
                         handle.ChangeEndValue(3.0f, 0.5f);
                     }
                 })
                 .OnComplete([&] { ++completions; });
    Frames(2, 0.25);
    EXPECT_TRUE(redirected);
    EXPECT_EQ(completions, 0);  // the step that reached the old end no longer completes
    Frame(0.25);
    // Halfway from 1 to 3: the new run starts from the value reached and not from the original 0.
    EXPECT_FLOAT_EQ(probe.value, 2);
    Frame(0.25);
    EXPECT_EQ(probe.value, 3.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ChangeEndValueRefusesSequencesTheirPartsAndOtherValueTypes) {
    engine::LogCapture log;
    TweenProbe probe, part;
    TweenHandle single = Tween::To(probe.Get(), probe.Set(), 1, 1).SetEase(Ease::Linear);
    TweenHandle nested = Tween::To(part.Get(), part.Set(), 1, 1);
    Sequence sequence = Sequence::Create();
    sequence.Append(nested);
    Frame(0.5);
    // The tween runs on floats, so a Vector2 is refused and the old end stays.
    single.ChangeEndValue(Vector2{5, 5}, 1);
    // A sequence has no value of its own, so it is refused with the same message, which makes the
    // count below 2. Its part is refused with a different one.
    sequence.ChangeEndValue(5.0f, 1);
    nested.ChangeEndValue(5.0f, 1);
    EXPECT_EQ(log.Count("[Tween] ChangeEndValue takes a tween of the same value type"), 2);
    EXPECT_EQ(log.Count("[Tween] A tween inside a sequence is controlled through its sequence"), 1);
    // Completes the second that both began with, showing that the refused calls changed neither
    // end nor duration.
    Frame(0.5);
    EXPECT_EQ(probe.value, 1.0f);
    EXPECT_EQ(part.value, 1.0f);
}

TEST_F(TweenTest, ALinkedTweenDiesWithItsSceneObject) {
    struct Case {
        const char* name;
        bool linkComponent;
        // Gets all three objects so that each case can destroy a different one; the lambdas leave
        // the others unnamed.
        void (*destroy)(GameObject& parent, GameObject& object, Glow& glow);
        bool dies;
    };
    const Case cases[] = {
        {"object destroyed", false, [](GameObject&, GameObject& o, Glow&) { SceneGraph::Destroy(&o); }, true},
        {"ancestor destroyed", false, [](GameObject& p, GameObject&, Glow&) { SceneGraph::Destroy(&p); }, true},
        {"component destroyed", true, [](GameObject&, GameObject&, Glow& g) { SceneGraph::Destroy(&g); }, true},
        {"component's object", true, [](GameObject&, GameObject& o, Glow&) { SceneGraph::Destroy(&o); }, true},
        {"another object", false,
         [](GameObject&, GameObject&, Glow&) { SceneGraph::Destroy(&GameObject::Create("other")); }, false},
    };
    // The last case is the counterpart: destroying an unrelated object must leave the tween to
    // finish.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::ResetStatics();
        GameObject& parent = GameObject::Create("parent");
        GameObject& object = GameObject::Create("object", &parent);
        Glow& glow = object.AddComponent<Glow>();
        int sets = 0;
        // Needed because the component may be gone by the last checks, and its own counter with
        // it.
        glow.setsOutside = &sets;
        int kills = 0;
        // The member-function form of To is given the component and needs no SetLink, yet it dies
        // with it. The lambda form knows nothing of the object until SetLink names it.
        TweenHandle handle =
            c.linkComponent
                ? Tween::To(glow, &Glow::Alpha, &Glow::SetAlpha, 1, 1)
                : Tween::To([&] { return glow.Alpha(); }, [&](float a) { glow.SetAlpha(a); }, 1, 1).SetLink(object);
        handle.OnKill([&] { ++kills; });
        Frame(0.25);
        // Taken before the destroy, so a single write after it would make the counts differ.
        const int setsBefore = sets;
        c.destroy(parent, object, glow);
        Frame(0.25);  // the objects are still there during this frame's tweens, and freed at its end
        if (c.dies) {
            EXPECT_EQ(sets, setsBefore);
            EXPECT_EQ(kills, 1);
            EXPECT_FALSE(handle.IsActive());
            // Long enough for the tween to have completed had it lived, and for the objects to be
            // freed; neither may bring a second kill.
            Frames(4, 0.25);
            EXPECT_EQ(kills, 1);
        } else {
            // Brings the time to 1.25 s, past the tween's length of 1 s.
            Frames(3, 0.25);
            EXPECT_EQ(glow.Alpha(), 1.0f);
            EXPECT_EQ(kills, 1);  // after completing
        }
    }
}

}  // namespace
