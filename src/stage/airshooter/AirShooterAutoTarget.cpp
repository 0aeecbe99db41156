/*
 * Chooses the target the player aims at by itself and turns it into an x to slide to. The
 * free-moving contents take their content's choice afresh on every update; elsewhere a target
 * straight above wins at once, and a timed search over the field's targets fills in when there is
 * none. Sideways movement then calls AirShooterAutoTargetX, which checks the held target again, as
 * it may have broken or left the screen since it was chosen.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "actors/PlayerModel.h"
#include "engine/math/Mathf.h"
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"
#include "world/combat/CombatTuning.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetFieldCore.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

void AirShooterControl::UpdateAirShooterAutoTarget(float dt) {
    const PlayerModel* player = Player();
    if (!player || inputHooks_.TutorialHoldsPlayer()) {
        SetAutoTarget(nullptr);
        airAutoRetargetTimer_ = 0;
        return;
    }
    const engine::Vector3 p = player->Position;
    if (FreeMoving()) {
        switch (field_.Type) {
            case ContentType::Boss:
                SetAutoTarget(BossContentAttackTarget(p));
                break;
            case ContentType::Invasion:
                SetAutoTarget(InvasionNearestTarget(p));
                break;
            default:
                SetAutoTarget(contentHooks_.MilkyWayAttack(p));
                break;
        }
        airAutoRetargetTimer_ = 0;
        return;
    }
    // Steering by hand keeps the held target but zeroes the timer, so the first update after
    // release searches again unless a line target is found.
    if (shooterInputActive_) {
        airAutoRetargetTimer_ = 0;
        return;
    }
    if (TargetModel* line = AirShooterLineTarget(p)) {
        SetAutoTarget(line);
        airAutoRetargetTimer_ = StageFieldTuning::AirShooterAutoRetargetTime();
        return;
    }
    // The hold below needs both a target and time left, so losing the target here leads to a
    // search in this same update.
    if (airAutoTarget_ && !IsValidAirShooterAutoTarget(airAutoTarget_.get(), p)) SetAutoTarget(nullptr);
    airAutoRetargetTimer_ -= dt;
    if (airAutoTarget_ && airAutoRetargetTimer_ > 0) return;
    SetAutoTarget(SearchAirShooterAutoTarget(p));
    // Without a target the next search comes sooner.
    airAutoRetargetTimer_ = StageFieldTuning::AirShooterAutoRetargetTime() * (airAutoTarget_ ? 1.0f : 0.5f);
}

TargetModel* AirShooterControl::SearchAirShooterAutoTarget(engine::Vector3 playerPosition) {
    TargetModel* best = nullptr;
    float bestLateral = std::numeric_limits<float>::max();
    float bestForward = std::numeric_limits<float>::max();
    for (const auto& candidate : Targets().Targets()) {
        if (!IsValidAirShooterAutoTarget(candidate.get(), playerPosition)) continue;
        const float lateral = CombatTuning::AirShooterTargetLateralDistance(playerPosition, candidate.get());
        const float forward = CombatTuning::AirShooterTargetForwardDistance(playerPosition, candidate.get());
        const bool closer = lateral < bestLateral - LateralTieTolerance;
        // With a best at lateral 0.5 and forward 6, a candidate at 0.5005 and 4 ties sideways and
        // wins by being closer ahead; one at 0.502 loses whatever its forward distance.
        const bool tieAhead = std::fabs(lateral - bestLateral) <= LateralTieTolerance && forward < bestForward;
        if (best && !closer && !tieAhead) continue;
        best = candidate.get();
        bestLateral = lateral;
        bestForward = forward;
    }
    return best;
}

// Shares ownership, so the model outlives its removal from the field while it is held;
// shared_from_this needs a target already owned by a shared_ptr. A change from one target to
// another keeps the boss aim, and only null resets it.
void AirShooterControl::SetAutoTarget(TargetModel* target) {
    airAutoTarget_ = target ? target->shared_from_this() : nullptr;
    if (!target) ResetAirShooterBossAutoAim();
}

void AirShooterControl::ClearAutoTarget() {
    SetAutoTarget(nullptr);
    airAutoRetargetTimer_ = 0;
}

void AirShooterControl::ResetAirShooterBossAutoAim() {
    // The flag marks the aim as unset, since 0 is an ordinary x.
    hasAirBossAutoAimX_ = false;
    airBossAutoAimX_ = 0;
}

float AirShooterControl::AirShooterAutoTargetX(float fallback, float dt) {
    const PlayerModel* player = Player();
    if (!player) return fallback;
    if (airAutoTarget_ && IsValidAirShooterAutoTarget(airAutoTarget_.get(), player->Position)) {
        return AirShooterDelayedAutoTargetX(*airAutoTarget_, dt);
    }
    SetAutoTarget(nullptr);
    return fallback;
}

float AirShooterControl::AirShooterDelayedAutoTargetX(const TargetModel& target, float dt) {
    const float aimX = target.AimPosition().x;
    if (!target.IsBoss()) {
        ResetAirShooterBossAutoAim();
        return aimX;
    }
    // A strafing boss is followed with a lag.
    if (!hasAirBossAutoAimX_) {
        airBossAutoAimX_ = aimX;
        hasAirBossAutoAimX_ = true;
    }
    const float delay = StageFieldTuning::AirShooterBossAutoAimDelay();
    // With a delay of 0.2 and dt 0.05 the share is 0.25, so an aim at 1 moves to 1.5 for a boss at
    // 3. The clamp stops a long frame from overshooting, and a delay of 0 follows at once without
    // dividing by it.
    const float share = delay <= 0 ? 1.0f : engine::Mathf::Clamp(dt / delay, 0.0f, 1.0f);
    airBossAutoAimX_ += (aimX - airBossAutoAimX_) * share;
    return airBossAutoAimX_;
}

}  // namespace quorbit
