#pragma once
// The daily check-in: one claim per server day (reset at 0:00 UTC) pays the stars of the next row of the
// "Daily_Check" table, walking it in a cycle; missed days cost nothing. Only star rows can be claimed, so
// a row of another reward holds the cycle at its day. State in PlayerData.AttendanceDay (the 0-based row
// to claim next) and AttendanceClaimDate (the day key of the last claim, empty when never). Main thread only.

#include <span>

#include "core/data/rows/DailyCheckRow.h"
#include "engine/core/Event.h"

namespace quorbit {

class Attendance {
public:
    Attendance() = delete;

    // The table's rows in order; empty without the table.
    static std::span<const DailyCheckRow> Rows();
    static int CycleLength();
    // The server day is known and nothing was claimed on it; without server time a synchronisation is asked.
    static bool CanClaim();
    // CanClaim with a non-empty table.
    static bool ShouldOpenOnLogin();
    // The 1-based day to highlight: 1 for an empty table or a broken saved index; CycleLength + 1 when the
    // cycle was just completed (nothing to claim and the index back at 0); else the next row's day.
    static int CurrentDay();
    // Pays the next row's stars, moves the index on (0 after the last row), stores today's key, saves at
    // once and raises Changed. False, changing nothing, while the account gate is closed, without server
    // time, when today was claimed, without rows, or for a row whose reward is not "Star" (any case).
    static bool Claim();
    // Raises Changed, for the daily reset.
    static void RefreshDailyState();

    static engine::Event<>& Changed();
    // No subscribers.
    static void ResetStatics();
};

}  // namespace quorbit
