// Turning: the mount toward the aim target, the cat and its face toward the steering (else the aim), the
// face trailing the cat; all three ease back upright when there is nothing to look at.
#include <algorithm>
#include <cmath>

#include "actors/view/PlayerView.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace quorbit {

using engine::Vector3;
namespace Mathf = engine::Mathf;

namespace {

// Shorter vectors have no direction to turn to.
constexpr float kMinDirectionSqr = 0.0001f;

// The arc tangent counts from the x axis, so 90 is taken off to make up 0: (0, 1) gives 0, (1, 0)
// gives -90 and (-1, 0) gives 90. Down gives -180, and the angle helpers take the shorter way
// round.
float Heading(Vector3 v) { return std::atan2(v.y, v.x) * Mathf::kRad2Deg - 90; }

float LocalAngle(const engine::GameObject& node) { return node.GetTransform().LocalRotation().EulerAngles().z; }

void SetLocalAngle(engine::GameObject* node, float degrees) {
    if (node) node->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, degrees));
}

// Eases a node's local angle back to upright.
void Relax(engine::GameObject* node, float& velocity, float smoothTime, float maxSpeed, float dt) {
    if (!node) return;
    SetLocalAngle(node, Mathf::SmoothDampAngle(LocalAngle(*node), 0, velocity, smoothTime, maxSpeed, dt));
}

}  // namespace

void PlayerView::RotateFaceTowardAim(float dt) {
    if (!isMainPlayer_ && !(allowAimRotation_ && allowAimRotation_())) {
        KeepCompanionUpright();
        return;
    }
    // A source that is unbound or reports nothing leaves its vector at zero, which then fails the
    // length test below.
    Vector3 aim, steer;
    if (hasAimTarget_ && aimTarget_ && hasAimTarget_()) aim = aimTarget_() - GetTransform().Position();
    if (isMainPlayer_ && hasManualMoveDirection_ && manualMoveDirection_ && hasManualMoveDirection_())
        steer = manualMoveDirection_();
    const bool aims = aim.SqrMagnitude() > kMinDirectionSqr;
    const bool steers = steer.SqrMagnitude() > kMinDirectionSqr;
    if (!aims && !steers) {
        RelaxAim(dt);
        return;
    }
    // Each part falls back on the other's direction, so with only one of the two present, mount
    // and cat turn the same way.
    const float mountHeading = Heading(aims ? aim : steer);
    const float catHeading = Heading(steers ? steer : aim);
    const float turnSpeed = aimTurnSpeed_ ? std::max(1.0f, aimTurnSpeed_()) : DefaultAimTurnSpeed;

    float mountAngle = 0;
    if (engine::GameObject* mount = mountNode_.Get()) {
        // 0.18 s at 180 degrees per second or slower, down to 0.07 s at 1080 or faster.
        const float smoothTime = 0.18f - 0.11f * Mathf::Clamp01((turnSpeed - 180) / 900);
        // At the default 540 degrees per second the share is 0.4, which gives 0.136 s.
        mountAngle =
            Mathf::SmoothDampAngle(LocalAngle(*mount), mountHeading, mountBankVelocity_, smoothTime, turnSpeed, dt);
        SetLocalAngle(mount, mountAngle);
        mountBank_ = mountAngle;
    }
    if (!faceNode_) return;
    // The first turn after a reset starts both headings at the mount's angle, so the figure does
    // not swing in from 0.
    if (!std::exchange(hasCatWorldAngle_, true)) catWorldAngle_ = mountAngle;
    if (!std::exchange(hasFaceWorldAngle_, true)) faceWorldAngle_ = mountAngle;
    catWorldAngle_ = Mathf::SmoothDampAngle(catWorldAngle_, catHeading, catAngleVelocity_, 0.1f, turnSpeed, dt);
    faceWorldAngle_ =
        Mathf::SmoothDampAngle(faceWorldAngle_, catHeading, faceAngleVelocity_, 0.16f, 0.8f * turnSpeed, dt);
    // The face hangs under the cat and the cat under the mount, so each local angle is the heading
    // less its parent's. With mount 30, cat 50 and face 45, the cat gets 20 and the face -5.
    SetLocalAngle(catNode_.Get(), Mathf::DeltaAngle(mountAngle, catWorldAngle_));
    SetLocalAngle(faceNode_.Get(), Mathf::DeltaAngle(catWorldAngle_, faceWorldAngle_));
}

void PlayerView::RelaxAim(float dt) {
    Relax(faceNode_.Get(), faceAngleVelocity_, 0.18f, 360, dt);
    Relax(catNode_.Get(), catAngleVelocity_, 0.14f, 420, dt);
    // The mount eases from the angle stored by the last turn, not from one read off the node.
    mountBank_ = Mathf::SmoothDampAngle(mountBank_, 0, mountBankVelocity_, 0.2f, 120, dt);
    SetLocalAngle(mountNode_.Get(), mountBank_);
}

void PlayerView::KeepCompanionUpright() {
    // Forgetting headings and speeds along with the snap lets a companion that is allowed to turn
    // again start from upright and at rest.
    ResetHeadings();
    for (engine::GameObject* node : {mountNode_.Get(), catNode_.Get(), faceNode_.Get()})
        if (node) node->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
}

void PlayerView::ResetHeadings() {
    mountBank_ = mountBankVelocity_ = 0;
    catWorldAngle_ = catAngleVelocity_ = 0;
    faceWorldAngle_ = faceAngleVelocity_ = 0;
    hasCatWorldAngle_ = hasFaceWorldAngle_ = false;
}

}  // namespace quorbit
