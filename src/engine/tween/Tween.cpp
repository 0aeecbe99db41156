/*
 * Builds tween nodes from free getter and setter functions and puts them among the running tweens.
 * Each To overload fixes the value type, Make wraps the functions in a node of that type, and
 * Register lists the node and returns its handle. No link is set on this path, so a caller whose
 * target may die first has to call SetLink.
 */
#include "engine/tween/Tween.h"

#include <memory>

#include "engine/tween/Tweens.h"

namespace engine {
namespace {

template <class T>
std::shared_ptr<detail::TweenNode> Make(std::function<T()> getter, std::function<void(T)> setter, T end,
                                        float duration) {
    return detail::MakeTweenNode<detail::FunctionTween<T>>(std::move(getter), std::move(setter), end, duration);
}

}  // namespace

// The list in Tweens shares ownership of the node while the handle holds it weakly, so dropping
// the handle does not stop the tween.
TweenHandle Tween::Register(std::shared_ptr<detail::TweenNode> node) {
    Tweens::Add(node);
    return TweenHandle(node);
}

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Register(Make(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                      float duration) {
    return Register(Make(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                      float duration) {
    return Register(Make(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Register(Make(std::move(getter), std::move(setter), end, duration));
}

TweenHandle Tween::To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Quaternion end,
                      float duration) {
    return Register(Make(std::move(getter), std::move(setter), end, duration));
}

}  // namespace engine
