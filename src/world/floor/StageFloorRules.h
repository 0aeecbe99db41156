#pragma once
// How a stage field describes its ground: the floor rectangle, the screen-safe half extents inside which
// targets are placed, and the stage whose backdrop a content shows.

#include "core/data/ContentType.h"
#include "engine/math/Vector.h"
#include "world/floor/MapFloorArea.h"

namespace quorbit {

class StageFloorRules {
public:
    StageFloorRules() = delete;

    static constexpr float TargetPlacementScreenPadding = 0.35f;
    static constexpr int InvasionBackgroundChapter = 3;
    static constexpr int MilkyWayBackgroundChapter = 4;

    // The axis-aligned square of side 2.4 × the circle radius round the origin.
    static MapFloorArea CircularFloor(float circleRadius);
    // The floor turned by rotationDegrees about z: half along from the content height (else the height),
    // half across from the content width (else the width), the bounds at least half the width and height.
    static MapFloorArea CreateFloorArea(float width, float height, engine::Vector3 centre, float rotationDegrees,
                                        float contentHeight, float contentWidth);
    // A camera half extent less the target radius and the padding, at least 0.1.
    static float PlacementHalfExtent(float cameraHalfExtent, float targetRadius);
    // The half width across the path that keeps targets inside both placement half extents.
    static float PlacementHalfAcross(engine::Vector3 pathRight, float halfWidth, float halfHeight);
    // Milky way and invasion show the first stage of their own chapter; other contents their stage.
    static int BackdropStage(ContentType content, int stage);
};

}  // namespace quorbit
