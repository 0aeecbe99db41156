#pragma once
// One research of the laboratory catalogue: a row of "Data/Laboratory_Research".

#include <string>

#include "core/currency/LaboratoryCurrencyType.h"
#include "progression/LaboratoryResearchStat.h"

namespace quorbit {

struct LaboratoryResearchDefinition {
    std::string Id;
    LaboratoryCurrencyType Currency = LaboratoryCurrencyType::PurpleCore;
    // Grid position on the research screen.
    int Column = 0;
    int Row = 0;
    LaboratoryResearchStat Stat = LaboratoryResearchStat::Attack;
    LaboratoryResearchValueMode ValueMode = LaboratoryResearchValueMode::Formula;
    double BaseValue = 0;
    double RowMultiplier = 0;
    double FixedValue = 0;

    // What the research adds to its stat at the level (floored at 0; level 0 adds nothing): FixedValue × L,
    // or floor(RowMultiplier × floor(BaseValue × L × 1.016^(L − 1))) in formula mode.
    double ValueAtLevel(int level) const;
};

}  // namespace quorbit
