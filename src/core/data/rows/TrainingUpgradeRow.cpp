/*
 * Keys a training level by its number and maps seven columns, in which damage, cooldown and amount
 * are each followed by their own cost. The values are floats and the costs ints.
 */
#include "core/data/rows/TrainingUpgradeRow.h"

namespace quorbit {

std::string TrainingUpgradeRow::Id() const { return std::to_string(Level); }

std::span<const Column<TrainingUpgradeRow>> TrainingUpgradeRow::Schema() {
    static constexpr Column<TrainingUpgradeRow> columns[] = {
        {"Level", &TrainingUpgradeRow::Level},
        {"Damage", &TrainingUpgradeRow::Damage},
        {"DamageCost", &TrainingUpgradeRow::DamageCost},
        {"CoolDown", &TrainingUpgradeRow::CoolDown},
        {"CoolDownCost", &TrainingUpgradeRow::CoolDownCost},
        {"Amount", &TrainingUpgradeRow::Amount},
        {"AmountCost", &TrainingUpgradeRow::AmountCost},
    };
    return columns;
}

}  // namespace quorbit
