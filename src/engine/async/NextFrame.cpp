#include "engine/async/NextFrame.h"

#include <cstdint>
#include <utility>

#include "engine/core/MainThread.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {

struct FrameWait {
    std::coroutine_handle<> coroutine;
    std::int64_t frame = 0;
};

}  // namespace detail

namespace {

// A wait begun before the deferred-calls phase of its own frame (in a timer, say) would otherwise
// resume in that same frame; it is passed on until the frame count has moved.
void PostResume(std::shared_ptr<detail::FrameWait> wait) {
    MainThread::Post([wait] {
        if (!wait->coroutine) return;
        if (Time::FrameCount() <= wait->frame) {
            PostResume(wait);
            return;
        }
        std::exchange(wait->coroutine, {}).resume();
    });
}

}  // namespace

NextFrame::~NextFrame() {
    if (wait_) wait_->coroutine = {};
}

void NextFrame::await_suspend(std::coroutine_handle<> coroutine) {
    wait_ = std::make_shared<detail::FrameWait>(detail::FrameWait{coroutine, Time::FrameCount()});
    PostResume(wait_);
}

}  // namespace engine
