#include "core/data/rows/IAPRow.h"

#include "core/data/CsvRowUtil.h"
#include "engine/core/Statics.h"

namespace quorbit {

using namespace CsvRowUtil;

namespace {

// Shared by every IAP row ever read, across loads: designers leave the placement blank under its first product.
std::string s_lastPlacement;

}  // namespace

void IAPRow::LoadCsv(const CsvCells& /*headers*/, const CsvCells& cells) {
    std::string placement = Cell(cells, 0);
    if (!placement.empty()) s_lastPlacement = placement;
    Placement = placement.empty() ? s_lastPlacement : placement;
    ProductId = Cell(cells, 1);
    Contents = Cell(cells, 2);
    ProductType = Cell(cells, 3);
    Rewards = Cell(cells, 4);
    Note = Cell(cells, 5);
}

void IAPRow::ResetStatics() { s_lastPlacement.clear(); }

ENGINE_REGISTER_STATICS(Game, &IAPRow::ResetStatics);

}  // namespace quorbit
