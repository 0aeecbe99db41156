/*
 * Links tokens and registrations to a shared state that holds the callbacks by id. Register either
 * runs the callback at once or stores it and returns a registration whose destruction removes it.
 * Cancel sets the flag first and then drains the stored callbacks, so one registered during the
 * drain runs immediately instead of joining it.
 */
#include "engine/async/CancellationToken.h"

#include <utility>

#include "engine/async/TaskCanceled.h"
#include "engine/async/detail/CancellationState.h"

namespace engine {

CancellationRegistration::CancellationRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id)
    : state_(std::move(state)), id_(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // The callback held so far is removed before its id is overwritten; otherwise nothing
        // could unregister it any more.
        Unregister();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() { Unregister(); }

void CancellationRegistration::Unregister() {
    // The reference is weak, so a registration may outlive the state and then has nothing to
    // remove.
    if (auto state = state_.lock()) state->Remove(id_);
    state_.reset();
    id_ = 0;
}

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->IsCancellationRequested(); }

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw TaskCanceled();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) return {};
    if (state_->IsCancellationRequested()) {
        callback();
        return {};
    }
    return CancellationRegistration(state_, state_->Add(std::move(callback)));
}

namespace detail {

void CancellationState::Cancel() {
    if (std::exchange(canceled_, true)) return;
    // One at a time, so that a callback that unregisters a later one takes effect.
    while (!callbacks_.empty()) {
        auto first = callbacks_.begin();
        // Moved out and erased before the call, so a callback that drops its own registration does
        // not destroy the function being run.
        std::function<void()> callback = std::move(first->second);
        callbacks_.erase(first);
        callback();
    }
    parents_.clear();
}

std::uint64_t CancellationState::Add(std::function<void()> callback) {
    // Ids start at 1, which leaves 0 to mean no registration.
    const std::uint64_t id = ++lastId_;
    callbacks_.emplace(id, std::move(callback));
    return id;
}

void CancellationState::Remove(std::uint64_t id) { callbacks_.erase(id); }

void CancellationState::Keep(CancellationRegistration registration) { parents_.push_back(std::move(registration)); }

}  // namespace detail

}  // namespace engine
