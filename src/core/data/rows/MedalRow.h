#pragma once
// Medal equipment; table "Medal". The critical columns are found by header name, else by position.

#include <span>
#include <string>

#include "core/data/TableRow.h"
#include "core/data/WeaponGrade.h"

namespace quorbit {

struct MedalRow {
    std::string Name;
    std::string Localize;
    WeaponGrade Grade = WeaponGrade::D;
    float CritChance = 0;
    float CritMultiplier = 0;

    std::string Id() const { return Name; }
    static std::span<const Column<MedalRow>> Schema();
};

}  // namespace quorbit
