#pragma once
// Multicast event. The handler list is replaced as a whole on every change, so a raise
// in progress keeps the list it started with. What a throwing handler does is chosen
// where the event is declared (EventGuard).

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
class Event {
public:
    using Handler = std::function<void(Args...)>;

    explicit Event(EventGuard guard = {}) : guard_(std::move(guard)) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Returns the id that removes this handler.
    ConnectionId Add(Handler handler) {
        auto next = std::make_shared<List>(*handlers_);
        const ConnectionId id = ++lastId_;
        next->push_back({id, std::move(handler)});
        handlers_ = std::move(next);
        return id;
    }

    // Removing an unknown id does nothing.
    void Remove(ConnectionId id) {
        auto next = std::make_shared<List>();
        for (const auto& entry : *handlers_)
            if (entry.id != id) next->push_back(entry);
        handlers_ = std::move(next);
    }

    void Clear() { handlers_ = std::make_shared<List>(); }
    bool Empty() const { return handlers_->empty(); }
    std::size_t Count() const { return handlers_->size(); }

    void Raise(Args... args) const {
        const std::shared_ptr<const List> snapshot = handlers_;
        for (const auto& entry : *snapshot) {
            if (guard_.mode == EventGuard::Mode::Propagate) {
                entry.handler(args...);
                continue;
            }
            try {
                entry.handler(args...);
            } catch (const std::exception& e) {
                Log::Error(guard_.logPrefix + e.what());
                if (guard_.mode == EventGuard::Mode::LogAndStop) return;
            }
        }
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        ConnectionId id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    EventGuard guard_;
    std::shared_ptr<const List> handlers_ = std::make_shared<List>();
    ConnectionId lastId_ = 0;
};

// Removes its handler when it dies, so a view that dies disconnects itself.
template <typename... Args>
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : event_(&event), id_(event.Add(std::move(handler))) {}
    ScopedConnection(ScopedConnection&& other) noexcept { *this = std::move(other); }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Disconnect();
            event_ = std::exchange(other.event_, nullptr);
            id_ = other.id_;
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Disconnect(); }

    void Disconnect() {
        if (event_) event_->Remove(id_);
        event_ = nullptr;
    }
    bool Connected() const { return event_ != nullptr; }

private:
    Event<Args...>* event_ = nullptr;
    ConnectionId id_ = 0;
};

}  // namespace engine
