#pragma once
// What the field camera's follow target depends on besides the player: the stage path and its floor.

#include <optional>

#include "engine/math/Vector.h"
#include "world/floor/MapFloorArea.h"

namespace quorbit {

struct StageCameraPath {
    // The normalised direction the path runs in.
    engine::Vector3 Direction;
    bool Circular = false;
    bool DiagonalLayout = false;
    bool HorizontalPath = false;
    // A vertical path's camera follows the player sideways.
    bool FollowPlayerX = false;
    // The floor the camera's view is kept on; none leaves it free.
    std::optional<MapFloorArea> FloorArea;
};

}  // namespace quorbit
