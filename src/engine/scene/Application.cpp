/*
 * Queues app signals as they are reported and hands them out together when DeliverSignals runs.
 * The setters for pause, focus and quit only append to the queue, so the state getters keep their
 * old answers until delivery. For each signal, delivery updates the stored state, then calls the
 * matching hook on the active components, then raises the event. All of it lives in one
 * function-local state that ResetStatics puts back to its starting values.
 */
#include "engine/scene/Application.h"

#include <utility>
#include <vector>

#include "engine/core/Statics.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneGraph.h"

namespace engine {
namespace {

enum class SignalKind { Pause, Focus, Quit };

struct Signal {
    SignalKind kind;
    bool value = false;
};

struct State {
    std::vector<Signal> reported;
    bool paused = false;
    bool focused = true;
    bool quitting = false;
    int targetFrameRate = -1;
    Event<bool> pauseChanged;
    Event<bool> focusChanged;
    Event<> quit;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

void Application::SetPaused(bool paused) { S().reported.push_back({SignalKind::Pause, paused}); }
void Application::SetFocused(bool focused) { S().reported.push_back({SignalKind::Focus, focused}); }
void Application::Quit() { S().reported.push_back({SignalKind::Quit}); }

bool Application::IsPaused() { return S().paused; }
bool Application::IsFocused() { return S().focused; }
bool Application::IsQuitting() { return S().quitting; }

int Application::TargetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { S().targetFrameRate = framesPerSecond; }

Event<bool>& Application::PauseChanged() { return S().pauseChanged; }
Event<bool>& Application::FocusChanged() { return S().focusChanged; }
Event<>& Application::Quitting() { return S().quit; }

void Application::DeliverSignals() {
    const auto toComponents = [](const auto& call) {
        // The state is checked right before each call, so a component that an earlier hook
        // disabled gets none.
        for (Component* component : SceneGraph::LiveComponents())
            if (component->IsActiveAndEnabled()) call(*component);
    };
    // Signals reported while delivering wait for the next frame.
    const std::vector<Signal> signals = std::exchange(S().reported, {});
    // Signals are neither merged nor compared with the current state: a pause and a resume within
    // one frame give two full deliveries.
    for (const Signal& signal : signals) {
        switch (signal.kind) {
            case SignalKind::Pause:
                // Stored before the calls, so hooks and listeners that ask IsPaused see the new
                // value.
                S().paused = signal.value;
                toComponents([&](Component& c) { c.OnApplicationPause(signal.value); });
                S().pauseChanged.Raise(signal.value);
                break;
            case SignalKind::Focus:
                S().focused = signal.value;
                toComponents([&](Component& c) { c.OnApplicationFocus(signal.value); });
                S().focusChanged.Raise(signal.value);
                break;
            case SignalKind::Quit:
                // Delivery never clears this; only ResetStatics does.
                S().quitting = true;
                toComponents([](Component& c) { c.OnApplicationQuit(); });
                S().quit.Raise();
                break;
        }
    }
}

void Application::ResetStatics() {
    State& s = S();
    // Signals not yet delivered are dropped.
    s.reported.clear();
    s.paused = false;
    s.focused = true;
    s.quitting = false;
    s.targetFrameRate = -1;
    s.pauseChanged.Clear();
    s.focusChanged.Clear();
    s.quit.Clear();
}

ENGINE_REGISTER_STATICS(Engine, &Application::ResetStatics);

}  // namespace engine
