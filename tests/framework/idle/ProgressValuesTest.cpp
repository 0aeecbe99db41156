/*
 * Covers three small value types that progress passes through: a candidate that ranks one saved
 * state against another, a clamped add for 32-bit counters, and a signal that cleans its text and
 * amount. Each replaces negative input with zero, so comparison and addition work on values from
 * zero up.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "framework/idle/ProgressCandidate.h"
#include "framework/idle/ProgressMath.h"
#include "framework/idle/ProgressSignal.h"

namespace {

using namespace halvicorn;

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();

TEST(ProgressCandidate, FirstDifferingFieldDecides) {
    const ProgressCandidate older(10, 2, 300, 40, 1000, 4);
    const ProgressCandidate newer(10, 2, 300, 40, 1000, 5);
    EXPECT_LT(older.CompareTo(newer), 0);
    EXPECT_GT(newer.CompareTo(older), 0);
    EXPECT_EQ(older.CompareTo(ProgressCandidate(10, 2, 300, 40, 1000, 4)), 0);

    // Comparison stops at the first field that differs, so 11 against 10 wins although every later
    // field is 0.
    const ProgressCandidate furtherButStale(11, 0, 0, 0, 0, 0);
    EXPECT_GT(furtherButStale.CompareTo(newer), 0);
    // A saved time breaks a tie of the scores before the revision does.
    EXPECT_GT(ProgressCandidate(10, 2, 300, 40, 1001, 0).CompareTo(newer), 0);
}

TEST(ProgressCandidate, NegativeValuesCountAsZero) {
    // Left negative, this candidate would rank below an empty one; clamped, the two tie.
    const ProgressCandidate corrupt(-9, -1, -1, -1, -1, -1);
    EXPECT_EQ(corrupt.PrimaryProgress(), 0);
    EXPECT_EQ(corrupt.Revision(), 0);
    EXPECT_EQ(corrupt.CompareTo(ProgressCandidate(0, 0, 0, 0, 0, 0)), 0);
}

TEST(ProgressMath, AddClampedNeverGoesDownOrWraps) {
    struct Case {
        std::int32_t current;
        std::int64_t amount;
        std::int32_t expected;
    };
    // A negative current value is lifted to 0 before adding, so -7 and 3 give 3, and a negative
    // amount adds nothing. Sums past the 32-bit limit stop there, even when the amount itself
    // needs 64 bits.
    for (const Case c : {Case{kMax32 - 647, 1000, kMax32}, Case{-7, 3, 3}, Case{5, -9, 5}, Case{5, 4, 9},
                         Case{0, std::numeric_limits<std::int64_t>::max(), kMax32}, Case{kMax32, kMax32, kMax32}}) {
        EXPECT_EQ(ProgressMath::AddClamped(c.current, c.amount), c.expected) << c.current << " + " << c.amount;
    }
}

TEST(ProgressSignal, NormalisesAndNeedsATypeAndAnAmount) {
    const ProgressSignal signal(" medal_draw ", 3, ProgressSource::LivePlay, " premium ");
    EXPECT_EQ(signal.Type(), "medal_draw");
    EXPECT_EQ(signal.Target(), "premium");
    EXPECT_TRUE(signal.IsValid());

    EXPECT_FALSE(ProgressSignal("stage_clear", 0, ProgressSource::LivePlay, "").IsValid());
    EXPECT_EQ(ProgressSignal("stage_clear", -4, ProgressSource::LivePlay, "").Amount(), 0);
    EXPECT_FALSE(ProgressSignal("  ", 1, ProgressSource::LivePlay, "").IsValid());
}

}  // namespace
