#include "core/data/rows/MilkyWayRow.h"

namespace quorbit {

std::string MilkyWayRow::Id() const { return std::to_string(Stage); }

std::span<const Column<MilkyWayRow>> MilkyWayRow::Schema() {
    static constexpr Column<MilkyWayRow> columns[] = {
        {"Stage", &MilkyWayRow::Stage},
        {"TargetCount", &MilkyWayRow::TargetCount},
        {"SplitCount", &MilkyWayRow::SplitCount},
        {"Hp", &MilkyWayRow::Hp},
        {"Stone1Count", &MilkyWayRow::Stone1Count},
        {"Stone2Count", &MilkyWayRow::Stone2Count},
        {"Stone1Reward", &MilkyWayRow::Stone1Reward},
        {"Stone2Reward", &MilkyWayRow::Stone2Reward},
    };
    return columns;
}

}  // namespace quorbit
