// The figure's life between shots and on them: idle bob, recoil and squash of the mount, cat and face.
#include <cmath>

#include "actors/view/PlayerView.h"
#include "engine/scene/Transform.h"

namespace quorbit {

using engine::Vector3;

namespace {

// How much of the squash each part takes, and how much of its stretch it gives back in height.
constexpr float kMountSquash = 0.72f;
constexpr float kCatSquash = 0.46f;
constexpr float kFaceSquash = 0.28f;
constexpr float kHeightShare = 0.62f;

void Squash(engine::GameObject* node, Vector3 base, float amount) {
    if (!node) return;
    node->GetTransform().SetLocalScale({base.x * (1 + amount), base.y * (1 - kHeightShare * amount), base.z});
}

}  // namespace

void PlayerView::OnWeaponFired(const ShotVisual& shot) {
    engine::GameObject* mount = mountNode_.Get();
    if (!mount) return;
    Vector3 direction = shot.target - shot.origin;
    direction = direction.SqrMagnitude() > 0.0001f ? direction.Normalized() : GetTransform().Rotation() * Vector3::Up();
    const Vector3 kick = engine::Quaternion::Inverse(mount->GetTransform().Rotation()) * -direction;
    recoil_.Kick(kick, PlayerRecoil::Strength(shot.type));
}

void PlayerView::ApplyVisualMotion(float dt, float time) {
    engine::GameObject* mount = mountNode_.Get();
    if (!mount) return;
    const Vector3 offset = recoil_.Step(dt);
    const float bob = std::sin(time * IdleBobSpeed + idlePhase_) * IdleBobAmplitude;
    mount->GetTransform().SetLocalPosition(offset + Vector3{0, bob, 0});
    const float squash = recoil_.Squash(dt);
    Squash(mount, mountBaseScale_, kMountSquash * squash);
    Squash(catNode_.Get(), catBaseScale_, kCatSquash * squash);
    Squash(faceNode_.Get(), faceBaseScale_, kFaceSquash * squash);
}

}  // namespace quorbit
