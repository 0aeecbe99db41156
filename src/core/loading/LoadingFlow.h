#pragma once
// The loading bar's policy: fixed fractions for each phase of the start-up, a bar that never goes
// down, which overlay mode shows (boot, training, game), the wait for a field's preparation, the final
// fill to 100 %, and the hold that keeps the overlay up while the account session is being accepted.
// Main thread only.

#include <algorithm>
#include <concepts>
#include <string_view>

#include "engine/routines/Routine.h"
#include "engine/scene/Ref.h"
#include "framework/loading/ILoaderUI.h"

namespace quorbit {

// A field that prepares across frames: the map module the bar waits for.
template <typename T>
concept PreparingModule = requires(const T& module) {
    { module.IsPreparing() } -> std::convertible_to<bool>;
    { module.PrepareProgress() } -> std::convertible_to<float>;
};

class LoadingFlow {
public:
    static constexpr float BootStart = 0.02f;
    static constexpr float BootEnd = 0.30f;
    static constexpr float LoadingSceneStart = 0.35f;
    static constexpr float LoadingSceneEnd = 0.65f;
    static constexpr float MainStart = 0.66f;
    static constexpr float MainBound = 0.68f;
    static constexpr float MainCoreManagers = 0.70f;
    static constexpr float MainContentManagers = 0.73f;
    static constexpr float MainReady = 0.76f;
    static constexpr float HudBound = 0.78f;
    static constexpr float HudReady = 0.80f;
    static constexpr float InitialContentStart = 0.68f;
    static constexpr float ContentSwitchStart = 0.04f;
    static constexpr float ContentClearDone = 0.10f;
    static constexpr float ContentResourcesDone = 0.16f;
    static constexpr float ContentModuleStart = 0.22f;
    static constexpr float ContentModuleEnd = 0.96f;
    // Seconds of real time.
    static constexpr float FinishFillDuration = 1.1f;
    static constexpr float CompleteHoldDuration = 0.15f;
    static constexpr std::string_view StagePrepareTypeKey = "StagePrepare";
    static constexpr std::string_view TrainingTypeKey = "Training";

    // A training transition is on screen (from ShowTraining until Hide).
    static bool TrainingTransitionActive();
    // BootStart + (BootEnd - BootStart) × clamp(p, 0, 1).
    static float BootProgress(float p);
    // LoadingSceneStart + (LoadingSceneEnd - LoadingSceneStart) × clamp(p, 0, 1).
    static float LoadingSceneProgress(float p);

    // Brings up the overlay of the current phase; shows a loader of the type only when none is showing.
    static void Show(halvicorn::LoadingType type = halvicorn::LoadingType::SceneLoad);
    // Brings up the overlay and (re)starts a loader at 0: "Training" during a training transition,
    // else "StagePrepare".
    static void ShowStagePrepare();
    // Marks a training transition and shows a "Training" loader on the overlay at the training order.
    static void ShowTraining();
    // Takes the overlay down, unless the account-session hold defers it until the release.
    // completeInitialLoading ends the start-up: the overlay leaves its boot mode and adverts warm up.
    static void Hide(bool completeInitialLoading = false);
    // Keeps Hide from taking the overlay down until ReleaseAccountSessionHold.
    static void HoldForAccountSession();
    // Ends the hold and runs a hide that was asked for meanwhile; without a hold does nothing.
    static void ReleaseAccountSessionHold();
    // Raises the loader's progress to p; never lowers it.
    static void SetAtLeast(float p);
    // As SetAtLeast, then snaps the overlay's bar to the loader's progress.
    static void SetDisplayedAtLeast(float p);

    // Routine: walks the bar from startProgress (or the current progress when higher) to
    // ContentModuleEnd with the module's preparation, and to the end once it is gone or done.
    template <PreparingModule Module>
    static engine::Routine WaitForModuleReady(engine::Ref<Module> module, float startProgress);
    // Routine: fills the shown bar to 100 % over FinishFillDuration (smoothstep), waits until the bar
    // shows it, then holds CompleteHoldDuration.
    static engine::Routine FillVisibleToComplete();

    static void ResetStatics();

private:
    static float LoaderProgress();
};

template <PreparingModule Module>
engine::Routine LoadingFlow::WaitForModuleReady(engine::Ref<Module> module, float startProgress) {
    const float start = std::max(LoaderProgress(), std::clamp(startProgress, 0.0f, 1.0f));
    const float end = std::max(start, ContentModuleEnd);
    SetAtLeast(start);
    while (module && module->IsPreparing()) {
        SetAtLeast(start + (end - start) * std::clamp(static_cast<float>(module->PrepareProgress()), 0.0f, 1.0f));
        co_await engine::WaitFrame{};
    }
    SetAtLeast(end);
}

}  // namespace quorbit
