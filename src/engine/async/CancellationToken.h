#pragma once
// Cancellation as a token, separate from the work it stops: a CancellationTokenSource cancels, its
// tokens are passed to the work. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
class CancellationState;
}

// Keeps a callback registered on a token; destroying it unregisters.
class [[nodiscard]] CancellationRegistration {
public:
    CancellationRegistration() = default;
    CancellationRegistration(CancellationRegistration&& other) noexcept;
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    CancellationRegistration(const CancellationRegistration&) = delete;
    CancellationRegistration& operator=(const CancellationRegistration&) = delete;
    ~CancellationRegistration();

    // The callback will not run after this (unless it is running now).
    void Unregister();

private:
    friend class CancellationToken;
    CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id);

    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

class CancellationToken {
public:
    // A token that is never cancelled.
    CancellationToken() = default;

    bool IsCancellationRequested() const;
    // Throws TaskCanceled when cancellation was requested; inside a task, that ends it cancelled.
    void ThrowIfCancellationRequested() const;
    // Runs the callback once when cancellation is requested, at once when it was already; never for
    // a token that cannot be cancelled. The callback must not throw.
    CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationTokenSource;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) : state_(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> state_;
};

}  // namespace engine
