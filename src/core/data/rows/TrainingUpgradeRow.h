#pragma once
// Training upgrade level (percentages); built by formula.

#include <span>
#include <string>

#include "core/data/TableRow.h"

namespace quorbit {

struct TrainingUpgradeRow {
    int Level = 0;
    float Damage = 0;
    int DamageCost = 0;
    float CoolDown = 0;
    int CoolDownCost = 0;
    float Amount = 0;
    int AmountCost = 0;

    std::string Id() const;
    static std::span<const Column<TrainingUpgradeRow>> Schema();
};

}  // namespace quorbit
