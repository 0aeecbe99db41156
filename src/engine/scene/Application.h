#pragma once
// App signals from the device: pause, focus and quit. Reported at any point of the frame, they
// reach components (OnApplicationPause, OnApplicationFocus, OnApplicationQuit) and then the
// events below in the next app-signals phase, in the order reported.

#include "engine/core/Event.h"

namespace engine {

class Application {
public:
    // The app went to the background (true) or came back (false).
    static void SetPaused(bool paused);
    // The app lost (false) or regained (true) the input focus.
    static void SetFocused(bool focused);
    // The app is closing.
    static void Quit();

    // The state after the last delivered signal; an app starts focused and not paused.
    static bool IsPaused();
    static bool IsFocused();
    static bool IsQuitting();

    // Frames per second the app asks the device for; -1 (the default) leaves it to the platform.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static Event<bool>& PauseChanged();
    static Event<bool>& FocusChanged();
    static Event<>& Quitting();

    // Delivers the reported signals; called by Engine::Tick only.
    static void DeliverSignals();
    static void ResetStatics();
};

}  // namespace engine
