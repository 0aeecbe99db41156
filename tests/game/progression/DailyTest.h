#pragma once
// Fixture of the daily tests: a server clock set by day, and the seven star rows of attendance.

#include <cstdint>
#include <memory>
#include <string>

#include "core/data/rows/DailyCheckRow.h"
#include "core/time/ServerTime.h"
#include "game/progression/EquipmentItemsTest.h"
#include "support/FakeServerTime.h"

namespace testing_support {

class DailyTest : public EquipmentItemsTest {
protected:
    // 2026-12-26 00:00:00 UTC.
    static constexpr std::int64_t FirstMidnight = 1798243200;

    void SetUp() override {
        EquipmentItemsTest::SetUp();
        quorbit::ServerTime::SetSource(clock_);
        SetAttendanceTable(
            "Day,Reward,Count\n1,Star,20\n2,Star,30\n3,Star,40\n4,Star,50\n5,Star,60\n6,Star,80\n"
            "7,Star,150\n");
    }

    void SetAttendanceTable(const std::string& csv) { SetTable<quorbit::DailyCheckRow>("Daily_Check", csv); }

    // Noon of the day that many days after the first.
    void SetDay(int day) { clock_->now = FirstMidnight + day * std::int64_t{86400} + 43200; }

    std::shared_ptr<FakeServerTime> clock_ = std::make_shared<FakeServerTime>();
};

}  // namespace testing_support
