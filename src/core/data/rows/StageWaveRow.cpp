#include "core/data/rows/StageWaveRow.h"

namespace quorbit {

std::string StageWaveRow::Id() const { return Stage + ":" + std::to_string(Wave); }

std::span<const Column<StageWaveRow>> StageWaveRow::Schema() {
    static constexpr Column<StageWaveRow> columns[] = {
        {"Stage", &StageWaveRow::Stage},
        // The boss wave is numbered one past its row's, which the largest integer would overflow.
        {.name = "Wave", .target = &StageWaveRow::Wave, .range = ValueRange::AtMost(64)},
        {"FormationIds", &StageWaveRow::FormationIds},
        {"BossFormationId", &StageWaveRow::BossFormationId},
    };
    return columns;
}

}  // namespace quorbit
