/*
 * Plays the bounce as two scale tweens and remembers for each target its resting scale and latest
 * sequence. Play kills the old sequence, puts the resting scale back and only then starts the new
 * one. Entries are keyed by address and stay until ResetStatics.
 */
#include "ui/hud/CollectItemReceiverPulse.h"

#include <unordered_map>

#include "engine/core/Statics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTween.h"

namespace quorbit {
namespace {

struct Bounced {
    engine::Ref<engine::RectTransform> target;  // tells the target from a later rect at its address
    engine::Vector3 originalScale;
    engine::Sequence sequence;
};

std::unordered_map<const engine::RectTransform*, Bounced>& Targets() {
    static std::unordered_map<const engine::RectTransform*, Bounced> targets;
    return targets;
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &CollectItemReceiverPulse::ResetStatics);

void CollectItemReceiverPulse::Play(engine::RectTransform* target) {
    if (!target) return;
    auto [entry, added] = Targets().try_emplace(target);
    Bounced& bounced = entry->second;
    // The scale is read only for a new target or when another rect now lives at this address. Read
    // at every bounce, it could catch a target halfway up, at 1.05 say, and make that its resting
    // scale.
    if (added || bounced.target.Get() != target) bounced = {target, target->LocalScale(), {}};
    bounced.sequence.Kill();
    const engine::Vector3 scale = bounced.originalScale;
    target->SetLocalScale(scale);
    engine::Transform& transform = target->GetGameObject().GetTransform();
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.Append(engine::TransformTween::Scale(transform, scale * 1.08f, 0.08f).SetEase(engine::Ease::OutQuad))
        .Append(engine::TransformTween::Scale(transform, scale, 0.12f).SetEase(engine::Ease::OutBack));
    sequence.SetUpdate(true);
    bounced.sequence = sequence;
}

void CollectItemReceiverPulse::ResetStatics() { Targets().clear(); }

}  // namespace quorbit
