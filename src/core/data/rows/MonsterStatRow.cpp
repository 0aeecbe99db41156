#include "core/data/rows/MonsterStatRow.h"

#include <algorithm>

#include "core/data/CsvRowUtil.h"

namespace quorbit {

using namespace CsvRowUtil;

namespace {

template <typename Value>
const Value& Pick(int variant, const Value& first, const Value& second, const Value& third) {
    int v = std::max(1, variant);
    return v == 1 ? first : (v == 2 ? second : third);
}

}  // namespace

std::string MonsterStatRow::Id() const { return std::to_string(Chapter); }

void MonsterStatRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    Chapter = ParseInt(Cell(cells, 0));
    Monster1Hp = ParseBigNumber(Cell(cells, 1));
    Monster1DropGold = ParseBigNumber(Cell(cells, 2));
    Monster1Skin = Cell(cells, 3);
    Monster2Hp = ParseBigNumber(Cell(cells, 4));
    Monster2DropGold = ParseBigNumber(Cell(cells, 5));
    Monster2Skin = Cell(cells, 6);
    Monster3Hp = ParseBigNumber(Cell(cells, 7));
    Monster3DropGold = ParseBigNumber(Cell(cells, 8));
    Monster3Skin = Cell(cells, 9);
    BossHp = ParseBigNumber(Cell(cells, 10));
}

BigNumber MonsterStatRow::HpOf(int variant) const { return Pick(variant, Monster1Hp, Monster2Hp, Monster3Hp); }

BigNumber MonsterStatRow::DropGoldOf(int variant) const {
    return Pick(variant, Monster1DropGold, Monster2DropGold, Monster3DropGold);
}

const std::string& MonsterStatRow::SkinOf(int variant) const {
    return Pick(variant, Monster1Skin, Monster2Skin, Monster3Skin);
}

}  // namespace quorbit
