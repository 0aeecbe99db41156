#pragma once
// The listener list of a widget's event (a button's click, a toggle's change). Listeners placed by
// a template and listeners added in code are one list, so RemoveAllListeners clears both. A
// throwing listener is logged and the others still run.

#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace engine {

template <typename... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent&) = delete;
    UiEvent& operator=(const UiEvent&) = delete;

    ConnectionId AddListener(std::function<void(Args...)> listener) { return event_.Add(std::move(listener)); }
    void RemoveListener(ConnectionId id) { event_.Remove(id); }
    void RemoveAllListeners() { event_.Clear(); }
    int ListenerCount() const { return static_cast<int>(event_.Count()); }
    void Invoke(Args... args) const { event_.Raise(args...); }

private:
    Event<Args...> event_{EventGuard::LogAndContinue("[UI] Listener failed: ")};
};

}  // namespace engine
