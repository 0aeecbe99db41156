/*
 * Keys a milky-way stage by its number, maps its columns with upper bounds on the two spawn
 * counts, and words the error for a bad column.
 */
#include "core/data/rows/MilkyWayRow.h"

namespace quorbit {

std::string MilkyWayRow::Id() const { return std::to_string(Stage); }

std::span<const Column<MilkyWayRow>> MilkyWayRow::Schema() {
    static constexpr Column<MilkyWayRow> columns[] = {
        {"Stage", &MilkyWayRow::Stage},
        // Stones spawned in the generation, and the children each broken stone spawns.
        {.name = "TargetCount", .target = &MilkyWayRow::TargetCount, .range = ValueRange::AtMost(1024)},
        {.name = "SplitCount", .target = &MilkyWayRow::SplitCount, .range = ValueRange::AtMost(64)},
        {"Hp", &MilkyWayRow::Hp},
        {"Stone1Count", &MilkyWayRow::Stone1Count},
        {"Stone2Count", &MilkyWayRow::Stone2Count},
        {"Stone1Reward", &MilkyWayRow::Stone1Reward},
        {"Stone2Reward", &MilkyWayRow::Stone2Reward},
    };
    return columns;
}

// The column is copied into a string because a string_view cannot be joined with +. Stage 3 and
// "Hp" give "MilkyWay stage 3 has invalid Hp."
std::string MilkyWayRow::InvalidValueMessage(std::string_view column) const {
    return "MilkyWay stage " + std::to_string(Stage) + " has invalid " + std::string(column) + ".";
}

}  // namespace quorbit
