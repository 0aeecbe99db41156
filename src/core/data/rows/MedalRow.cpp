/*
 * Maps five columns onto a medal row. The two critical columns each list three accepted headers,
 * one of them Korean, and the other three list none.
 */
#include "core/data/rows/MedalRow.h"

namespace quorbit {

std::span<const Column<MedalRow>> MedalRow::Schema() {
    static constexpr Column<MedalRow> columns[] = {
        {"Name", &MedalRow::Name},
        {"Localize", &MedalRow::Localize},
        {"Grade", &MedalRow::Grade},
        {"CritChance", &MedalRow::CritChance, {"CritChance", "CriticalChance", "치명타 확률"}},
        {"CritMultiplier", &MedalRow::CritMultiplier, {"CritMultiplier", "CriticalDamage", "치명타 공격력"}},
    };
    return columns;
}

}  // namespace quorbit
