/*
 * Exercises a guide quest line with two tracks: a normal list played once and a repeat list that
 * wraps and counts cycles. A signal is matched against the conditions of each track's current
 * quest, raises the counters in that track's state up to their goals, and a completed quest lets
 * Advance move the index and start fresh counters. The sequence holds only the quest lists; all
 * progress lives in the GuideQuestTrackState passed in, so one const sequence can serve many
 * states. Views are snapshots of a quest with its counters.
 */
#include "framework/idle/GuideQuestSequence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace halvicorn;
using Counters = std::vector<std::int64_t>;
using Mode = GuideQuestProgressMode;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// The 100 gold reward is a valid one, so only the id and the conditions can make a quest built
// here invalid.
GuideQuestDefinitionPtr Quest(const std::string& id, std::vector<GuideQuestCondition> conditions) {
    return std::make_shared<const GuideQuestDefinition>(id, "", false, std::move(conditions),
                                                        RewardEntry("gold", 100, ""));
}

// The id doubles as the condition type, so Live("a", 1) feeds the quest "a" and leaves a quest "b"
// alone.
GuideQuestDefinitionPtr Quest(const std::string& id, std::int64_t goal, Mode mode = Mode::Accumulate) {
    return Quest(id, {GuideQuestCondition(id, "", goal, mode)});
}

ProgressSignal Live(const std::string& type, std::int64_t amount, const std::string& target = "") {
    return ProgressSignal(type, amount, ProgressSource::LivePlay, target);
}

TEST(GuideQuestCondition, MatchesTypeAndTargetIgnoringCase) {
    const GuideQuestCondition weapon(" Weapon_Merge ", "W1", 1, Mode::Accumulate);
    EXPECT_TRUE(weapon.Matches(Live("weapon_merge", 1, "w1")));
    EXPECT_FALSE(weapon.Matches(Live("weapon_merge", 1, "W2")));
    // A condition that names a target is not met by a signal without one, while an empty condition
    // target accepts whatever target the signal carries.
    EXPECT_FALSE(weapon.Matches(Live("weapon_merge", 1)));
    EXPECT_FALSE(weapon.Matches(Live("upgrade_level", 1, "W1")));

    const GuideQuestCondition any("weapon_merge", "", 1, Mode::Accumulate);
    EXPECT_TRUE(any.Matches(Live("WEAPON_MERGE", 1, "W1")));
    EXPECT_TRUE(any.Matches(Live("weapon_merge", 1, "W2")));

    // Case folding reaches beyond ASCII, so É equals é, but the accent still counts: a plain E is
    // another target.
    const GuideQuestCondition named("boss_clear", "Éclair", 1, Mode::Accumulate);
    EXPECT_TRUE(named.Matches(Live("boss_clear", 1, "éCLAIR")));
    EXPECT_FALSE(named.Matches(Live("boss_clear", 1, "Eclair")));
}

TEST(GuideQuestCondition, GoalIsAtLeastOne) {
    // A goal of 0 would be met by a counter that has not moved, making the quest complete before
    // any play.
    EXPECT_EQ(GuideQuestCondition("stage_clear", "", 0, Mode::Accumulate).Goal(), 1);
    EXPECT_EQ(GuideQuestCondition("stage_clear", "", -3, Mode::Highest).Goal(), 1);
}

TEST(GuideQuestDefinition, ValidNeedsAnIdAConditionAndAReward) {
    const std::vector<GuideQuestCondition> one{GuideQuestCondition("stage_clear", "", 1, Mode::Accumulate)};
    EXPECT_TRUE(GuideQuestDefinition("q1", "", false, one, RewardEntry("gold", 5, "")).IsValid());
    EXPECT_FALSE(GuideQuestDefinition(" ", "", false, one, RewardEntry("gold", 5, "")).IsValid());
    EXPECT_FALSE(GuideQuestDefinition("q1", "", false, {}, RewardEntry("gold", 5, "")).IsValid());
    EXPECT_FALSE(GuideQuestDefinition("q1", "", false, one, RewardEntry("gold", 0, "")).IsValid());
}

TEST(GuideQuestSequence, CountersFollowTheirModeAndStopAtTheGoal) {
    struct Case {
        const char* name;
        Mode mode;
        std::vector<std::int64_t> amounts;
        std::vector<bool> changed;
        std::int64_t final;
    };
    // Accumulate sums: 4, then 4 + 9 = 13 held at 10, then nothing left to add. Highest keeps the
    // best single amount: 7, then 5 is lower and ignored, then 12 is held at 10.
    const Case cases[] = {
        {"accumulate", Mode::Accumulate, {4, 9, 1}, {true, true, false}, 10},
        {"highest", Mode::Highest, {7, 5, 12}, {true, false, true}, 10},
        {"highest repeated", Mode::Highest, {7, 7}, {true, false}, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuideQuestDefinitionPtr quest = Quest("upgrade_level", 10, c.mode);
        GuideQuestTrackState state;
        for (std::size_t i = 0; i < c.amounts.size(); ++i) {
            // Apply reports whether a counter moved, not whether the signal matched, so a repeated
            // best of 7 returns false.
            EXPECT_EQ(GuideQuestSequence::Apply(quest, &state, Live("upgrade_level", c.amounts[i])), c.changed[i])
                << "signal " << i;
        }
        EXPECT_EQ(state.Progress, Counters{c.final});
    }
}

TEST(GuideQuestSequence, OnlyLivePlaySignalsWithATypeAndAmountCount) {
    const GuideQuestSequence sequence({Quest("stage_clear", 5)}, {Quest("stage_clear", 5)});
    for (const ProgressSource source :
         {ProgressSource::OfflineSimulation, ProgressSource::Recovery, ProgressSource::Debug}) {
        GuideQuestTrackState normal;
        GuideQuestTrackState repeat;
        // Both the two-track call and the static single-track call have to refuse the source,
        // since either can be the entry point.
        EXPECT_FALSE(sequence.Apply(&normal, &repeat, ProgressSignal("stage_clear", 1, source, "")));
        EXPECT_FALSE(GuideQuestSequence::Apply(sequence.CurrentNormal(&normal), &normal,
                                               ProgressSignal("stage_clear", 1, source, "")));
        // The counters are read through a view, which is fitted to the quest and so holds one zero
        // even though no signal was accepted.
        EXPECT_EQ(sequence.Normal(&normal).Progress(), Counters{0});
    }
    GuideQuestTrackState state;
    EXPECT_FALSE(sequence.ApplyNormal(&state, Live("stage_clear", 0)));
    EXPECT_FALSE(sequence.ApplyNormal(&state, Live("", 3)));
    EXPECT_FALSE(sequence.ApplyNormal(nullptr, Live("stage_clear", 1)));
}

TEST(GuideQuestSequence, OneSignalFeedsBothTracksAndEveryMatchingCondition) {
    // Both conditions share a type, but only the second names a target. A merge of W2 therefore
    // moves the first counter alone, and a later merge of w1 moves both.
    const GuideQuestDefinitionPtr twoGoals =
        Quest("merge", {GuideQuestCondition("weapon_merge", "", 2, Mode::Accumulate),
                        GuideQuestCondition("weapon_merge", "W1", 1, Mode::Accumulate)});
    const GuideQuestSequence sequence({twoGoals}, {Quest("weapon_merge", 3)});
    GuideQuestTrackState normal;
    GuideQuestTrackState repeat;

    EXPECT_TRUE(sequence.Apply(&normal, &repeat, Live("weapon_merge", 1, "W2")));
    EXPECT_EQ(normal.Progress, (Counters{1, 0}));
    EXPECT_EQ(repeat.Progress, Counters{1});
    // One met condition is not enough; with counters {1, 0} against goals {2, 1} both still fall
    // short.
    EXPECT_FALSE(sequence.Normal(&normal).Completed());

    EXPECT_TRUE(sequence.Apply(&normal, &repeat, Live("weapon_merge", 1, "w1")));
    EXPECT_EQ(normal.Progress, (Counters{2, 1}));
    EXPECT_TRUE(sequence.Normal(&normal).Completed());
    EXPECT_EQ(repeat.Progress, Counters{2});

    // The complete normal quest takes nothing more; the repeat track still does.
    EXPECT_TRUE(sequence.Apply(&normal, &repeat, Live("weapon_merge", 1)));
    EXPECT_EQ(normal.Progress, (Counters{2, 1}));
    EXPECT_EQ(repeat.Progress, Counters{3});
    // By now the repeat quest stands at 3 of 3 as well, so neither track changes and the combined
    // result is false.
    EXPECT_FALSE(sequence.Apply(&normal, &repeat, Live("weapon_merge", 1)));
}

TEST(GuideQuestSequence, AccumulatedCountersSaturate) {
    const GuideQuestDefinitionPtr quest = Quest("gold_earned", kMax);
    GuideQuestTrackState state;
    // Starting 10 below the limit makes adding 1000 overflow a plain 64-bit sum; the counter has
    // to stop at kMax, which is also the goal here.
    state.Progress = {kMax - 10};
    EXPECT_TRUE(GuideQuestSequence::Apply(quest, &state, Live("gold_earned", 1000)));
    EXPECT_EQ(state.Progress, Counters{kMax});
    EXPECT_EQ(GuideQuestSequence::SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(GuideQuestSequence::SaturatingAdd(40, 2), 42);
}

TEST(GuideQuestTrackState, CountersArePaddedOrTrimmedToTheQuest) {
    GuideQuestTrackState state;
    state.Progress = {3, 4, 5};
    // Prepare keeps the leading counters and changes only the length: trimming drops from the end,
    // padding adds zeros, and a negative count acts as zero. ResetProgress sets the length too but
    // discards the old values.
    state.Prepare(2);
    EXPECT_EQ(state.Progress, (Counters{3, 4}));
    state.Prepare(4);
    EXPECT_EQ(state.Progress, (Counters{3, 4, 0, 0}));
    state.Prepare(-1);
    EXPECT_TRUE(state.Progress.empty());
    state.Progress = {7, 8};
    state.ResetProgress(3);
    EXPECT_EQ(state.Progress, (Counters{0, 0, 0}));
}

TEST(GuideQuestSequence, StateSavedUnderAnOlderCatalogueIsFitted) {
    const GuideQuestDefinitionPtr quest = Quest("stage_clear", 5);
    GuideQuestTrackState longer;
    longer.Progress = {5, 1, 1};
    // IsComplete fits the caller's state to the quest before judging it, so this query trims the
    // stored {5, 1, 1} down to {5}. That is why it takes a pointer it can write through.
    EXPECT_TRUE(GuideQuestSequence::IsComplete(quest, &longer));
    EXPECT_EQ(longer.Progress, Counters{5});

    const GuideQuestDefinitionPtr twoGoals = Quest(
        "q", {GuideQuestCondition("a", "", 1, Mode::Accumulate), GuideQuestCondition("b", "", 1, Mode::Accumulate)});
    GuideQuestTrackState shorter;
    shorter.Progress = {1};
    // The missing second counter is padded with 0, not taken as met, so progress saved for one
    // condition cannot complete a quest that now has two.
    const GuideQuestView view = GuideQuestSequence::View(twoGoals, &shorter);
    EXPECT_EQ(view.Progress(), (Counters{1, 0}));
    EXPECT_FALSE(view.Completed());
}

TEST(GuideQuestSequence, QuestWithoutConditionsIsComplete) {
    GuideQuestTrackState state;
    // With no conditions there is no counter that can fall short, so the quest counts as complete,
    // although IsValid rejects such a definition.
    EXPECT_TRUE(GuideQuestSequence::IsComplete(Quest("empty", std::vector<GuideQuestCondition>{}), &state));
    EXPECT_FALSE(GuideQuestSequence::IsComplete(nullptr, &state));
    EXPECT_FALSE(GuideQuestSequence::IsComplete(Quest("q", 1), nullptr));
}

TEST(GuideQuestSequence, NormalTrackAdvancesOnlyWhenCompleteAndThenFinishes) {
    const GuideQuestSequence sequence({Quest("a", 1), Quest("b", 2), Quest("c", 1)}, {});
    GuideQuestTrackState state;
    // Advancing an incomplete quest is refused and leaves the index where it was, so a caller can
    // try it without checking first.
    EXPECT_FALSE(sequence.AdvanceNormal(&state));
    EXPECT_EQ(state.Index, 0);

    const char* ids[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(sequence.CurrentNormal(&state)->Id(), ids[i]);
        sequence.ApplyNormal(&state, Live(ids[i], 5));
        EXPECT_TRUE(sequence.AdvanceNormal(&state));
        EXPECT_EQ(state.Index, i + 1);
        // A signal for the quest just claimed no longer counts.
        EXPECT_FALSE(sequence.ApplyNormal(&state, Live(ids[i], 1)));
    }
    // An index equal to the list size is the finished state. It yields no quest, an empty counter
    // list and an invalid view, and further signals or advances leave it at 3.
    EXPECT_EQ(state.Index, 3);
    EXPECT_EQ(sequence.CurrentNormal(&state), nullptr);
    EXPECT_TRUE(state.Progress.empty());
    EXPECT_FALSE(sequence.ApplyNormal(&state, Live("a", 1)));
    EXPECT_FALSE(sequence.AdvanceNormal(&state));
    EXPECT_EQ(state.Index, 3);
    EXPECT_FALSE(sequence.Normal(&state).IsValid());
}

TEST(GuideQuestSequence, AdvancedQuestStartsWithFreshCounters) {
    // Both quests listen for the same type, so surplus would show up here: of the amount 9 only 1
    // counts towards the first goal, and the other 8 are not carried into the second quest.
    const GuideQuestSequence sequence({Quest("a", 1), Quest("a", 3)}, {});
    GuideQuestTrackState state;
    sequence.ApplyNormal(&state, Live("a", 9));
    ASSERT_TRUE(sequence.AdvanceNormal(&state));
    EXPECT_EQ(state.Progress, Counters{0});
    EXPECT_FALSE(sequence.Normal(&state).Completed());
}

TEST(GuideQuestSequence, RepeatTrackWrapsAndCountsCycles) {
    const GuideQuestSequence sequence({}, {Quest("a", 1), Quest("b", 2)});
    GuideQuestTrackState state;
    EXPECT_FALSE(sequence.AdvanceRepeat(&state));

    sequence.ApplyRepeat(&state, Live("a", 1));
    ASSERT_TRUE(sequence.AdvanceRepeat(&state));
    EXPECT_EQ(state.Index, 1);
    EXPECT_EQ(state.Cycle, 0);

    sequence.ApplyRepeat(&state, Live("b", 2));
    // Leaving the last repeat quest wraps the index from 1 to 0 and raises Cycle by one; the step
    // from 0 to 1 before it left Cycle alone.
    ASSERT_TRUE(sequence.AdvanceRepeat(&state));
    EXPECT_EQ(state.Index, 0);
    EXPECT_EQ(state.Cycle, 1);
    EXPECT_EQ(state.Progress, Counters{0});

    GuideQuestTrackState none;
    // An empty repeat list has nothing to advance and must be turned away before the index is
    // wrapped by the list size.
    EXPECT_FALSE(GuideQuestSequence({Quest("a", 1)}, {}).AdvanceRepeat(&none));
}

TEST(GuideQuestSequence, CycleCountStopsAtItsLargestValue) {
    const GuideQuestSequence sequence({}, {Quest("a", 1)});
    GuideQuestTrackState state;
    // One more cycle would overflow int, so the count stays put while the index still wraps and
    // the advance still succeeds.
    state.Cycle = std::numeric_limits<int>::max();
    sequence.ApplyRepeat(&state, Live("a", 1));
    ASSERT_TRUE(sequence.AdvanceRepeat(&state));
    EXPECT_EQ(state.Index, 0);
    EXPECT_EQ(state.Cycle, std::numeric_limits<int>::max());
}

TEST(GuideQuestSequence, IndexOutsideTheListHasNoQuest) {
    const GuideQuestSequence sequence({Quest("a", 1)}, {Quest("r", 1)});
    GuideQuestTrackState state;
    state.Index = -1;
    EXPECT_EQ(sequence.CurrentNormal(&state), nullptr);
    // A bad index is refused, not pulled back into range, so the state stays without a quest until
    // its index is changed.
    EXPECT_FALSE(sequence.AdvanceRepeat(&state));
    state.Index = 5;
    EXPECT_EQ(sequence.CurrentRepeat(&state), nullptr);
    // A null state is read as a fresh one, at index 0, when looking up the current quest. Applying
    // signals to null or asking whether it is complete gives false instead.
    EXPECT_EQ(sequence.CurrentNormal(nullptr)->Id(), "a");
    EXPECT_EQ(GuideQuestSequence::At({}, 0), nullptr);
}

TEST(GuideQuestSequence, VisiblePrefersAClaimableRepeatQuest) {
    const GuideQuestSequence sequence({Quest("n", 5)}, {Quest("r", 1)});
    GuideQuestTrackState normal;
    GuideQuestTrackState repeat;

    // Neither quest is claimable yet, so the normal track has precedence.
    EXPECT_EQ(sequence.Visible(&normal, &repeat).Definition()->Id(), "n");

    sequence.ApplyRepeat(&repeat, Live("r", 1));
    const GuideQuestView claimable = sequence.Visible(&normal, &repeat);
    EXPECT_EQ(claimable.Definition()->Id(), "r");
    EXPECT_TRUE(claimable.Completed());

    // The view keeps the counters it was made with.
    sequence.ApplyNormal(&normal, Live("n", 2));
    const GuideQuestView before = sequence.Normal(&normal);
    sequence.ApplyNormal(&normal, Live("n", 2));
    // The state has gone on to 4, while the earlier view still shows 2.
    EXPECT_EQ(before.Progress(), Counters{2});

    sequence.ApplyNormal(&normal, Live("n", 5));
    ASSERT_TRUE(sequence.AdvanceNormal(&normal));
    ASSERT_TRUE(sequence.AdvanceRepeat(&repeat));
    // The repeat quest has just been claimed and is incomplete again, but the normal track is
    // finished, so the repeat quest is shown for want of another.
    const GuideQuestView afterFinish = sequence.Visible(&normal, &repeat);
    EXPECT_EQ(afterFinish.Definition()->Id(), "r");
    EXPECT_FALSE(afterFinish.Completed());

    EXPECT_FALSE(GuideQuestSequence({}, {}).Visible(&normal, &repeat).IsValid());
}

}  // namespace
