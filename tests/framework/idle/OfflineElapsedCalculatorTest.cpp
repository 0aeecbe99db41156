/*
 * Checks how the time between a last visit and now becomes creditable offline seconds. The policy
 * first puts its two bounds in order, then Calculate measures the absence against them and returns
 * a window holding the raw elapsed time, the applied time and whether the maximum cut it. Moments
 * are plain seconds passed in, so no clock is needed.
 */
#include "framework/idle/OfflineElapsedCalculator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using halvicorn::OfflineElapsedCalculator;
using halvicorn::OfflineWindow;
using halvicorn::OfflineWindowPolicy;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

TEST(OfflineWindowPolicy, MinimumIsNotNegativeAndMaximumNotBelowIt) {
    struct Case {
        std::int64_t minimum, maximum, expectedMinimum, expectedMaximum;
    };
    // The minimum is raised to 0 first and the maximum is then raised to the minimum: {-5, -10}
    // ends as 0 and 0, and {300, 100} as 300 and 300.
    for (const Case c :
         {Case{300, 100, 300, 300}, Case{-5, 10, 0, 10}, Case{-5, -10, 0, 0}, Case{60, 28800, 60, 28800}}) {
        const OfflineWindowPolicy policy(c.minimum, c.maximum);
        EXPECT_EQ(policy.MinimumSeconds(), c.expectedMinimum);
        EXPECT_EQ(policy.MaximumSeconds(), c.expectedMaximum);
    }
}

TEST(OfflineWindow, DurationsAreNotNegativeAndTheDefaultIsNotEligible) {
    EXPECT_EQ(OfflineWindow(true, -3, -4, false), OfflineWindow(true, 0, 0, false));
    const OfflineWindow none;
    EXPECT_FALSE(none.Eligible());
    EXPECT_EQ(none.ElapsedSeconds(), 0);
    EXPECT_EQ(none.AppliedSeconds(), 0);
    EXPECT_FALSE(none.Capped());
}

TEST(OfflineElapsedCalculator, CreditsTheAbsenceBetweenMinimumAndMaximum) {
    struct Case {
        const char* name;
        std::int64_t lastSeen, now;
        OfflineWindow expected;
    };
    // An absence of 59 seconds is reported but credits 0, while exactly 60 is credited. Capped
    // needs more than the maximum: 28800 is not capped, 100000 is. A last visit at or below 0
    // means never seen, and a now that is not later gives the default window.
    const Case cases[] = {
        {"shorter than the minimum", 1000, 1059, OfflineWindow(false, 59, 0, false)},
        {"exactly the minimum", 1000, 1060, OfflineWindow(true, 60, 60, false)},
        {"exactly the maximum", 1000, 29800, OfflineWindow(true, 28800, 28800, false)},
        {"beyond the maximum", 1000, 101000, OfflineWindow(true, 100000, 28800, true)},
        {"never seen", 0, 101000, OfflineWindow()},
        {"negative last seen", -50, 101000, OfflineWindow()},
        {"clock at the last visit", 1000, 1000, OfflineWindow()},
        {"clock went back", 5000, 1000, OfflineWindow()},
        {"clock went back before 1970", 5000, -7000, OfflineWindow()},
        {"longest possible absence", 1, kMax, OfflineWindow(true, kMax - 1, 28800, true)},
    };
    const OfflineWindowPolicy policy(60, 28800);
    for (const Case& c : cases) {
        EXPECT_EQ(OfflineElapsedCalculator::Calculate(c.lastSeen, c.now, policy), c.expected) << c.name;
    }
}

TEST(OfflineElapsedCalculator, ZeroMaximumCreditsNothingButReportsTheAbsence) {
    // The 500 seconds pass the minimum of 0, but the cap leaves nothing to apply, so the window is
    // capped and still not eligible.
    const OfflineWindow window = OfflineElapsedCalculator::Calculate(1000, 1500, OfflineWindowPolicy(0, 0));
    EXPECT_EQ(window, OfflineWindow(false, 500, 0, true));
}

}  // namespace
