#pragma once
// Attendance day; table "Daily_Check".

#include <span>
#include <string>

#include "core/data/TableRow.h"

namespace quorbit {

// Day doubles as the key; Reward is text and Count a number, blank and 0 until filled.
struct DailyCheckRow {
    int Day = 0;
    std::string Reward;
    int Count = 0;

    std::string Id() const;
    static std::span<const Column<DailyCheckRow>> Schema();
};

}  // namespace quorbit
