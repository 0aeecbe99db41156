/*
 * Works out floor rectangles, target placement limits and backdrop stages from plain numbers,
 * without keeping state. Results depend on the arguments and the constants alone.
 */
#include "world/floor/StageFloorRules.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace quorbit {

namespace {

constexpr float kMinPlacementHalfExtent = 0.1f;
constexpr float kAxisEpsilon = 0.0001f;
constexpr int kStagesPerChapter = 5;

// Chapters count from 1, so chapter 3 starts at stage 11 and chapter 4 at 16.
int FirstStageOfChapter(int chapter) { return (chapter - 1) * kStagesPerChapter + 1; }

}  // namespace

// A radius of 11 gives a half side of 13.2.
MapFloorArea StageFloorRules::CircularFloor(float circleRadius) {
    const float half = circleRadius * 2.4f * 0.5f;
    return MapFloorArea(-half, half, -half, half);
}

MapFloorArea StageFloorRules::CreateFloorArea(float width, float height, engine::Vector3 centre, float rotationDegrees,
                                              float contentHeight, float contentWidth) {
    const float radians = rotationDegrees * engine::Mathf::kDeg2Rad;
    // The axes are unit length and perpendicular; at 0 degrees they are +x and +y.
    const engine::Vector3 along{std::cos(radians), std::sin(radians), 0};
    const engine::Vector3 across{-std::sin(radians), std::cos(radians), 0};
    const float halfAlong = std::max((contentHeight > 0 ? contentHeight : height) / 2, 0.0f);
    const float halfAcross = std::max((contentWidth > 0 ? contentWidth : width) / 2, 0.0f);
    return MapFloorArea(centre, along, across, halfAlong, halfAcross, std::max(halfAlong, width / 2),
                        std::max(halfAcross, height / 2));
}

// A half extent of 4 with radius 0.45 leaves 3.2.
float StageFloorRules::PlacementHalfExtent(float cameraHalfExtent, float targetRadius) {
    return std::max(cameraHalfExtent - targetRadius - TargetPlacementScreenPadding, kMinPlacementHalfExtent);
}

// Each path component limits the distance separately and the smaller limit wins: (0.8, 0.6) with
// halves 4 and 6 gives min(5, 10) = 5. Components near zero are skipped to avoid dividing by them.
float StageFloorRules::PlacementHalfAcross(engine::Vector3 pathRight, float halfWidth, float halfHeight) {
    const float x = std::fabs(pathRight.x);
    const float y = std::fabs(pathRight.y);
    if (x > kAxisEpsilon) {
        const float across = halfWidth / x;
        return y > kAxisEpsilon ? std::min(across, halfHeight / y) : across;
    }
    return y > kAxisEpsilon ? halfHeight / y : std::min(halfWidth, halfHeight);
}

int StageFloorRules::BackdropStage(ContentType content, int stage) {
    if (content == ContentType::MilkyWay) return FirstStageOfChapter(MilkyWayBackgroundChapter);
    if (content == ContentType::Invasion) return FirstStageOfChapter(InvasionBackgroundChapter);
    return stage;
}

}  // namespace quorbit
