/*
 * Joins world and stage with a dash, so world 2, stage 5 has the id "2-5", and maps three integer
 * columns.
 */
#include "core/data/rows/TrainingCoinRow.h"

namespace quorbit {

std::string TrainingCoinRow::Id() const { return std::to_string(World) + "-" + std::to_string(Stage); }

std::span<const Column<TrainingCoinRow>> TrainingCoinRow::Schema() {
    static constexpr Column<TrainingCoinRow> columns[] = {
        {"World", &TrainingCoinRow::World},
        {"Stage", &TrainingCoinRow::Stage},
        {"GetCoin", &TrainingCoinRow::GetCoin},
    };
    return columns;
}

}  // namespace quorbit
