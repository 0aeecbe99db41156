#include "core/data/rows/PassSeasonRewardRow.h"

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

std::string PassSeasonRewardRow::Id() const { return std::to_string(PassLevel); }

void PassSeasonRewardRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    PassLevel = ParseInt(Cell(cells, 0));
    NeedExp = ParseInt(Cell(cells, 1));
    Reward = Cell(cells, 2);
    RewardCount = ParseInt(Cell(cells, 3));
    RewardVip = Cell(cells, 4);
    RewardVipCount = ParseInt(Cell(cells, 5));
}

}  // namespace quorbit
