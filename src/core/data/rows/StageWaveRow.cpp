#include "core/data/rows/StageWaveRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string StageWaveRow::Id() const { return Stage + ":" + std::to_string(Wave); }

void StageWaveRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    Stage = Cell(cells, 0);
    Wave = ParseInt(Cell(cells, 1));
    FormationIds = Cell(cells, 2);
    BossFormationId = Cell(cells, 3);
}

}  // namespace quorbit
