#pragma once
// Attendance day; table "Daily_Check".

#include <string>

#include "core/data/TableRow.h"

namespace quorbit {

struct DailyCheckRow {
    int Day = 0;
    std::string Reward;
    int Count = 0;

    std::string Id() const;
    void LoadCsv(const CsvCells& headers, const CsvCells& cells);
};

}  // namespace quorbit
