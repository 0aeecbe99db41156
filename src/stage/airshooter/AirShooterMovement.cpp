/*
 * Moves the player toward the manual goal while input is active and otherwise toward a target. The
 * free-moving contents move in two dimensions and record whether and in which direction the player
 * went; the others change only x, by a smoothed slide clamped to the screen band. Input has to be
 * handled first, as it sets the goals read here, and shooterXVelocity_ carries the slide's speed
 * from call to call.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/PlayerModel.h"
#include "engine/math/Mathf.h"
#include "progression/Engines.h"
#include "progression/MovementSpeedRules.h"
#include "progression/TimeX2Boost.h"
#include "stage/InvasionMotion.h"
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"
#include "world/camera/ResolutionIndependentMovement.h"
#include "world/combat/CombatTuning.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

void AirShooterControl::AdvanceAirShooterPlayer(float dt) {
    PlayerModel* player = Player();
    if (!player) return;
    if (FreeMoving()) {
        AdvanceFreeMovingPlayer(*player, dt);
    } else {
        AdvanceSidewaysPlayer(*player, dt);
    }
}

void AirShooterControl::AdvanceFreeMovingPlayer(PlayerModel& player, float dt) {
    // Cleared first, so the early returns below report a player standing still.
    invasionPlayerMoving_ = false;
    invasionPlayerMoveDirection_ = {};
    const engine::Vector3 previous = player.Position;
    if (shooterInputActive_) {
        player.Position = InvasionMotion::MovePlayerManually(previous, invasionPointerWorldPosition_,
                                             MovementSpeedRules::ManualContentSpeed(player.MoveSpeed()), dt,
                                             contentHooks_.Bounds(previous.z));
    } else {
        const TargetModel* target = NearestOmnidirectionalContentTarget(previous);
        if (!target) return;
        // Both conditions are also needed to attack, so the player stops only where it can shoot:
        // a target in range but cut off by the screen edge is still approached.
        if (CombatTuning::InCellRange(previous, target, ContentAttackRangeCells) &&
            IsAirShooterTargetFullyVisible(target)) {
            return;
        }
        if (field_.Type == ContentType::MilkyWay) {
            player.MoveTowards(target->AimPosition(), dt);
        } else {
            player.Position = InvasionMotion::MovePlayerManually(previous, target->AimPosition(), player.MoveSpeed(), dt,
                                                 contentHooks_.Bounds(previous.z));
        }
    }
    // Taken from the positions before and after the move, so a player held back by the bounds
    // counts as not moving.
    SetInvasionPlayerMovement(previous, player.Position);
}

void AirShooterControl::SetInvasionPlayerMovement(engine::Vector3 previous, engine::Vector3 next) {
    const engine::Vector2 delta{next.x - previous.x, next.y - previous.y};
    // The squared limit equals a step of 0.001. A step of (0.03, 0.04) counts as moving, with
    // length 0.05 and direction (0.6, 0.8); the smaller limit below only guards the division.
    invasionPlayerMoving_ = delta.SqrMagnitude() > 0.000001f;
    const float length = delta.Magnitude();
    invasionPlayerMoveDirection_ =
        length > 0.00001f ? engine::Vector3{delta.x / length, delta.y / length, 0} : engine::Vector3{};
}

void AirShooterControl::AdvanceSidewaysPlayer(PlayerModel& player, float dt) {
    const engine::Vector3 p = player.Position;
    float targetX = 0;
    float smoothTime = 0;
    if (shooterInputActive_) {
        targetX = shooterTargetX_;
        smoothTime = StageFieldTuning::AirShooterHorizontalSmoothTime();
    } else {
        // Without a valid target this is the player's own x. The call also advances the boss lag,
        // even when the tutorial then overrides its result.
        targetX = AirShooterAutoTargetX(p.x, dt);
        smoothTime = StageFieldTuning::AirShooterAutoSmoothTime();
        if (inputHooks_.TutorialHoldsPlayer()) {
            // Leftover speed would carry the player on past its own x, so it is cleared along with
            // the goal.
            shooterXVelocity_ = 0;
            targetX = p.x;
        }
    }
    // Uses the same viewport edges and padding as the clamp that follows the slide.
    const float maxSpeed = ResolutionIndependentMovement::HorizontalWorldSpeed(
        Camera(), p.z, SidewaysReferenceSpeed(), StageFieldTuning::AirShooterSpawnViewportLeft(),
        StageFieldTuning::AirShooterSpawnViewportRight(), StageFieldTuning::AirShooterScreenPadding());
    const float x = engine::Mathf::SmoothDamp(p.x, targetX, shooterXVelocity_, smoothTime, maxSpeed, dt);
    player.Position = ClampAirShooterPlayerToScreen({x, p.y, p.z});
}

float AirShooterControl::SidewaysReferenceSpeed() const {
    // Steering by hand asks for no speed cap, leaving the smooth time to set the pace.
    if (shooterInputActive_) return std::numeric_limits<float>::infinity();
    // The catch-up speed replaces the automatic one, engine multiplier included, rather than
    // adding to it.
    if (TimeX2Boost::IsIdleCatchUpActive()) return TimeX2Boost::CatchUpPlayerMoveSpeed;
    return MovementSpeedRules::AutoMoveSpeed(StageFieldTuning::AirShooterAutoMaxSpeed(),
                                             Engines::MoveSpeedMultiplier());
}

engine::Vector3 AirShooterControl::ClampAirShooterPlayerToScreen(engine::Vector3 position) {
    const engine::Camera* camera = Camera();
    if (!camera) return position;
    const HorizontalRange band = ResolutionIndependentMovement::ResponsiveHorizontalViewport(
        camera, StageFieldTuning::AirShooterSpawnViewportLeft(), StageFieldTuning::AirShooterSpawnViewportRight());
    const HorizontalRange world =
        ResolutionIndependentMovement::HorizontalWorldBounds(camera, position.z, band.Left, band.Right);
    const float padding = StageFieldTuning::AirShooterScreenPadding();
    // A world band of -3 to 3 with padding 0.4 keeps x within -2.6 to 2.6. If the band is narrower
    // than twice the padding the limits cross, which std::clamp does not allow; these branches
    // still end on one of the two.
    if (position.x < world.Left + padding) {
        position.x = world.Left + padding;
    } else if (position.x > world.Right - padding) {
        position.x = world.Right - padding;
    }
    return position;
}

}  // namespace quorbit
