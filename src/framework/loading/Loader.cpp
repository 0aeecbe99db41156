/*
 * Keeps one process-wide loading state, mirrors it to the registered view and tells subscribers
 * when visibility flips. Show, SetProgress and Hide write the state first and call out second, so
 * a view or subscriber that reads Loader finds the new values. AttachToBootstrap drives the same
 * three calls from the boot events. Nothing here locks, so calls from several threads must not
 * overlap.
 */
#include "framework/loading/Loader.h"

#include <algorithm>
#include <exception>

#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "framework/boot/Boot.h"

namespace halvicorn {
namespace {

struct State {
    ILoaderUI* ui = nullptr;
    bool isShowing = false;
    // Set and emptied together with isShowing, so it holds a key exactly while a loader shows.
    std::optional<std::string> currentTypeKey;
    float progress = 0;
    bool bootstrapAttached = false;
    engine::Event<bool> onVisibilityChanged;
};

// Built on first use, so static initialisers of other source files can reach it in any order.
State& S() {
    static State state;
    return state;
}

// A throwing view is logged; the loader's own state has changed regardless.
template <typename Call>
void Forward(const char* operation, Call call) {
    // Without a view the call is dropped; SetUI replays the current state when one registers.
    if (!S().ui) return;
    try {
        call(*S().ui);
    } catch (...) {
        engine::Log::Error(std::string("[Halvicorn.Loading] ILoaderUI.") + operation +
                           " threw: " + engine::ErrorMessage(std::current_exception()));
    }
}

}  // namespace

std::string LoadingTypeName(LoadingType type) {
    switch (type) {
        case LoadingType::Splash: return "Splash";
        case LoadingType::Generic: return "Generic";
        case LoadingType::IAPProcess: return "IAPProcess";
        case LoadingType::SceneLoad: return "SceneLoad";
        case LoadingType::Network: return "Network";
    }
    // Reached only by a value outside the enumeration, which becomes its number: 7 gives "7".
    return std::to_string(static_cast<int>(type));
}

bool Loader::IsShowing() { return S().isShowing; }
const std::optional<std::string>& Loader::CurrentTypeKey() { return S().currentTypeKey; }
float Loader::Progress() { return S().progress; }

void Loader::SetUI(ILoaderUI* ui) {
    S().ui = ui;
    if (!ui) return;
    if (S().isShowing) {
        ui->Show(S().currentTypeKey.value_or("Generic"));
        ui->SetProgress(S().progress);
    } else {
        ui->Hide();
    }
}

// The name converts to the optional-string overload, so this does not call itself.
void Loader::Show(LoadingType type) { Show(LoadingTypeName(type)); }

void Loader::Show(const std::optional<std::string>& typeKey) {
    // Read before the state changes: a Show over a shown loader switches the key and restarts the
    // progress but raises no event.
    const bool wasShowing = S().isShowing;
    S().currentTypeKey = typeKey.value_or("Generic");
    S().progress = 0;
    S().isShowing = true;
    Forward("Show", [&](ILoaderUI& ui) { ui.Show(*S().currentTypeKey); });
    if (!wasShowing) S().onVisibilityChanged.Raise(true);
}

void Loader::SetProgress(float progress01) {
    // Stored even while nothing shows, but the next Show sets it back to 0.
    S().progress = std::clamp(progress01, 0.0f, 1.0f);
    Forward("SetProgress", [&](ILoaderUI& ui) { ui.SetProgress(S().progress); });
}

void Loader::Hide() {
    if (!S().isShowing) return;
    S().currentTypeKey.reset();
    S().isShowing = false;
    S().progress = 0;
    Forward("Hide", [](ILoaderUI& ui) { ui.Hide(); });
    S().onVisibilityChanged.Raise(false);
}

void Loader::AttachToBootstrap() {
    // A second subscription would run each boot handler twice.
    if (S().bootstrapAttached) return;
    S().bootstrapAttached = true;
    Boot::OnStepStarting().Add([](IBootStep&) {
        // Show restarts the progress at 0, so later steps must leave a loader that already shows
        // alone.
        if (!IsShowing()) Show(LoadingType::Splash);
    });
    Boot::OnStepCompleted().Add([](IBootStep&) { SetProgress(Boot::Progress()); });
    Boot::OnAllCompleted().Add([] { Hide(); });
    // When boot is already running, its first step may have started before the handlers were
    // added.
    if (Boot::IsRunning()) Show(LoadingType::Splash);
}

engine::Event<bool>& Loader::OnVisibilityChanged() { return S().onVisibilityChanged; }

// The view is dropped without a Hide call and no event is raised. Clearing bootstrapAttached lets
// a later AttachToBootstrap subscribe again.
void Loader::ResetStatics() {
    S().ui = nullptr;
    S().isShowing = false;
    S().currentTypeKey.reset();
    S().progress = 0;
    S().bootstrapAttached = false;
    S().onVisibilityChanged.Clear();
}

ENGINE_REGISTER_STATICS(Framework, &Loader::ResetStatics);

}  // namespace halvicorn
