#pragma once
// The invasion on the stage field: the zoomed-out camera, the player's start, the enemies brought in one
// by one from the screen edges, and the contacts that cost the session's lives.
#include "engine/math/Vector.h"

namespace quorbit {

class IInvasionContent {
public:
    virtual ~IInvasionContent() = default;

    // Invasion with an orthographic camera only: doubles the size once; a second call only re-configures
    // the combat viewport scale.
    virtual void ApplyInvasionCameraZoom() = 0;
    // Gives the camera its size back and resets the combat scale and grid; nothing when not applied.
    virtual void RestoreInvasionCameraZoom() = 0;
    // Where the player starts on the plane: at the invasion's viewport anchor.
    virtual engine::Vector3 InvasionInitialPlayerPosition(float planeZ) = 0;

    // The line stream's first activation: parks every enemy and brings in the first.
    virtual void ActivateContinuousInvasionStream() = 0;
    // Brings in the next enemy when its time has come; from the line stream each frame.
    virtual void UpdateInvasionSpawning(float dt) = 0;
    // Moves the enemies at the player, keeps them apart and applies contacts; time is the game's time.
    virtual void TickInvasionCombat(float dt, float time) = 0;
};

}  // namespace quorbit
