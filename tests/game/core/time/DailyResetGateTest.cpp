/*
 * Checks how the gate turns server time, a reset hour and the last saved day key into the current
 * key and a reset decision. The fixture installs a clock set by hand, which also counts the
 * requests for synchronisation.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/time/DailyResetGate.h"
#include "core/time/ServerTime.h"
#include "support/EngineTest.h"
#include "support/FakeServerTime.h"

namespace {

using namespace quorbit;

class DailyResetGateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ServerTime::SetSource(clock_);
    }

    std::shared_ptr<testing_support::FakeServerTime> clock_ = std::make_shared<testing_support::FakeServerTime>();
};

TEST_F(DailyResetGateTest, TheServerDayTurnsAtTheResetHourInUtc) {
    struct Case {
        std::int64_t now;
        int resetHour;
        const char* saved;
        const char* key;
        bool reset;
    };
    // In the last row the day turns at 09:00 UTC, so midnight of the 26th still belongs to
    // 20261225 and nothing resets.
    for (const Case& c : {
             Case{1798243199, 0, "20261225", "20261225", false},  // 23:59:59
             Case{1798243200, 0, "20261225", "20261226", true},   // midnight
             Case{1798243200, 0, "", "20261226", true},           // never saved
             Case{1798243200, 9, "20261225", "20261225", false},  // before a later reset hour
         }) {
        SCOPED_TRACE(c.now);
        clock_->now = c.now;
        const auto day = DailyResetGate::TryEvaluate(c.saved, c.resetHour);
        ASSERT_TRUE(day.has_value());
        EXPECT_EQ(day->currentKey, c.key);
        EXPECT_EQ(day->shouldReset, c.reset);
    }
    // A known time is used as it is, without asking for a synchronisation.
    EXPECT_EQ(clock_->synchronizeRequests, 0);
}

TEST_F(DailyResetGateTest, UnknownServerTimeGivesNoDayAndAsksForASynchronisation) {
    EXPECT_FALSE(DailyResetGate::TryEvaluate("20261225").has_value());
    EXPECT_EQ(clock_->synchronizeRequests, 1);
    // Having no source at all must also end in an empty result, even for a key that was never
    // saved.
    ServerTime::SetSource(nullptr);
    EXPECT_FALSE(DailyResetGate::TryEvaluate("").has_value());
}

}  // namespace
