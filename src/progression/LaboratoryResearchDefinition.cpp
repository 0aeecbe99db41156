/*
 * Computes a research's value at a level: in formula mode, BaseValue 10, RowMultiplier 1.5 and
 * level 2 give floor(1.5 × floor(20.32)) = 30.
 */
#include "progression/LaboratoryResearchDefinition.h"

#include <algorithm>
#include <cmath>

namespace quorbit {

double LaboratoryResearchDefinition::ValueAtLevel(int level) const {
    const double l = std::max(0, level);
    if (l == 0) return 0;
    if (ValueMode == LaboratoryResearchValueMode::Fixed) return FixedValue * l;
    return std::floor(RowMultiplier * std::floor(BaseValue * l * std::pow(1.016, l - 1)));
}

}  // namespace quorbit
