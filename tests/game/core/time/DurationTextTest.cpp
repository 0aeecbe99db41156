/*
 * Checks how seconds become clock text, with the largest unit left to grow and negative input
 * shown as zero.
 */
#include "core/time/DurationText.h"

#include <gtest/gtest.h>

namespace quorbit {
namespace {

TEST(DurationTextTest, MinutesAndHoursAreNeverCappedAndNegativesReadAsZero) {
    EXPECT_EQ(DurationText::MinutesSeconds(7500), "125:00");
    EXPECT_EQ(DurationText::MinutesSeconds(61), "1:01");
    EXPECT_EQ(DurationText::MinutesSeconds(-5), "0:00");

    const std::int64_t dayHourMinuteSecond = 86400 + 3600 + 60 + 1;
    // The sum is 90061 seconds, which is 25 hours, 1 minute and 1 second. The flag pads the hour
    // to two digits: 3661 gives 01 with it and 1 without.
    EXPECT_EQ(DurationText::HoursMinutesSeconds(dayHourMinuteSecond, true), "25:01:01");
    EXPECT_EQ(DurationText::HoursMinutesSeconds(3661, true), "01:01:01");
    EXPECT_EQ(DurationText::HoursMinutesSeconds(3661, false), "1:01:01");
    EXPECT_EQ(DurationText::HoursMinutesSeconds(-1, true), "00:00:00");
}

TEST(DurationTextTest, AdaptiveSwitchesToHoursAtOneHour) {
    EXPECT_EQ(DurationText::Adaptive(3599), "59:59");
    EXPECT_EQ(DurationText::Adaptive(3600), "1:00:00");
    EXPECT_EQ(DurationText::Adaptive(-10), "0:00");
}

}  // namespace
}  // namespace quorbit
