#pragma once
// The interface's global button-pressed event, as the audio manager hears it. The framework's button
// widget raises it on every press once that widget exists; until then nothing in the game does.

#include "engine/core/Event.h"

namespace quorbit {

class ButtonPresses {
public:
    // Raised when any button of the interface goes down; unguarded.
    static engine::Event<>& OnButtonDown();

    // Drops every handler.
    static void ResetStatics();
};

}  // namespace quorbit
