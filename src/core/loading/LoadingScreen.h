#pragma once
// The game's side of the loading screen. Statically it owns the overlay's scene object (finding it,
// laying it over the screen at its sorting order and registering its view with the loader), the
// boot progress hooks and the forced-update popup. As a component it is the view of the loading
// scene, which switches on to the main scene in its first frame. Main thread only.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace quorbit {

class UI_LoadingOverlay;

class LoadingScreen final : public engine::Component {
public:
    static constexpr int BootOverlaySortingOrder = 10000;
    static constexpr int TrainingOverlaySortingOrder = 11000;
    static constexpr int GameOverlaySortingOrder = -10;
    static constexpr int ForceUpdatePopupSortingOrder = 10001;
    static constexpr std::string_view OverlayObjectName = "LoadingCanvas";

    // The overlay's scene object exists and is active.
    static bool IsOverlayVisible();
    // The known overlay, activated, laid out at the sorting order and registered; else the first overlay
    // view in the loaded scenes, adopted. nullptr (error logged) when the scenes hold none.
    static engine::GameObject* EnsureStartupOverlay(const std::string& objectName = std::string(OverlayObjectName),
                                                    int sortingOrder = GameOverlaySortingOrder, bool persistent = true);
    // Adopts a scene-authored overlay: names, lays out, optionally keeps it across scene loads and
    // registers its view. The first overlay wins; a later one or none is ignored.
    static void RegisterSceneOverlay(UI_LoadingOverlay* overlay,
                                     const std::string& objectName = std::string(OverlayObjectName),
                                     int sortingOrder = BootOverlaySortingOrder, bool persistent = true);
    // Takes a dying overlay view off the loader, which holds views by pointer.
    static void UnregisterSceneOverlay(const UI_LoadingOverlay& overlay);
    // Deactivates the overlay's scene object.
    static void HideStartupOverlay();
    // Follows the boot runner on the bar until the boot ends: the first step brings up the splash,
    // every step end raises the bar to its boot share, the end of the boot to BootEnd. Once per boot.
    static void AttachBootProgress();
    // Loader progress = max(current progress, clamp(p, 0, 1)).
    static void SetProgressAtLeast(float p);
    // As SetProgressAtLeast, then snaps the overlay's bar to the loader's progress without easing.
    static void SetDisplayedProgressAtLeast(float p);
    // The bar's fraction at boot progress p, as LoadingFlow::BootProgress.
    static float BootProgress(float p);
    // Routine: raises the progress to p and waits (up to maxDuration real seconds) until the bar shows
    // it, then snaps the bar there.
    static engine::Routine WaitForDisplayedProgress(float progress, float maxDuration = 0.75f);
    // Brings up the forced-update popup above the boot overlay; false (error logged) when its template
    // or view is missing, else whether the popup shows the requirement.
    static bool ShowForceUpdatePopup();

    // Scene to switch to ("Main") and the overlay's order while this scene is up (10000).
    const std::string& NextScene() const { return nextScene_; }
    void SetFields(const nlohmann::json& fields);

    static void ResetStatics();

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine SwitchToNextScene();

    std::string nextScene_ = "Main";
    int overlaySortingOrder_ = BootOverlaySortingOrder;
};

}  // namespace quorbit
