#pragma once
// Multicast event. A raise in progress visits the handlers it started with: handlers added during it
// wait for the next raise, and a handler removed during it is not called after its removal. Add is O(1)
// and Remove O(log n): a removed handler leaves a tombstone that is swept once no raise is in progress.
// What a throwing handler does is chosen where the event is declared (EventGuard). An event may be
// destroyed by one of its own handlers; the raise then stops.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

using ConnectionId = std::uint64_t;

struct EventGuard {
    enum class Mode {
        Propagate,        // the error passes back to the raiser
        LogAndContinue,   // logged, later handlers still run
        LogAndStop,       // logged, later handlers of this raise are skipped
    };
    Mode mode = Mode::Propagate;
    std::string logPrefix;  // logged as an error: prefix + the error's message

    static EventGuard Propagate() { return {}; }
    static EventGuard LogAndContinue(std::string prefix) { return {Mode::LogAndContinue, std::move(prefix)}; }
    static EventGuard LogAndStop(std::string prefix) { return {Mode::LogAndStop, std::move(prefix)}; }
};

template <typename... Args>
class ScopedConnection;

namespace detail {

// The handlers of one event; shared so that connections can tell whether the event still exists.
template <typename... Args>
struct EventState {
    struct Entry {
        ConnectionId id;
        std::function<void(Args...)> handler;
        bool live;
    };
    // One per raise on the stack, innermost first.
    struct RaiseFrame {
        RaiseFrame* outer;
        bool eventDestroyed = false;
        std::shared_ptr<EventState> keepAlive;  // set on the outermost frame when the event dies mid-raise
    };

    explicit EventState(EventGuard g) : guard(std::move(g)) {}

    // Ids only grow, so the deque stays sorted by id; it keeps references stable while a raise appends.
    std::deque<Entry> entries;
    std::size_t liveCount = 0;
    ConnectionId lastId = 0;
    RaiseFrame* raising = nullptr;
    bool removedDuringRaise = false;
    EventGuard guard;

    void Remove(ConnectionId id) {
        auto it = std::lower_bound(entries.begin(), entries.end(), id,
                                   [](const Entry& e, ConnectionId value) { return e.id < value; });
        if (it == entries.end() || it->id != id || !it->live) return;
        it->live = false;
        --liveCount;
        if (raising) {
            // A running handler must not be destroyed under itself; the raise frees it when it ends.
            removedDuringRaise = true;
            return;
        }
        it->handler = nullptr;
        // Sweeping only once tombstones outnumber live entries keeps Remove amortised O(log n).
        if (entries.size() - liveCount > liveCount) Sweep();
    }

    void Sweep() {
        std::erase_if(entries, [](const Entry& e) { return !e.live; });
    }

    // The outermost raise frees what was removed during it; that sweep costs no more than the raise.
    void EndRaise(RaiseFrame& frame) {
        raising = frame.outer;
        if (raising || !removedDuringRaise) return;
        removedDuringRaise = false;
        Sweep();
    }
};

}  // namespace detail

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    explicit Event(EventGuard guard = {}) : state_(std::make_shared<State>(std::move(guard))) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        Frame* outermost = state_->raising;
        if (!outermost) return;
        for (Frame* frame = outermost; frame; frame = frame->outer) {
            frame->eventDestroyed = true;
            outermost = frame;
        }
        // The handler that destroyed the event is still running; its storage goes with the outermost raise.
        outermost->keepAlive = std::move(state_);
    }

    // Returns the id that removes this handler.
    ConnectionId Add(Handler handler) {
        everAdded_ = true;
        const ConnectionId id = ++state_->lastId;
        state_->entries.push_back({id, std::move(handler), true});
        ++state_->liveCount;
        return id;
    }

    // Removing an unknown id does nothing.
    void Remove(ConnectionId id) { state_->Remove(id); }

    void Clear() {
        State& s = *state_;
        if (s.raising) {
            for (auto& entry : s.entries) entry.live = false;
            s.removedDuringRaise = true;
        } else {
            s.entries.clear();
        }
        s.liveCount = 0;
    }
    bool Empty() const { return !everAdded_ || state_->liveCount == 0; }
    std::size_t Count() const { return state_->liveCount; }

    void Raise(Args... args) const {
        if (!everAdded_) return;
        State& s = *state_;
        RaiseScope scope(s);
        const std::size_t end = s.entries.size();
        for (std::size_t i = 0; i < end; ++i) {
            auto& entry = s.entries[i];
            if (!entry.live) continue;
            if (s.guard.mode == EventGuard::Mode::Propagate) {
                entry.handler(args...);
            } else {
                try {
                    entry.handler(args...);
                } catch (const std::exception& e) {
                    Log::Error(s.guard.logPrefix + e.what());
                    if (s.guard.mode == EventGuard::Mode::LogAndStop) return;
                }
            }
            if (scope.frame.eventDestroyed) return;
        }
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    friend class ScopedConnection<Args...>;
    using State = detail::EventState<Args...>;
    using Frame = typename State::RaiseFrame;

    // Links a raise into the event's frames. A dead event's state lives until its outermost raise ends.
    struct RaiseScope {
        State& state;
        Frame frame;
        explicit RaiseScope(State& s) : state(s), frame{s.raising} { s.raising = &frame; }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        ~RaiseScope() { state.EndRaise(frame); }
    };

    std::shared_ptr<State> state_;
    // Read without the shared state, so the many events that never get a handler cost no cache miss.
    bool everAdded_ = false;
};

// Removes its handler when it dies, so a view that dies disconnects itself. It watches the event
// without owning it: once the event has died, disconnecting does nothing.
template <typename... Args>
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event_(event.state_), id_(event.Add(std::move(handler))) {}
    ScopedConnection(ScopedConnection&& other) noexcept { *this = std::move(other); }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            event_ = std::exchange(other.event_, {});
            id_ = other.id_;
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }

    void Disconnect() {
        if (auto state = event_.lock()) state->Remove(id_);
        event_.reset();
    }
    // False once disconnected or once the event has died.
    bool Connected() const { return !event_.expired(); }

private:
    std::weak_ptr<detail::EventState<Args...>> event_;
    ConnectionId id_ = 0;
};

}  // namespace engine
