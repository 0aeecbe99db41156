/*
 * Keys a gold upgrade level by its number and maps its columns, one of them skipped.
 */
#include "core/data/rows/UpgradeRow.h"

namespace quorbit {

std::string UpgradeRow::Id() const { return std::to_string(Level); }

std::span<const Column<UpgradeRow>> UpgradeRow::Schema() {
    // The empty entry holds the sixth place; without it MoveSpeed and the two critical columns
    // would each move one place forward.
    static constexpr Column<UpgradeRow> columns[] = {
        {"Level", &UpgradeRow::Level},
        {"UpgradeCost", &UpgradeRow::UpgradeCost},
        {"Damage", &UpgradeRow::Damage},
        {"CoolDown", &UpgradeRow::CoolDown},
        {"GoldMultiplier", &UpgradeRow::GoldMultiplier},
        {},  // a column the game does not read
        {"MoveSpeed", &UpgradeRow::MoveSpeed},
        {"CritChance", &UpgradeRow::CritChance},
        {"CritMultiplier", &UpgradeRow::CritMultiplier},
    };
    return columns;
}

}  // namespace quorbit
