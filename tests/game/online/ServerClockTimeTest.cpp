/*
 * Connects the daily reset rules to the server clock through the ServerTime source and follows one
 * evaluation from unknown time to a known day.
 */
#include "online/ServerClockTime.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/time/DailyResetGate.h"
#include "core/time/ServerTime.h"
#include "support/TimeBackendTest.h"

namespace quorbit {
namespace {

class ServerClockTimeTest : public testing_support::TimeBackendTest {};

TEST_F(ServerClockTimeTest, TheDailyRulesAskTheServerClockAndGetItsDay) {
    ServerTime::SetSource(std::make_shared<ServerClockTime>());
    // Unknown time: no day, and a synchronisation is asked for.
    EXPECT_FALSE(DailyResetGate::TryEvaluate("20251225"));
    std::int64_t seconds = 0;
    // Nothing here starts a synchronisation: the failed evaluation above did, and pumping frames
    // lets its answer arrive.
    EXPECT_TRUE(RunUntil([&] { return ServerTime::Source()->TryGetUnixSeconds(seconds); }));
    EXPECT_EQ(seconds, ServerNow);
    const auto day = DailyResetGate::TryEvaluate("20251225");
    ASSERT_TRUE(day);
    EXPECT_EQ(day->currentKey, "20251225");
    // The stored key equals the current day, so no reset is due.
    EXPECT_FALSE(day->shouldReset);
}

}  // namespace
}  // namespace quorbit
