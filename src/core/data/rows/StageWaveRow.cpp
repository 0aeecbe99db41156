#include "core/data/rows/StageWaveRow.h"

namespace quorbit {

std::string StageWaveRow::Id() const { return Stage + ":" + std::to_string(Wave); }

std::span<const Column<StageWaveRow>> StageWaveRow::Schema() {
    static constexpr Column<StageWaveRow> columns[] = {
        {"Stage", &StageWaveRow::Stage},
        {"Wave", &StageWaveRow::Wave},
        {"FormationIds", &StageWaveRow::FormationIds},
        {"BossFormationId", &StageWaveRow::BossFormationId},
    };
    return columns;
}

}  // namespace quorbit
