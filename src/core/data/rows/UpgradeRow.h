#pragma once
// Gold upgrade level; built by formula, a CSV of it begins "Level".

#include <span>
#include <string>

#include "core/data/TableRow.h"
#include "core/numbers/BigNumber.h"

namespace quorbit {

struct UpgradeRow {
    int Level = 0;
    BigNumber UpgradeCost;
    float Damage = 0;
    float CoolDown = 0;
    float GoldMultiplier = 0;
    float MoveSpeed = 0;
    float CritChance = 0;
    float CritMultiplier = 0;

    std::string Id() const;
    static std::span<const Column<UpgradeRow>> Schema();
};

}  // namespace quorbit
