/*
 * Holds one process-wide event, built on first use, and registers its clearing with the engine's
 * statics reset.
 */
#include "core/audio/ButtonPresses.h"

#include "engine/core/Statics.h"

namespace quorbit {

engine::Event<>& ButtonPresses::OnButtonDown() {
    static engine::Event<> event;
    return event;
}

void ButtonPresses::ResetStatics() { OnButtonDown().Clear(); }

ENGINE_REGISTER_STATICS(&ButtonPresses::ResetStatics);

}  // namespace quorbit
