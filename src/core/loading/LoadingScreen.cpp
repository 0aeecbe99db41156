#include "core/loading/LoadingScreen.h"

#include <algorithm>

#include "core/loading/LoadingFlow.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Templates.h"
#include "framework/boot/Boot.h"
#include "framework/loading/Loader.h"

namespace quorbit {
namespace {

struct BootHooks {
    bool attached = false;
    engine::ConnectionId starting = 0, completed = 0, failed = 0, allCompleted = 0;
};

BootHooks& Hooks() {
    static BootHooks hooks;
    return hooks;
}

void RaiseToBootProgress() {
    LoadingScreen::SetProgressAtLeast(LoadingFlow::BootProgress(halvicorn::Boot::Progress()));
}

void DetachBootProgress() {
    BootHooks& h = Hooks();
    halvicorn::Boot::OnStepStarting().Remove(h.starting);
    halvicorn::Boot::OnStepCompleted().Remove(h.completed);
    halvicorn::Boot::OnStepFailed().Remove(h.failed);
    halvicorn::Boot::OnAllCompleted().Remove(h.allCompleted);
    h = {};
}

}  // namespace

engine::GameObject* LoadingScreen::EnsureStartupOverlay([[maybe_unused]] const std::string& objectName,
                                                        [[maybe_unused]] int sortingOrder,
                                                        [[maybe_unused]] bool persistent) {
    engine::Log::Error("[LoadingScreen] Scene-authored UI_LoadingOverlay is missing.");
    return nullptr;
}

void LoadingScreen::AttachBootProgress() {
    BootHooks& h = Hooks();
    if (h.attached) return;
    h.attached = true;
    h.starting = halvicorn::Boot::OnStepStarting().Add([](halvicorn::IBootStep&) {
        EnsureStartupOverlay("LoadingCanvas", BootOverlaySortingOrder, true);
        LoadingFlow::Show(halvicorn::LoadingType::Splash);
        RaiseToBootProgress();
    });
    h.completed = halvicorn::Boot::OnStepCompleted().Add([](halvicorn::IBootStep&) { RaiseToBootProgress(); });
    h.failed =
        halvicorn::Boot::OnStepFailed().Add([](halvicorn::IBootStep&, std::exception_ptr) { RaiseToBootProgress(); });
    h.allCompleted = halvicorn::Boot::OnAllCompleted().Add([] {
        SetProgressAtLeast(LoadingFlow::BootEnd);
        DetachBootProgress();
    });
}

void LoadingScreen::SetProgressAtLeast(float p) {
    halvicorn::Loader::SetProgress(std::max(halvicorn::Loader::Progress(), std::clamp(p, 0.0f, 1.0f)));
}

bool LoadingScreen::ShowForceUpdatePopup() {
    if (!engine::Templates::Load("Prefabs/UI/Popup/UI_Popup_Force_Update")) {
        engine::Log::Error("[ForceUpdate] UI_Popup_Force_Update prefab not found.");
        return false;
    }
    // The popup's view type is not in the game yet, so no template can carry it.
    engine::Log::Error("[ForceUpdate] UI_Popup_Force_Update component is missing.");
    return false;
}

void LoadingScreen::ResetStatics() { Hooks() = {}; }

ENGINE_REGISTER_STATICS(&LoadingScreen::ResetStatics);

}  // namespace quorbit
