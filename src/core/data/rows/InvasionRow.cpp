/*
 * Uses the Stage text itself as the id of an invasion level and maps seven columns onto the row.
 */
#include "core/data/rows/InvasionRow.h"

namespace quorbit {

std::string InvasionRow::Id() const { return Stage; }

std::span<const Column<InvasionRow>> InvasionRow::Schema() {
    // Static because the returned span only points at the array, which must outlive the call.
    static constexpr Column<InvasionRow> columns[] = {
        {"Stage", &InvasionRow::Stage},
        {"MonsterType", &InvasionRow::MonsterType},
        {"MonsterValue", &InvasionRow::MonsterValue},
        {"MonsterHp", &InvasionRow::MonsterHp},
        {"MonsterSpeed", &InvasionRow::MonsterSpeed},
        {"MonsterCount", &InvasionRow::MonsterCount},
        {"RewardValue", &InvasionRow::RewardValue},
    };
    return columns;
}

}  // namespace quorbit
