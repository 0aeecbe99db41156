/*
 * Looks up the player, camera and targets through the field on every call instead of caching them,
 * so a replaced one is picked up at once; Player is null when the field has no actors.
 */
#include "stage/airshooter/AirShooterControl.h"

#include "actors/PlayerModel.h"
#include "stage/StageField.h"

namespace quorbit {

AirShooterControl::AirShooterControl(StageField& field) : field_(field) {}

PlayerModel* AirShooterControl::Player() const {
    ICombatActorController* actors = field_.Actors();
    return actors ? actors->Player() : nullptr;
}

engine::Camera* AirShooterControl::Camera() const { return field_.MainCamera(); }

TargetFieldCore& AirShooterControl::Targets() const { return field_.AirShooterTargets(); }

bool AirShooterControl::FreeMoving() const { return field_.OmnidirectionalContentCombat(); }

}  // namespace quorbit
