/*
 * Keeps one process-wide event, created at first use, which Request raises and the registered
 * statics reset empties of its handlers.
 */
#include "core/save/PlayerSaveDirtySignal.h"

#include "engine/core/Statics.h"

namespace quorbit {

namespace {
ENGINE_REGISTER_STATICS(Game, &PlayerSaveDirtySignal::ResetStatics);
}

engine::Event<>& PlayerSaveDirtySignal::Requested() {
    static engine::Event<> requested;
    return requested;
}

void PlayerSaveDirtySignal::Request() {
    if (!Requested().Empty()) Requested().Raise();
}

void PlayerSaveDirtySignal::ResetStatics() { Requested().Clear(); }

}  // namespace quorbit
