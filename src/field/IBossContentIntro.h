#pragma once
// The boss content's entrance, played once a boss stage is prepared and the loading is over.
#include "engine/routines/Routine.h"

namespace quorbit {

class IBossContentIntro {
public:
    virtual ~IBossContentIntro() = default;
    // The prepared stage opens with the intro.
    virtual bool ShouldPlay() const = 0;
    // The intro across frames; it ends at its first step at which the field's generation differs.
    virtual engine::Routine Play(int generation) = 0;
    // Ends a running intro and gives the camera back its framing; nothing without one.
    virtual void Cancel() = 0;
};

}  // namespace quorbit
