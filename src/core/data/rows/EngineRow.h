#pragma once
// Engine equipment; table "Engine".

#include <span>
#include <string>

#include "core/data/TableRow.h"
#include "core/data/WeaponGrade.h"

namespace quorbit {

// A row that is not filled has grade D and both numbers at 0; a multiplier of 0 therefore means
// unset, not neutral.
struct EngineRow {
    std::string Name;
    std::string Localize;
    WeaponGrade Grade = WeaponGrade::D;
    float GoldMultiplier = 0;
    float MoveSpeed = 0;

    std::string Id() const;
    static std::span<const Column<EngineRow>> Schema();
};

}  // namespace quorbit
