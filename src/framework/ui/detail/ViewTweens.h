#pragma once
// Tweens of the view properties the interface animates, each tied to its target's life.

#include "engine/math/Vector.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace halvicorn::detail {

// Local scale of the component's object to `end` over `seconds`.
engine::TweenHandle TweenLocalScale(engine::Component& owner, engine::Vector3 end, float seconds);
// Anchored position to `end` over `seconds`.
engine::TweenHandle TweenAnchoredPosition(engine::RectTransform& rect, engine::Vector2 end, float seconds);
// Group alpha to `end` over `seconds`.
engine::TweenHandle TweenAlpha(engine::CanvasGroup& group, float end, float seconds);

}  // namespace halvicorn::detail
