#pragma once
// How model services that the automatic saver does not watch ask for a debounced save of the player
// document instead of writing it at once. Main thread only.

#include "engine/core/Event.h"

namespace quorbit {

class PlayerSaveDirtySignal {
public:
    PlayerSaveDirtySignal() = delete;

    // Raised by Request; the automatic saver subscribes.
    static engine::Event<>& Requested();
    // Raises Requested; does nothing without subscribers.
    static void Request();

    // Drops every subscriber.
    static void ResetStatics();
};

}  // namespace quorbit
