/*
 * Steers the loading overlay and the loader through four flags shared by all calls. The Show
 * methods first bring up the overlay at the order of the current phase, then start a loader; Hide
 * takes both down and ends a training transition. While the account session holds the overlay,
 * Hide only records the request, and ReleaseAccountSessionHold replays it.
 */
#include "core/loading/LoadingFlow.h"

#include <string>

#include "core/ads/AdWarmUp.h"
#include "core/loading/LoadingScreen.h"
#include "core/loading/UI_LoadingOverlay.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/loading/Loader.h"

namespace quorbit {
namespace {

// The two deferred flags matter only during a hold: they remember that Hide was called and whether
// any such call asked to complete the initial loading.
struct State {
    bool trainingTransitionActive = false;
    bool accountSessionHold = false;
    bool deferredHide = false;
    bool deferredCompleteInitialLoading = false;
};

State& S() {
    static State state;
    return state;
}

// Training wins over the other two, even once the initial loading is complete; the boot order
// applies only until then.
void EnsureOverlayForCurrentLoadingPhase() {
    int order = LoadingScreen::BootOverlaySortingOrder;
    if (S().trainingTransitionActive)
        order = LoadingScreen::TrainingOverlaySortingOrder;
    else if (UI_LoadingOverlay::IsInitialLoadingCompleted())
        order = LoadingScreen::GameOverlaySortingOrder;
    LoadingScreen::EnsureStartupOverlay(std::string(LoadingScreen::OverlayObjectName), order, true);
}

}  // namespace

bool LoadingFlow::TrainingTransitionActive() { return S().trainingTransitionActive; }

// Half-way through the boot gives 0.02 + 0.28 × 0.5 = 0.16.
float LoadingFlow::BootProgress(float p) { return BootStart + (BootEnd - BootStart) * std::clamp(p, 0.0f, 1.0f); }

float LoadingFlow::LoadingSceneProgress(float p) {
    return LoadingSceneStart + (LoadingSceneEnd - LoadingSceneStart) * std::clamp(p, 0.0f, 1.0f);
}

void LoadingFlow::Show(halvicorn::LoadingType type) {
    EnsureOverlayForCurrentLoadingPhase();
    if (!halvicorn::Loader::IsShowing()) halvicorn::Loader::Show(type);
}

// Unlike Show, this does not check for a running loader.
void LoadingFlow::ShowStagePrepare() {
    EnsureOverlayForCurrentLoadingPhase();
    halvicorn::Loader::Show(std::string(S().trainingTransitionActive ? TrainingTypeKey : StagePrepareTypeKey));
}

void LoadingFlow::ShowTraining() {
    // Set before anything else and kept until a Hide goes through, so a later Show or
    // ShowStagePrepare stays at the training order.
    S().trainingTransitionActive = true;
    LoadingScreen::EnsureStartupOverlay(std::string(LoadingScreen::OverlayObjectName),
                                        LoadingScreen::TrainingOverlaySortingOrder, true);
    halvicorn::Loader::Show(std::string(TrainingTypeKey));
}

void LoadingFlow::Hide(bool completeInitialLoading) {
    if (S().accountSessionHold) {
        S().deferredHide = true;
        // Once asked for, completion sticks: Hide(true) followed by Hide(false) is replayed as
        // Hide(true).
        S().deferredCompleteInitialLoading = S().deferredCompleteInitialLoading || completeInitialLoading;
        return;
    }
    if (completeInitialLoading) {
        UI_LoadingOverlay::CompleteInitialLoading();
        AdWarmUp::Request();
    }
    // The overlay can be up without a loader, and then has to be taken down directly.
    if (halvicorn::Loader::IsShowing())
        halvicorn::Loader::Hide();
    else
        LoadingScreen::HideStartupOverlay();
    S().trainingTransitionActive = false;
}

void LoadingFlow::HoldForAccountSession() { S().accountSessionHold = true; }

void LoadingFlow::ReleaseAccountSessionHold() {
    if (!S().accountSessionHold) return;
    // Cleared before Hide runs, which would otherwise defer itself again.
    S().accountSessionHold = false;
    if (!S().deferredHide) return;
    const bool completeInitialLoading = S().deferredCompleteInitialLoading;
    S().deferredHide = false;
    S().deferredCompleteInitialLoading = false;
    Hide(completeInitialLoading);
}

void LoadingFlow::SetAtLeast(float p) { LoadingScreen::SetProgressAtLeast(p); }

void LoadingFlow::SetDisplayedAtLeast(float p) { LoadingScreen::SetDisplayedProgressAtLeast(p); }

engine::Routine LoadingFlow::FillVisibleToComplete() {
    const float from = std::clamp(LoaderProgress(), 0.0f, 1.0f);
    // A bar that is already practically full skips the animation.
    if (from < 0.999f) {
        float elapsed = 0;
        while (elapsed < FinishFillDuration) {
            elapsed += engine::Time::UnscaledDeltaTime();
            // From 0.6, half the duration gives 0.6 + 0.4 × 0.5 = 0.8.
            SetDisplayedAtLeast(from + (1 - from) * engine::Mathf::SmoothStep01(elapsed / FinishFillDuration));
            co_await engine::WaitFrame{};
        }
    }
    // Sets the exact end value, also when the fill was skipped, so that the wait below can finish.
    halvicorn::Loader::SetProgress(1);
    co_await LoadingScreen::WaitForDisplayedProgress(1);
    co_await engine::WaitRealSeconds{CompleteHoldDuration};
}

float LoadingFlow::LoaderProgress() { return halvicorn::Loader::Progress(); }

// Drops a pending hold and its deferred hide without running it.
void LoadingFlow::ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Game, &LoadingFlow::ResetStatics);

}  // namespace quorbit
