#include "core/loading/UI_LoadingOverlay.h"

#include <algorithm>
#include <cmath>

#include "core/loading/LoadingScreen.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace quorbit {
namespace {

bool& InitialLoadingCompleted() {
    static bool completed = false;
    return completed;
}

}  // namespace

void UI_LoadingOverlay::CompleteInitialLoading() { InitialLoadingCompleted() = true; }

bool UI_LoadingOverlay::IsInitialLoadingCompleted() { return InitialLoadingCompleted(); }

void UI_LoadingOverlay::Show(const std::string& typeKey) {
    typeKey_ = typeKey;
    target_ = 0;
    displayed_ = 0;
}

void UI_LoadingOverlay::SetProgress(float progress01) { target_ = std::clamp(progress01, 0.0f, 1.0f); }

void UI_LoadingOverlay::Hide() { LoadingScreen::HideStartupOverlay(); }

void UI_LoadingOverlay::SetProgressImmediate(float progress01) { displayed_ = std::clamp(progress01, 0.0f, 1.0f); }

bool UI_LoadingOverlay::IsDisplayedAtLeast(float progress01) const {
    return displayed_ >= std::clamp(progress01, 0.0f, 1.0f) - 0.001f;
}

void UI_LoadingOverlay::Awake() {
    LoadingScreen::RegisterSceneOverlay(this, std::string(LoadingScreen::OverlayObjectName),
                                        LoadingScreen::BootOverlaySortingOrder, true);
}

void UI_LoadingOverlay::Update() {
    const float gap = target_ - displayed_;
    const float step = std::max(std::abs(gap) * EaseRate, MinimumSpeed) * engine::Time::UnscaledDeltaTime();
    displayed_ = std::abs(gap) <= step ? target_ : displayed_ + std::copysign(step, gap);
}

void UI_LoadingOverlay::OnDestroy() { LoadingScreen::UnregisterSceneOverlay(*this); }

void UI_LoadingOverlay::ResetStatics() { InitialLoadingCompleted() = false; }

ENGINE_REGISTER_STATICS(Game, &UI_LoadingOverlay::ResetStatics);
ENGINE_REGISTER_COMPONENT(UI_LoadingOverlay, "UI_LoadingOverlay");

}  // namespace quorbit
