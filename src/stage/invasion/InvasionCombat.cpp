/*
 * Advances the invasion's enemies by one tick and settles their contacts with the player. Each
 * unbroken enemy gets a step towards the player, which ApplyInvasionEnemySeparation bends away
 * from its neighbours before the swept move is made. The contact test follows the move, so it uses
 * the enemy's new aim point. The target grid is rebuilt once after the loop, not per enemy.
 */
#include <algorithm>
#include <cmath>

#include "actors/ICombatActorController.h"
#include "actors/PlayerModel.h"
#include "engine/math/Mathf.h"
#include "stage/IStageFieldServices.h"
#include "stage/InvasionMotion.h"
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"
#include "stage/invasion/InvasionContent.h"
#include "world/targets/TargetFieldCore.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

// A step shorter than this is no move: the grid need not be rebuilt for it.
constexpr float MinMoveSqr = 1e-10f;
// Closer than this two enemies count as at one point.
constexpr float SamePointDistance = 1e-4f;
// Degrees per index of the fixed direction two enemies at one point part in.
constexpr float OwnIndexAngle = 137.5f;
// Differs from the angle above so that swapping the two indices changes the direction.
constexpr float OtherIndexAngle = 47.5f;

}  // namespace

void InvasionContent::TickInvasionCombat(float dt, float time) {
    ICombatActorController* actors = field_.Actors();
    PlayerModel* player = actors ? actors->Player() : nullptr;
    if (field_.Type != ContentType::Invasion || !player || field_.Finished()) return;
    const float playerRadius = InvasionMotion::ContactRadius(actors->PlayerCombatRadius());
    const auto& enemies = control_.AirWaveTargets();
    bool moved = false;
    for (const std::shared_ptr<TargetModel>& enemy : enemies) {
        if (enemy->IsBroken()) continue;
        const engine::Vector3 current = enemy->Position();
        const engine::Vector3 desired = InvasionMotion::MoveEnemyTowardPlayer(current, player->Position, dt);
        const engine::Vector3 step = ApplyInvasionEnemySeparation(*enemy, desired, enemies) - current;
        enemy->MoveWithCollisionSweep(step);
        moved = moved || step.SqrMagnitude() >= MinMoveSqr;

        const float reach = InvasionMotion::ContactRadius(enemy->CombatHitRadius()) + playerRadius;
        // Compares squares to spare the root. Exact touching counts: at a reach of 0.5 a squared
        // distance of 0.25 is a contact.
        if ((enemy->AimPosition() - player->Position).SqrMagnitude() > reach * reach) continue;
        const IStageFieldServices::InvasionContact contact = field_.Services().TryApplyInvasionContact(time);
        // The services can turn a contact down; the enemy then causes neither flash nor defeat,
        // and the loop goes on to the next one.
        if (!contact.Applied) continue;
        if (contact.Defeated) {
            field_.FailStage(PlayerHealthFailure);
            // Ends the tick at once, so the remaining enemies cannot apply another contact to a
            // failed stage.
            return;
        }
        actors->FlashPlayerDamage(DamageFlashDuration);
    }
    if (moved) field_.AirShooterTargets().RebuildGrid();
}

// Measures from the desired position, not the current one, so an overlap is met before the step is
// taken. Null entries, the target itself and broken targets do not push.
engine::Vector3 InvasionContent::ApplyInvasionEnemySeparation(const TargetModel& target, engine::Vector3 desired,
                                                              std::span<const std::shared_ptr<TargetModel>> active) {
    engine::Vector2 push;
    int count = 0;
    for (const std::shared_ptr<TargetModel>& other : active) {
        if (!other || other.get() == &target || other->IsBroken()) continue;
        const engine::Vector3 position = other->Position();
        const engine::Vector2 offset{desired.x - position.x, desired.y - position.y};
        const float minDistance = std::max((target.HitRadius() + other->HitRadius()) * EnemySpacingScale, 0.01f);
        const float distance = offset.Magnitude();
        if (distance >= minDistance) continue;
        engine::Vector2 direction;
        if (distance > SamePointDistance) {
            direction = offset / distance;
        } else {
            // There is no offset to divide by here, so the indices supply the direction: target 1
            // against 2 gives 137.5 + 95 = 232.5 degrees, target 2 against 1 gives 275 + 47.5 =
            // 322.5.
            const float degrees = static_cast<float>(target.Index()) * OwnIndexAngle +
                                  static_cast<float>(other->Index()) * OtherIndexAngle;
            const float radians = degrees * engine::Mathf::kDeg2Rad;
            direction = {std::cos(radians), std::sin(radians)};
        }
        // The push is the full shortfall: radii of 0.4 and 0.6 ask for 1.05, so enemies 0.85 apart
        // give a push of 0.2.
        push += direction * (minDistance - distance);
        ++count;
    }
    if (count == 0) return desired;
    // The mean is no longer than the longest single push, so a crowd cannot throw an enemy far:
    // 0.2 and -0.1 along x give 0.05.
    const engine::Vector2 mean = push / static_cast<float>(count);
    return {desired.x + mean.x, desired.y + mean.y, desired.z};
}

}  // namespace quorbit
