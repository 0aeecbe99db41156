#pragma once
// The game's side of the loading screen: the overlay's scene object, the loader's progress as the
// overlay shows it, the boot's progress hooks and the forced-update popup. Until the overlay view
// exists no scene carries an overlay, so the overlay is always missing and only the loader state moves.

#include <string>

namespace engine {
class GameObject;
}

namespace quorbit {

class LoadingScreen {
public:
    static constexpr int BootOverlaySortingOrder = 10000;

    // The overlay's scene object, active and registered with the loader; none (logged as
    // "[LoadingScreen] Scene-authored UI_LoadingOverlay is missing.") when the scenes have none.
    static engine::GameObject* EnsureStartupOverlay(const std::string& objectName = "LoadingCanvas",
                                                    int sortingOrder = -10, bool persistent = true);
    // Hooks the boot runner's events to the bar until the boot ends; once until then.
    static void AttachBootProgress();
    // Loader progress = max(current progress, clamp(p, 0, 1)).
    static void SetProgressAtLeast(float p);
    // Shows the blocking forced-update popup; false (logged) when its template or view is missing.
    static bool ShowForceUpdatePopup();

    static void ResetStatics();
};

}  // namespace quorbit
