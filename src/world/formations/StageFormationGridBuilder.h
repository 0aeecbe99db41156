#pragma once
// One formation's definition and units out of its rows of the formation grid table.

#include <memory>
#include <string_view>
#include <vector>

#include "core/data/DataTable.h"
#include "core/data/rows/FormationGridRow.h"
#include "world/formations/StageFormationDefinition.h"
#include "world/formations/StageFormationUnit.h"

namespace quorbit {

class StageFormationGridBuilder {
public:
    StageFormationGridBuilder() = delete;

    // The rows whose id equals formationId ignoring case, top row first; a unit for every cell above 0
    // (variant capped at 3), row by row from the top and left to right. units is always replaced; false
    // (formation null) without a table, without rows, or when no cell holds a target.
    static bool TryBuild(const DataTable<FormationGridRow>* table, std::string_view formationId,
                         std::shared_ptr<const StageFormationDefinition>& formation,
                         std::vector<StageFormationUnit>& units);
};

}  // namespace quorbit
