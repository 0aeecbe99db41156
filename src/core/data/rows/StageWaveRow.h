#pragma once
// One wave of a stage; table "Stage_Wave".

#include <span>
#include <string>

#include "core/data/TableRow.h"

namespace quorbit {

struct StageWaveRow {
    std::string Stage;
    int Wave = 0;
    std::string FormationIds;
    std::string BossFormationId;

    std::string Id() const;
    // Wave is at most 64.
    static std::span<const Column<StageWaveRow>> Schema();
};

}  // namespace quorbit
