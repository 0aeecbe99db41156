/*
 * Gives each entry the same scale without reading it.
 */
#include "field/formations/FormationEntrancePresentation.h"

namespace quorbit {

float FormationEntrancePresentation::SettledScaleFor(const StageFormationEntry& /*entry*/) { return 1.0f; }

}  // namespace quorbit
