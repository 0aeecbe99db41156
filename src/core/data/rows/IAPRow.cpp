#include "core/data/rows/IAPRow.h"

#include "engine/core/Statics.h"

namespace quorbit {

namespace {

// Shared by every IAP row ever read, across loads: designers leave the placement blank under its first product.
std::string s_lastPlacement;

std::string ParsePlacement(std::string_view cell) {
    if (!cell.empty()) s_lastPlacement = cell;
    return s_lastPlacement;
}

}  // namespace

std::span<const Column<IAPRow>> IAPRow::Schema() {
    static constexpr Column<IAPRow> columns[] = {
        {"Placement", Parsed(&IAPRow::Placement, &ParsePlacement)},
        {"ProductId", &IAPRow::ProductId},
        {"Contents", &IAPRow::Contents},
        {"ProductType", &IAPRow::ProductType},
        {"Rewards", &IAPRow::Rewards},
        {"Note", &IAPRow::Note},
    };
    return columns;
}

void IAPRow::ResetStatics() { s_lastPlacement.clear(); }

ENGINE_REGISTER_STATICS(Game, &IAPRow::ResetStatics);

}  // namespace quorbit
