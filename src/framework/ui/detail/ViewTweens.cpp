/*
 * Builds tweens that read and write one property of a live view through a getter and a setter.
 * Those hold raw pointers, so each tween passes through Linked, which gives it a test of whether
 * its target still exists.
 */
#include "framework/ui/detail/ViewTweens.h"

#include "engine/tween/Tween.h"

namespace halvicorn::detail {

namespace {

engine::TweenHandle Linked(engine::TweenHandle tween, const engine::Object& target) {
    // The test holds a Ref rather than the raw pointer, so it can tell that the object is gone
    // without touching it.
    tween.SetLink([alive = engine::Ref<const engine::Object>(&target)] { return alive.Get() != nullptr; });
    return tween;
}

}  // namespace

// The link watches the component passed in, not the transform being scaled, so the tween is tied
// to the view that asked for it.
engine::TweenHandle TweenLocalScale(engine::Component& owner, engine::Vector3 end, float seconds) {
    engine::Transform* transform = &owner.GetTransform();
    return Linked(
        engine::Tween::To([transform] { return transform->LocalScale(); },
                          [transform](engine::Vector3 scale) { transform->SetLocalScale(scale); }, end, seconds),
        owner);
}

engine::TweenHandle TweenAnchoredPosition(engine::RectTransform& rect, engine::Vector2 end, float seconds) {
    engine::RectTransform* target = &rect;
    return Linked(
        engine::Tween::To([target] { return target->AnchoredPosition(); },
                          [target](engine::Vector2 position) { target->SetAnchoredPosition(position); }, end, seconds),
        rect);
}

engine::TweenHandle TweenAlpha(engine::CanvasGroup& group, float end, float seconds) {
    engine::CanvasGroup* target = &group;
    return Linked(engine::Tween::To([target] { return target->Alpha(); },
                                    [target](float alpha) { target->SetAlpha(alpha); }, end, seconds),
                  group);
}

}  // namespace halvicorn::detail
