#pragma once
// co_await NextFrame() resumes the coroutine in the deferred-calls phase of a later frame than the
// one it waited in, so a polling loop that awaits it runs once per frame.

#include <coroutine>
#include <memory>

namespace engine {

namespace detail {
struct FrameWait;
}

class [[nodiscard]] NextFrame {
public:
    NextFrame() = default;
    NextFrame(const NextFrame&) = delete;
    NextFrame& operator=(const NextFrame&) = delete;
    // Destroyed with a frame that is waiting, nothing is resumed later.
    ~NextFrame();

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> coroutine);
    void await_resume() const noexcept {}

private:
    std::shared_ptr<detail::FrameWait> wait_;
};

}  // namespace engine
