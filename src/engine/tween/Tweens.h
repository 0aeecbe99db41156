#pragma once
// The frame's running tweens. Engine::Tick steps them once per frame in its tweens phase.

#include <memory>
#include <string_view>

namespace engine {

namespace detail {
class TweenNode;
}

class Tweens {
public:
    // Advances every running tween by the frame's scaled or unscaled seconds times its time scale;
    // called by Engine::Tick only. Tweens created during this frame wait for the next one.
    static void Update();
    // Kills the running tweens with this id (not those inside sequences); with complete, each is first
    // sent to its end. Returns how many were killed.
    static int Kill(std::string_view id, bool complete = false);
    // Drops every tween without running any callback.
    static void ResetStatics();

private:
    static void Add(std::shared_ptr<detail::TweenNode> node);
    // Kills a running tween, completing it first when asked and its loops end.
    static void Kill(const std::shared_ptr<detail::TweenNode>& node, bool complete);
    // Forgets dead and nested tweens, unless an update is walking the list.
    static void Tidy();

    friend class Tween;
    friend class TweenHandle;
    friend class Sequence;
};

}  // namespace engine
