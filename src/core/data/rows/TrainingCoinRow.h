#pragma once
// Training reward of a stage as a table would hold it; neither a table nor a formula builds it.

#include <span>
#include <string>

#include "core/data/TableRow.h"

namespace quorbit {

struct TrainingCoinRow {
    int World = 0;
    int Stage = 0;
    int GetCoin = 0;

    std::string Id() const;
    static std::span<const Column<TrainingCoinRow>> Schema();
};

}  // namespace quorbit
