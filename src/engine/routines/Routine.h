#pragma once
// A routine: a coroutine that a component runs across frames. Its first step runs inside
// Component::StartRoutine; every later step runs only in the frame's routine phases. A routine
// waits with co_await on one of the waits below, or on another routine, which then runs to its end;
// awaiting anything else (a Task, Delay, NextFrame, lock) does not compile.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class Routine;
struct WaitFrame;
struct WaitEndOfFrame;
struct WaitSeconds;
struct WaitRealSeconds;
struct WaitUntil;

namespace detail {

// What a routine may co_await: anything else would resume it outside the routine phases.
template <typename T>
concept RoutineWaitable =
    std::is_same_v<T, WaitFrame> || std::is_same_v<T, WaitEndOfFrame> || std::is_same_v<T, WaitSeconds> ||
    std::is_same_v<T, WaitRealSeconds> || std::is_same_v<T, WaitUntil> || std::is_same_v<T, Routine>;

template <typename>
inline constexpr bool kNotARoutineWait = false;

enum class WaitKind { None, Frame, EndOfFrame, ScaledSeconds, RealSeconds, Until, Nested };

// What a suspended routine waits for. A wait never ends in the phase pass that set it.
struct RoutineWait {
    WaitKind kind = WaitKind::None;
    std::uint64_t pass = 0;               // pass of the phase that ends this wait, when it was set
    double until = 0;                     // clock value (seconds) that ends a timed wait
    std::function<bool()> condition;      // ends an Until wait once true
};

struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

// Pass counters of the two routine phases and the clocks; defined by RoutineRunner.
std::uint64_t FramePass();
std::uint64_t EndOfFramePass();
double ScaledNow();
double RealNow();

}  // namespace detail

// The return type of a routine function. Move-only; destroying it destroys a routine that was never started.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineCoroutine coroutine) : coroutine_(coroutine) {}
    Routine(Routine&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            coroutine_ = std::exchange(other.coroutine_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Hands the coroutine over to its new owner.
    detail::RoutineCoroutine Release() { return std::exchange(coroutine_, {}); }

    // Awaiting a routine runs it to its end; its first step runs at once, and its error passes on.
    auto operator co_await() &&;

private:
    void Reset();

    detail::RoutineCoroutine coroutine_;
};

namespace detail {

struct RoutinePromise {
    RoutineWait wait;
    RoutineCoroutine nested;   // owned: the routine this one waits for
    RoutineCoroutine parent;   // the routine waiting for this one, if any
    std::exception_ptr error;

    RoutinePromise() = default;
    RoutinePromise(const RoutinePromise&) = delete;
    RoutinePromise& operator=(const RoutinePromise&) = delete;
    ~RoutinePromise() {
        if (nested) nested.destroy();
    }

    Routine get_return_object() { return Routine(RoutineCoroutine::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct Final {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(RoutineCoroutine self) noexcept {
                if (RoutineCoroutine parent = self.promise().parent) return parent;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        return Final{};
    }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <typename Wait>
    requires RoutineWaitable<std::remove_cvref_t<Wait>>
    Wait&& await_transform(Wait&& wait) noexcept {
        return std::forward<Wait>(wait);
    }
    template <typename Other>
    requires(!RoutineWaitable<std::remove_cvref_t<Other>>)
    std::suspend_never await_transform(Other&&) {
        static_assert(kNotARoutineWait<Other>,
                      "a routine waits with WaitFrame, WaitSeconds, WaitRealSeconds, WaitUntil, WaitEndOfFrame or "
                      "another Routine; to wait for a Task, poll it with WaitUntil or run the work as a Task");
        return {};
    }
};

// Suspends the awaiting routine with the given wait.
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(RoutineCoroutine self) { self.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

}  // namespace detail

inline void Routine::Reset() {
    if (coroutine_) coroutine_.destroy();
    coroutine_ = {};
}

inline auto Routine::operator co_await() && {
    struct NestedAwaiter {
        detail::RoutineCoroutine child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(detail::RoutineCoroutine self) {
            self.promise().wait = {.kind = detail::WaitKind::Nested};
            self.promise().nested = child;
            child.promise().parent = self;
            return child;
        }
        void await_resume() {
            if (!child) return;
            // The finished child is freed here, before the parent goes on.
            std::exception_ptr error = child.promise().error;
            if (child.promise().parent) child.promise().parent.promise().nested = {};
            child.destroy();
            if (error) std::rethrow_exception(error);
        }
    };
    return NestedAwaiter{Release()};
}

// Waits until the next frame's routine phase.
struct WaitFrame {
    auto operator co_await() const {
        return detail::WaitAwaiter{{.kind = detail::WaitKind::Frame, .pass = detail::FramePass()}};
    }
};

// Waits until the end of this frame (after late updates); from there, until the end of the next one.
struct WaitEndOfFrame {
    auto operator co_await() const {
        return detail::WaitAwaiter{{.kind = detail::WaitKind::EndOfFrame, .pass = detail::EndOfFramePass()}};
    }
};

// Waits the given scaled seconds (stands still while the time scale is 0); at least one frame.
struct WaitSeconds {
    double seconds = 0;
    auto operator co_await() const {
        return detail::WaitAwaiter{{.kind = detail::WaitKind::ScaledSeconds,
                                    .pass = detail::FramePass(),
                                    .until = detail::ScaledNow() + seconds}};
    }
};

// Waits the given real seconds, whatever the time scale; at least one frame.
struct WaitRealSeconds {
    double seconds = 0;
    auto operator co_await() const {
        return detail::WaitAwaiter{{.kind = detail::WaitKind::RealSeconds,
                                    .pass = detail::FramePass(),
                                    .until = detail::RealNow() + seconds}};
    }
};

// Waits until the condition is true, checked once per frame from the next frame on.
struct WaitUntil {
    std::function<bool()> condition;
    auto operator co_await() && {
        return detail::WaitAwaiter{
            {.kind = detail::WaitKind::Until, .pass = detail::FramePass(), .condition = std::move(condition)}};
    }
};

}  // namespace engine
