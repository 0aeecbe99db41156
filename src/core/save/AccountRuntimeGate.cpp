/*
 * Pauses the game by setting the time scale to 0 while at least one hold is open. Holds are
 * counted: the first saves the current scale and announces the lock, and the release of the last
 * restores the scale and announces the opening. Each hold is a move-only handle stamped with an
 * epoch, which lets a forced release invalidate every outstanding handle at once.
 */
#include "core/save/AccountRuntimeGate.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/core/Statics.h"
#include "engine/core/Time.h"

namespace quorbit {

namespace {

struct GateState {
    std::int32_t depth = 0;
    std::optional<std::string> reason;
    float savedTimeScale = 1.0f;
    // Advanced whenever holds are dropped wholesale, so an older handle can never release a newer hold.
    std::uint64_t epoch = 0;
};

GateState& State() {
    static GateState state;
    return state;
}

bool IsBlank(std::string_view text) {
    // all_of is true for an empty range, so empty text counts as blank.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

ENGINE_REGISTER_STATICS(Game, &AccountRuntimeGate::ResetStatics);

}  // namespace

AccountRuntimeGate::Releaser::Releaser(Releaser&& other) noexcept
    : epoch_(other.epoch_), released_(std::exchange(other.released_, true)) {}

AccountRuntimeGate::Releaser& AccountRuntimeGate::Releaser::operator=(Releaser&& other) noexcept {
    if (this != &other) {
        // The hold this handle already owns is given up first, since overwriting its epoch would
        // leave the depth raised.
        Dispose();
        epoch_ = other.epoch_;
        released_ = std::exchange(other.released_, true);
    }
    return *this;
}

void AccountRuntimeGate::Releaser::Dispose() {
    if (released_) return;
    released_ = true;
    GateState& state = State();
    // If a handle from epoch 0 outlives a ForceRelease, the epoch is now 1, so disposing of it
    // cannot lower the depth of a newer hold.
    if (epoch_ != state.epoch || state.depth == 0) return;
    if (--state.depth == 0) Open();
}

AccountRuntimeGate::Releaser AccountRuntimeGate::Acquire(std::string_view reason) {
    GateState& state = State();
    ++state.depth;
    // The latest reason replaces the earlier one, and releasing an inner hold does not bring the
    // earlier one back.
    state.reason = IsBlank(reason) ? std::string("account_transition") : std::string(reason);
    // Only the outermost hold saves the scale; a nested one would read the paused 0 and lose the
    // value to restore.
    if (state.depth == 1) {
        state.savedTimeScale = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
        // Listeners get a copy, because one that releases the gate would clear the stored reason
        // during the call.
        const std::optional<std::string> raised = state.reason;
        Changed().Raise(true, raised);
    }
    return Releaser(state.epoch);
}

void AccountRuntimeGate::ForceRelease() {
    GateState& state = State();
    if (state.depth == 0) return;
    state.depth = 0;
    // Depth and epoch change before Open raises the event, so a listener that acquires again
    // starts a fresh hold that old handles cannot release.
    ++state.epoch;
    Open();
}

void AccountRuntimeGate::Open() {
    GateState& state = State();
    state.reason.reset();
    engine::Time::SetTimeScale(state.savedTimeScale);
    Changed().Raise(false, std::nullopt);
}

bool AccountRuntimeGate::IsLocked() { return State().depth > 0; }

const std::optional<std::string>& AccountRuntimeGate::Reason() { return State().reason; }

AccountRuntimeGate::ChangedEvent& AccountRuntimeGate::Changed() {
    static ChangedEvent changed;
    return changed;
}

void AccountRuntimeGate::ResetStatics() {
    GateState& state = State();
    state.depth = 0;
    state.reason.reset();
    state.savedTimeScale = 1.0f;
    // The epoch advances here instead of returning to 0, so handles from before the reset stay
    // invalid. The engine's time scale is not touched and no event is raised.
    ++state.epoch;
}

}  // namespace quorbit
