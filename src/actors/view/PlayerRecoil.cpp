/*
 * Each Kick moves a goal and starts a squash pulse; Step shrinks the goal and lets the offset
 * chase it, while Squash runs the pulse on a timer of its own. Both advance by dt, so each is
 * called once a frame.
 */
#include "actors/view/PlayerRecoil.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/Mathf.h"

namespace quorbit {

namespace Mathf = engine::Mathf;

float PlayerRecoil::Strength(WeaponType type) {
    switch (type) {
        case WeaponType::Spread:
            return 1.35f;
        case WeaponType::Pierce:
            return 1.05f;
        case WeaponType::Explode:
        case WeaponType::Missile:
            return 1.55f;
        case WeaponType::Laser:
            return 0.8f;
        case WeaponType::ThreeAttack:
            return 1.1f;
        default:
            return 1.0f;
    }
}

void PlayerRecoil::Kick(engine::Vector3 direction, float strength) {
    goal_ += direction * (RecoilDistance * RecoilImpulse * strength);
    // At strength 1 a shot adds 0.121, so a second one at once makes 0.242 and is cut to 0.22;
    // strength 1.55 allows 0.341.
    const float limit = std::max(1.0f, strength) * RecoilDistance;
    if (goal_.SqrMagnitude() > limit * limit) goal_ = goal_.Normalized() * limit;
    squashTimer_ = RecoilSquashDuration;
    squashStrength_ = std::max(squashStrength_, strength * RecoilSquashDuration);
}

engine::Vector3 PlayerRecoil::Step(float dt) {
    // The clamp stops a long frame from pushing the goal past rest to the far side.
    const float settle = Mathf::Clamp01(dt * RecoilSettleSpeed);
    goal_ -= goal_ * settle;
    offset_ =
        Mathf::SmoothDamp(offset_, goal_, velocity_, RecoilSmoothTime, std::numeric_limits<float>::infinity(), dt);
    return offset_;
}

float PlayerRecoil::Squash(float dt) {
    if (squashTimer_ <= 0) return 0;
    squashTimer_ = std::max(0.0f, squashTimer_ - dt);
    const float remaining = Mathf::Clamp01(squashTimer_ / RecoilSquashDuration);
    const float value = std::sin(Mathf::kPi * (1 - remaining)) * squashStrength_;
    // Cleared so that the max in Kick compares only with a pulse still running.
    if (squashTimer_ <= 0) squashStrength_ = 0;
    return value;
}

}  // namespace quorbit
