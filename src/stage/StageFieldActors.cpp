/*
 * Connects a stage field to its actors: the player and companions behind `actors_`, which an
 * injected factory builds on demand. `SpawnPlayer` is the entry point that creates them; the
 * companion calls here just forward and do nothing until the actors exist. The actors get
 * callbacks instead of copied values, so each question about target, start position or mode is
 * answered from the field's state at that moment. Formation offsets and the pool prewarm are
 * worked out here too.
 */
#include "stage/StageField.h"

#include <algorithm>
#include "actors/CompanionModel.h"
#include "actors/PlayerModel.h"
#include "stage/IAirShooterControl.h"

namespace quorbit {

void StageField::EnsureActors() {
    // The factory runs once at most while `actors_` is set, and without a factory the field stays
    // without actors. The lambdas capture `this`, so they must not be called after the field is
    // gone.
    if (!actors_ && actorFactory_) {
        actors_ = actorFactory_(
            *this,
            {.Target = [this] { return CurrentTarget(); },
             .PlayerStart = [this] { return StartPosition(); },
             .CompanionOffset = [this](int companion) { return CompanionOffset(companion); },
             .StraightShooterMode = [this] { return AirShooterMode(); },
             .PlayerOmnidirectionalShooterMode = [this] { return OmnidirectionalContentCombat(); },
             .PlayerCellAttackRangeMode = [this] { return OmnidirectionalContentCombat(); },
             .PlayerManualMoving =
                 [this] { return OmnidirectionalContentCombat() && airShooter_ && airShooter_->PlayerManualMoving(); },
             .PlayerManualMoveDirection =
                 [this] { return airShooter_ ? airShooter_->PlayerManualMoveDirection() : engine::Vector3{}; },
             .TargetChaseEnabled = [] { return true; },
             .UnlimitedCompanionTargetChase = [this] { return Type == ContentType::Idle; }});
    }
    // Runs on every call, not just after creation, so existing actors are bound again to the
    // current roots.
    if (actors_) actors_->BindRoots(ActorRoot(), CompanionRoot(), ProjectileRoot());
}

engine::Vector3 StageField::PlayerPositionOrStart() const {
    const PlayerModel* player = Player();
    return player ? player->Position : StartPosition();
}

void StageField::SpawnPlayer() {
    EnsureActors();
    if (actors_) actors_->SpawnPlayer();
}

void StageField::SpawnCompanions() {
    if (actors_) actors_->SpawnCompanions();
}

void StageField::ReleaseCompanions() {
    if (actors_) actors_->ReleaseCompanions();
}

void StageField::TickCompanions(float dt, float time) {
    if (actors_) actors_->TickCompanions(dt, time);
}

void StageField::RebuildCompanions() {
    if (actors_) actors_->RebuildCompanions();
}

// Sized from `targetCount_` and `hasBoss_`, so both must be set before this is called.
StagePrewarm StageField::PrewarmPools() const { return StagePoolBudget::PrewarmAsync(targetCount_, hasBoss_); }

engine::Vector3 StageField::CompanionOffset(int companion) const {
    return Circular() ? CompanionModel::DefaultFormationOffset(companion) : AirShooterCompanionOffset(companion);
}

engine::Vector3 StageField::AirShooterCompanionOffset(int companion) {
    // Alternating sides, each pair a row further back and a little wider.
    const int slot = std::max(companion - 1, 0);
    // Companion 1 gives slot 0, row 0 and offset (-1.05, -0.62); companion 2 mirrors it at +1.05;
    // companion 3 starts row 1 at (-1.33, -1.20). Numbers below 1 share slot 0.
    const int row = slot / 2;
    const float across = 1.05f + 0.28f * static_cast<float>(row);
    return {slot % 2 == 1 ? across : -across, -0.62f - 0.58f * static_cast<float>(row), 0};
}

}  // namespace quorbit
