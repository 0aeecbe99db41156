/*
 * Moves the boss during the fight in separate hops with a pause after each. Every tick first
 * updates the decision, which may end a hop or choose the next, and then smooths the position
 * towards the target held in the shared strafe state. A new hop is picked as a direction and a
 * length in cells, limited by the screen bounds and by a leash around the player. Bounds are
 * computed afresh wherever they are needed, since the camera may move between frames.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "actors/PlayerModel.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "stage/StageField.h"
#include "stage/StageGameplayBand.h"
#include "stage/boss/BossContent.h"
#include "world/camera/StageCameraView.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/FormationCellGeometry.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

using engine::Vector2;
using engine::Vector3;

// Cell sides are divisors in the distance and leash sums; this floor keeps them from being zero.
constexpr float MinimumCellSide = 0.01f;
// An offset from the player this small gives no usable direction, and scaling it up would divide
// by nearly zero.
constexpr float OnPlayerCells = 0.001f;

// A band that does not fit collapses to its fallback middle.
BossAxisBounds OrMiddle(float min, float max, float middle) {
    return min <= max ? BossAxisBounds{min, max} : BossAxisBounds{middle, middle};
}

// -1 or +1; a difference of 0 counts as +1.
float Sign(float difference) { return difference < 0 ? -1.0f : 1.0f; }

}  // namespace

void BossContent::TickBossChaseContent(float dt) {
    TargetModel* boss = BossContentTargetForLayout();
    if (!boss) return;
    TickBossChaseMotion(*boss, dt);
    // The grid is rebuilt after the move so that it is built from the boss's new position, also
    // while the boss pauses.
    field_.AirShooterTargets().RebuildGrid();
}

void BossContent::TickBossChaseMotion(TargetModel& boss, float dt) {
    const Vector3 current = boss.Position();
    // Runs before the motion, so a hop chosen in this tick starts in this tick, and a pause begun
    // on arrival already holds the boss still.
    UpdateBossStrafeDecision(current, dt);
    const BossAxisBounds x = BossScreenXBounds(current);
    const BossAxisBounds y = BossScreenYBounds(current);
    // Clamped even during a pause, so a boss left outside by moving bounds is brought back in.
    float nextX = x.Clamp(current.x);
    float nextY = y.Clamp(current.y);
    if (strafe_.PauseTimer > 0) {
        // The next hop then starts from rest.
        strafe_.VelocityX = strafe_.VelocityY = 0;
    } else {
        strafe_.TargetX = x.Clamp(strafe_.TargetX);
        strafe_.TargetY = y.Clamp(strafe_.TargetY);
        // Each axis is smoothed on its own with its own speed limit, so a diagonal hop can be
        // faster overall than StrafeMaxSpeed.
        nextX = x.Clamp(engine::Mathf::SmoothDamp(nextX, strafe_.TargetX, strafe_.VelocityX, StrafeSmoothTime,
                                                  StrafeMaxSpeed, dt));
        nextY = y.Clamp(engine::Mathf::SmoothDamp(nextY, strafe_.TargetY, strafe_.VelocityY, StrafeSmoothTime,
                                                  StrafeMaxSpeed, dt));
    }
    boss.SetPosition({nextX, nextY, current.z});
}

void BossContent::UpdateBossStrafeDecision(Vector3 current, float dt) {
    strafe_.DecisionTimer -= dt;
    if (strafe_.PauseTimer > 0) strafe_.PauseTimer -= dt;
    if (strafe_.PauseAfterMovePending) {
        // The bounds where the boss stands: without a camera they follow its height.
        strafe_.TargetX = BossScreenXBounds(current).Clamp(strafe_.TargetX);
        strafe_.TargetY = BossScreenYBounds(current).Clamp(strafe_.TargetY);
        const Vector2 target{strafe_.TargetX, strafe_.TargetY};
        if ((target - current.XY()).SqrMagnitude() > ArrivalDistance * ArrivalDistance) return;
        const float pause = random_.Range(PauseMin, PauseMax);
        // Fields not named here return to their defaults, which clears the velocities and the
        // pending pause. Both timers get the same value and count down together, so the next hop
        // is chosen in the very tick in which the pause ends.
        strafe_ = {.TargetX = current.x, .TargetY = current.y, .DecisionTimer = pause, .PauseTimer = pause};
        return;
    }
    // After a reset the timer is 0, so the first tick chooses a hop at once.
    if (strafe_.DecisionTimer > 0) return;
    const Vector3 hop = ChooseBossHop(current);
    strafe_.TargetX = hop.x;
    strafe_.TargetY = hop.y;
    strafe_.DecisionTimer = 0;
    strafe_.PauseAfterMovePending = true;
}

Vector3 BossContent::ChooseBossHop(Vector3 current) {
    const BossAxisBounds boundsX = BossScreenXBounds(current);
    const BossAxisBounds boundsY = BossScreenYBounds(current);
    const Vector2 cell = BossStrafeCellSize(boundsX, boundsY);
    const PlayerModel* playerModel = Player();
    // Without a player the boss's own place stands in. The distance is then 0, which gives a
    // direction up and to the right away from the edges, and the leash is measured from where the
    // boss stands.
    const Vector3 player = playerModel ? playerModel->Position : current;
    const Vector2 direction = BossHopDirection(current, player, boundsX, boundsY, cell);
    const float length = random_.Range(HopMinCells, HopMaxCells);
    const Vector3 hop = BossHopTarget(current, player, boundsX, boundsY, cell, direction, length);
    // The leash may have pushed the point out of the bounds again, so they are applied last and
    // win over it.
    return {boundsX.Clamp(hop.x), boundsY.Clamp(hop.y), hop.z};
}

Vector2 BossContent::BossHopDirection(Vector3 current, Vector3 player, const BossAxisBounds& boundsX,
                                      const BossAxisBounds& boundsY, Vector2 cell) {
    const float cellHeight = std::max(cell.y, MinimumCellSide);
    const float distance = BossCellDistance(current, player, cell.x, cell.y);
    Vector2 direction;
    if (distance >= LeashMaxCells) {
        direction = {Sign(player.x - current.x), Sign(player.y - current.y)};
    } else if (distance <= LeashMinCells) {
        direction = {Sign(current.x - player.x), Sign(current.y - player.y)};
    } else {
        // Towards the middle of the band, sometimes away from it.
        direction.x = current.x < boundsX.Middle() ? 1.0f : -1.0f;
        if (random_.Value() < FlipChance) direction.x = -direction.x;
        direction.y = current.y < boundsY.Middle() ? 1.0f : -1.0f;
        if (random_.Value() < FlipChance) direction.y = -direction.y;
        // One draw decides the shape, and the limits are cumulative: below 0.15 the hop is
        // sideways, from 0.15 up to 0.3 vertical, and otherwise it stays diagonal.
        const float shape = random_.Value();
        if (shape < SidewaysChance) {
            direction.y = 0;
        } else if (shape < VerticalChance) {
            direction.x = 0;
        }
    }
    // At an edge of the band the hop always leads back in.
    if (current.y <= boundsY.Min + cellHeight * 0.5f) {
        // Overrides the leash direction and the random shape, but only on y: a sideways hop near
        // the edge becomes a diagonal one. The edge zone is half a cell deep, and the bottom is
        // tested first, so it wins in a band too low to keep the zones apart.
        direction.y = 1;
    } else if (current.y >= boundsY.Max - cellHeight * 0.5f) {
        direction.y = -1;
    }
    return direction;
}

Vector3 BossContent::BossHopTarget(Vector3 current, Vector3 player, const BossAxisBounds& boundsX,
                                   const BossAxisBounds& boundsY, Vector2 cell, Vector2 direction, float length) {
    const float cellWidth = std::max(cell.x, MinimumCellSide);
    const float cellHeight = std::max(cell.y, MinimumCellSide);
    const auto candidateAlong = [&](Vector2 towards) {
        const Vector3 moved{boundsX.Clamp(current.x + towards.x * cellWidth * length),
                            boundsY.Clamp(current.y + towards.y * cellHeight * length), current.z};
        // The leash comes after the bounds, so a candidate can lie outside them; ChooseBossHop
        // clamps the result again.
        return ClampBossTargetToPlayerLeash(moved, player, cellWidth, cellHeight, LeashMinCells, LeashMaxCells);
    };
    Vector3 best = candidateAlong(direction);
    float bestCells = BossCellDistance(current, best, cellWidth, cellHeight);
    if (bestCells >= HopMinCells) return best;
    // Too short a hop: the farthest of the eight directions that is not too long.
    static constexpr std::array<Vector2, 8> Directions{
        {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}}};
    for (const Vector2 towards : Directions) {
        const Vector3 candidate = candidateAlong(towards);
        const float cells = BossCellDistance(current, candidate, cellWidth, cellHeight);
        // Only a strictly farther candidate replaces the best, so the earlier direction wins a tie
        // and the first attempt stands if nothing beats it. The limit lies just above the longest
        // hop of 6 cells, so rounding does not rule out a full one.
        if (cells > bestCells && cells <= FallbackMaxCells) {
            best = candidate;
            bestCells = cells;
        }
    }
    return best;
}

Vector3 BossContent::ClampIntoScreen(Vector3 position) const {
    // Without a camera the y range is centred on the position itself, so only x can change.
    return {BossScreenXBounds(position).Clamp(position.x), BossScreenYBounds(position).Clamp(position.y), position.z};
}

BossAxisBounds BossContent::BossScreenXBounds(Vector3 position) const {
    // Half the boss's width plus the padding, so that the whole drawn boss stays inside and not
    // just its centre.
    const float inset = BossContentVisualExtents().x + StageFieldTuning::AirShooterScreenPadding();
    // The map's bounds come before the camera's, so on such a backdrop the x range does not follow
    // the camera. Bounds from -18 to 18 with an inset of 2 leave -16 to 16.
    if (const std::optional<engine::Rect> bounds = field_.BackdropWorldBounds()) {
        return OrMiddle(bounds->x + inset, bounds->XMax() - inset, bounds->Center().x);
    }
    const engine::Camera* camera = field_.MainCamera();
    if (!camera) return {-NoCameraHalfWidth, NoCameraHalfWidth};
    const float halfWidth = StageCameraView::HalfExtents(camera, position.z).x;
    const float cameraX = camera->GetTransform().Position().x;
    // With the camera at 0, a half width of 1 and an inset of 2, the ends would be 1 and -1; they
    // cross, so the boss is held at 0.
    return OrMiddle(cameraX - halfWidth + inset, cameraX + halfWidth - inset, cameraX);
}

BossAxisBounds BossContent::BossScreenYBounds(Vector3 position) const {
    const engine::Camera* camera = field_.MainCamera();
    if (!camera) return {position.y - NoCameraHalfHeight, position.y + NoCameraHalfHeight};
    const float a = StageCameraView::ViewportToWorldOnPlane(
                        camera, 0.5f, StageGameplayBand::InvasionGameplayBottomViewportY(), position.z)
                        .y;
    const float b =
        StageCameraView::ViewportToWorldOnPlane(camera, 0.5f, StageGameplayBand::MilkyWayGameplayTopViewportY(),
                                                position.z)
            .y;
    const float inset = BossContentVisualExtents().y + StageFieldTuning::AirShooterScreenPadding();
    // The two heights are sorted, so neither has to be the lower one. Heights of -3 and 5 with an
    // inset of 1.5 give -1.5 to 3.5.
    return OrMiddle(std::min(a, b) + inset, std::max(a, b) - inset, (a + b) * 0.5f);
}

Vector2 BossContent::BossStrafeCellSize(const BossAxisBounds& x, const BossAxisBounds& y) {
    if (float width = 0, height = 0; FormationCellGeometry::TryResolveCellSize(width, height)) return {width, height};
    // A band 10 wide gives cells 2 wide. The floor of 0.1 keeps the cell above zero when a band
    // has collapsed to its middle.
    return {std::max(x.Max - x.Min, 0.1f) / FallbackCellsAcross, std::max(y.Max - y.Min, 0.1f) / FallbackCellsAcross};
}

Vector3 BossContent::ClampBossTargetToPlayerLeash(Vector3 target, Vector3 player, float cellWidth, float cellHeight,
                                                  float minCells, float maxCells) {
    const float width = std::max(cellWidth, MinimumCellSide);
    const float height = std::max(cellHeight, MinimumCellSide);
    const float cx = (target.x - player.x) / width;
    const float cy = (target.y - player.y) / height;
    const float distance = std::max(std::fabs(cx), std::fabs(cy));
    const auto scaledTo = [&](float cells) {
        // Scaling both offsets alike keeps the bearing from the player. With cells of 1 by 1, the
        // player at (0, 0) and a limit of 8, a target at (10, 5) is 10 cells away, is scaled by
        // 0.8 and lands at (8, 4).
        const float scale = cells / distance;
        return Vector3{player.x + cx * scale * width, player.y + cy * scale * height, target.z};
    };
    // Must come before the scaling below, which divides by the distance.
    if (distance < minCells && distance <= OnPlayerCells) return {target.x, player.y + height * minCells, target.z};
    if (distance < minCells) return scaledTo(minCells);
    if (distance > maxCells) return scaledTo(maxCells);
    return target;
}

float BossContent::BossCellDistance(Vector3 from, Vector3 to, float cellWidth, float cellHeight) {
    // The larger axis counts, as in the leash: 3 cells across and 4 up are 4 cells, and a diagonal
    // hop of 5 cells is as long as a straight one.
    return std::max(std::fabs(to.x - from.x) / std::max(cellWidth, MinimumCellSide),
                    std::fabs(to.y - from.y) / std::max(cellHeight, MinimumCellSide));
}

}  // namespace quorbit
