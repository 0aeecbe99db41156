#pragma once
// The pointer the fields answer to: the first touch, else the left mouse button, as the engine's input
// reports it this frame. Main thread only.

#include <optional>

#include "engine/math/Vector.h"

namespace quorbit {

class PrimaryPointer {
public:
    PrimaryPointer() = delete;

    // Where the pointer went down in this frame; none when it did not.
    static std::optional<engine::Vector2> Press();
    static bool Held();
    // The held touch, else the mouse's last position; screen pixels.
    static engine::Vector2 Position();
    // An interface element under the screen point takes the pointer there.
    static bool OverInterface(engine::Vector2 screenPosition);
};

}  // namespace quorbit
