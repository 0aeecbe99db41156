#pragma once
// How formation targets enter the field. Least form until the entrance profile lands: without a profile
// every target settles at its plain size.

#include "field/formations/StageFormationSequence.h"

namespace quorbit {

class FormationEntrancePresentation {
public:
    FormationEntrancePresentation() = delete;

    // The scale a formation target keeps once its entrance has ended: 1 without a profile.
    static float SettledScaleFor(const StageFormationEntry& entry);
};

}  // namespace quorbit
