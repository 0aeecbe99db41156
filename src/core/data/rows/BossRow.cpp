/*
 * Binds the boss columns to their members in CSV order and keys each row by its level as text,
 * "12" for level 12.
 */
#include "core/data/rows/BossRow.h"

namespace quorbit {

std::string BossRow::Id() const { return std::to_string(Level); }

std::span<const Column<BossRow>> BossRow::Schema() {
    static constexpr Column<BossRow> columns[] = {
        {"Level", &BossRow::Level},         {"BossType", &BossRow::BossType}, {"BossHp", &BossRow::BossHp},
        {"LimitTime", &BossRow::LimitTime}, {"Reward", &BossRow::Reward},
    };
    return columns;
}

}  // namespace quorbit
