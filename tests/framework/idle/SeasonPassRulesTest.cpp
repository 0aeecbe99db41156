/*
 * Checks the arithmetic of claims, experience multipliers and timed buffs at their limits. Quest
 * claims and buffs are built from raw numbers, with the current time passed in, and answer
 * questions about that one moment; the experience and extension rules are static functions.
 * Results that would pass the largest integer stop there.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/idle/BuffRules.h"
#include "framework/idle/BuffState.h"
#include "framework/idle/QuestClaimState.h"
#include "framework/idle/SeasonPassExperience.h"

namespace {

using namespace halvicorn;

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
// The largest value serves both as the end of a buff that does not expire and as its remaining
// time.
constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

TEST(QuestClaimState, ClaimLimitFollowsCompletionAndReclaim) {
    struct Case {
        const char* name;
        std::int32_t progress, target, claimed;
        bool entitled, hasReclaimReward, reclaimEntitled;
        bool completed;
        std::int32_t claimable;
        bool hasReclaim, isClaimable;
    };
    // Completion allows one claim, and a second when there is a reclaim reward and the player is
    // entitled to it. Claims already made are subtracted, with 0 as the floor: 2 allowed less 1
    // made leaves 1, and 1 allowed less 2 made leaves 0. HasReclaim holds only when the claim left
    // is that second one.
    const Case cases[] = {
        {"in progress", 5, 10, 0, true, false, false, false, 0, false, false},
        {"completed", 10, 10, 0, true, false, false, true, 1, false, true},
        {"claimed", 10, 10, 1, true, false, false, true, 0, false, false},
        {"claimed twice without reclaim", 10, 10, 2, true, false, false, true, 0, false, false},
        {"reclaim waits for completion", 9, 10, 0, true, true, true, false, 0, false, false},
        {"first of two claims", 12, 10, 0, true, true, true, true, 2, false, true},
        {"second claim is the reclaim", 12, 10, 1, true, true, true, true, 1, true, true},
        {"both claims made", 12, 10, 2, true, true, true, true, 0, false, false},
        {"reclaim reward without its tier", 12, 10, 1, true, true, false, true, 0, false, false},
        {"reclaim tier without the reward", 12, 10, 1, true, false, true, true, 0, false, false},
        {"locked quest", 12, 10, 0, false, false, false, true, 1, false, false},
        {"locked quest with reclaim", 12, 10, 1, false, true, true, true, 1, true, false},
        {"target 0 counts as 1", 1, 0, 0, true, false, false, true, 1, false, true},
        {"negative progress", -5, 1, 0, true, false, false, false, 0, false, false},
        {"negative claims", 1, 1, -3, true, false, false, true, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QuestClaimState state(c.progress, c.target, c.claimed, c.entitled, c.hasReclaimReward, c.reclaimEntitled);
        EXPECT_EQ(state.IsCompleted(), c.completed);
        EXPECT_EQ(state.ClaimableCount(), c.claimable);
        EXPECT_EQ(state.HasReclaim(), c.hasReclaim);
        // Entitlement affects this answer only. A locked but completed quest still counts 1
        // claimable reward, while IsClaimable stays false.
        EXPECT_EQ(state.IsClaimable(), c.isClaimable);
        EXPECT_EQ(state.IsEntitled(), c.entitled);
    }
}

TEST(QuestClaimState, InputsAreNormalised) {
    // With the target left at 0, a progress of 0 would already complete the quest, so the target
    // is raised to 1.
    const QuestClaimState state(-5, 0, -2, true, false, false);
    EXPECT_EQ(state.Progress(), 0);
    EXPECT_EQ(state.Target(), 1);
    EXPECT_EQ(state.ClaimedCount(), 0);
}

TEST(SeasonPassExperience, MultiplierRoundsHalfUpWithinRange) {
    struct Case {
        std::int32_t base, permille, expected;
    };
    // The product is divided by 1000 with halves rounded up: 1 x 1499 gives 1, and 1 x 2500 gives
    // 3. A positive base earns at least 1 even at permille 0, while a base of 0 or below earns 0.
    // 5,000,000 x 500,000 / 1000 is 2,500,000,000, too large for 32 bits, so it stops at kMax32.
    const Case cases[] = {
        {10, 1500, 15},
        {1, 1499, 1},
        {1, 2500, 3},
        {7, 0, 1},
        {7, -200, 1},
        {0, 5000, 0},
        {-3, 1000, 0},
        {3, 1000, 3},
        {kMax32, 1000, kMax32},
        {kMax32, kMax32, kMax32},
        {5'000'000, 500'000, kMax32},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SeasonPassExperience::ApplyMultiplier(c.base, c.permille), c.expected)
            << c.base << " x " << c.permille;
    }
}

TEST(BuffState, ActiveUntilItsEnd) {
    struct Case {
        const char* name;
        bool permanent;
        std::int64_t until, now;
        bool active;
        std::int64_t remaining;
    };
    // The end is exclusive: at 1000 of 1000 the buff is over. A negative now acts as 0, so an end
    // of 100 leaves 100 seconds, not 150. An end of kNever stays active even when now equals it,
    // so it cannot be left to the plain comparison.
    const Case cases[] = {
        {"running", false, 1000, 400, true, 600},          {"over", false, 400, 1000, false, 0},
        {"at its end", false, 1000, 1000, false, 0},       {"permanent", true, 0, 1000, true, kNever},
        {"never ends", false, kNever, 5, true, kNever},    {"never ends, any now", false, kNever, kNever, true, kNever},
        {"clock before 1970", false, 100, -50, true, 100}, {"negative end", false, -100, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BuffState state(c.permanent, c.until, c.now);
        EXPECT_EQ(state.IsPermanent(), c.permanent);
        EXPECT_EQ(state.IsActive(), c.active);
        EXPECT_EQ(state.RemainingSeconds(), c.remaining);
    }
}

TEST(BuffRules, ExtendsFromTheLaterOfEndAndNow) {
    struct Case {
        std::int64_t until, now, duration, expected;
    };
    // A running buff grows from its end, 1000 + 300, and an expired one from now, so the gap from
    // 400 to 1000 is not charged to the new duration. A negative duration adds nothing, and sums
    // past kNever stop there.
    const Case cases[] = {
        {1000, 400, 300, 1300},        {400, 1000, 300, 1300},   {1000, 400, -50, 1000},
        {kNever - 10, 0, 300, kNever}, {kNever, 0, 300, kNever}, {0, 1000, kNever, kNever},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuffRules::Extend(c.until, c.now, c.duration), c.expected) << c.until << " " << c.now;
    }
}

}  // namespace
