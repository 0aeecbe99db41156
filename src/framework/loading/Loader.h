#pragma once
// The loading-screen state: whether one shows, of which kind and how far along. It draws nothing;
// every change goes to the one registered view, and a view registered late is brought up to date.

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "framework/loading/ILoaderUI.h"

namespace halvicorn {

class Loader {
public:
    static bool IsShowing();
    static const std::optional<std::string>& CurrentTypeKey();
    // Always within 0..1.
    static float Progress();

    // Registers the view (nullptr unregisters; a view must unregister before it dies) and brings it
    // up to date. Errors the view throws here are not caught.
    static void SetUI(ILoaderUI* ui);
    static void Show(LoadingType type);
    // Restarts at progress 0 with the key ("Generic" when none) also when already showing.
    static void Show(const std::optional<std::string>& typeKey);
    // Clamps to 0..1; the progress may go down.
    static void SetProgress(float progress01);
    static void Hide();
    // Shows a splash loader through the boot sequence; once per process.
    static void AttachToBootstrap();

    // Raised with true when a loader appears and false when it goes.
    static engine::Event<bool>& OnVisibilityChanged();

    static void ResetStatics();
};

}  // namespace halvicorn
