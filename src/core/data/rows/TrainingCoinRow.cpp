#include "core/data/rows/TrainingCoinRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string TrainingCoinRow::Id() const { return std::to_string(World) + "-" + std::to_string(Stage); }

void TrainingCoinRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    World = ParseInt(Cell(cells, 0));
    Stage = ParseInt(Cell(cells, 1));
    GetCoin = ParseInt(Cell(cells, 2));
}

}  // namespace quorbit
