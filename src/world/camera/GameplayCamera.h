#pragma once
// The camera that renders the field, cached so every part of the game asks one place for it.

#include "engine/camera/Camera.h"
#include "engine/scene/Ref.h"

namespace quorbit {

class GameplayCamera {
public:
    GameplayCamera() = delete;

    // The cached camera; fetched again from the scene's main camera when it was never cached or has been
    // destroyed. nullptr while the scene has no main camera.
    static engine::Camera* Main();
    // Forgets the cache; also runs at every statics reset.
    static void Reset();
};

}  // namespace quorbit
