#pragma once
// The part of the screen the free-moving contents (Boss, MilkyWay, Invasion) play in: above the safe
// area's bottom and a shown banner, below the safe area's top and the HUD's gameplay top. The names say
// the mode that brought each in; every free-moving content uses them. Main thread only.
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace quorbit {

class StageGameplayBand {
public:
    StageGameplayBand() = delete;

    static constexpr int CombatGridColumns = 5;
    static constexpr int CombatGridRows = 5;

    // The bottom of play in viewport height: the safe area's bottom, raised by a shown banner.
    static float InvasionGameplayBottomViewportY();
    // The top of play in viewport height: the safe area's top, lowered to the HUD's gameplay top.
    static float MilkyWayGameplayTopViewportY();
    // The band in viewport units: across, the air shooter's spawn band made responsive to the screen; up,
    // from the bottom to the top of play.
    static engine::Rect GameplayViewport(const engine::Camera* camera);
    // The rectangle moved in by the margins on each side; an axis left empty collapses to its middle.
    static engine::Rect Shrunk(const engine::Rect& rect, float marginX, float marginY);
    // Where the invasion holds the player: the middle of the responsive spawn band and of the gameplay band.
    static engine::Vector2 InvasionCameraViewportAnchor(const engine::Camera* camera);
    // A 5 × 5 combat grid over the responsive spawn band and the gameplay band at the plane; nothing
    // without a camera.
    static void CaptureOmnidirectionalCombatGrid(const engine::Camera* camera, float planeZ);
};

}  // namespace quorbit
