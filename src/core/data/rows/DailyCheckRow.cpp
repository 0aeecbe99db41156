/*
 * Keys an attendance day by its number, so day 7 has the id "7", and maps three columns onto the
 * row.
 */
#include "core/data/rows/DailyCheckRow.h"

namespace quorbit {

std::string DailyCheckRow::Id() const { return std::to_string(Day); }

std::span<const Column<DailyCheckRow>> DailyCheckRow::Schema() {
    static constexpr Column<DailyCheckRow> columns[] = {
        {"Day", &DailyCheckRow::Day},
        {"Reward", &DailyCheckRow::Reward},
        {"Count", &DailyCheckRow::Count},
    };
    return columns;
}

}  // namespace quorbit
