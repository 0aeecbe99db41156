/*
 * Builds the HUD from parts supplied by the installed host and drives them until the view is
 * destroyed. Start leads to Build, which indexes the canvas, moves the loading stage forward and
 * passes each part through AddPart; Update then ticks the parts through two lists of raw pointers
 * into parts_. The host and the interface manager are looked up at each use and may be absent, in
 * which case their steps are skipped.
 */
#include "core/ui/UI_Hud.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/loading/LoadingFlow.h"
#include "core/simulator/SimulatorRuntime.h"
#include "core/ui/HudHost.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/TypeName.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {
namespace {

// Kept outside the view, so it can be read while no HUD exists.
bool loginPopupSequenceCompleted = false;

}  // namespace

void UI_Hud::SetFields(const nlohmann::json& fields) { engine::ui_fields::Read(fields, "hudCanvas", hudCanvasPath_); }

void UI_Hud::OnEnable() {
    UIBase::OnEnable();
    Register();
}

void UI_Hud::OnDisable() {
    if (UIManager* ui = ServiceRootUI::Current()) ui->UnregisterHud(this);
}

void UI_Hud::Register() {
    if (UIManager* ui = ServiceRootUI::Current()) ui->RegisterHud(this);
}

void UI_Hud::Start() {
    if (IHudHost* host = HudHost::Current()) host->SubscribeOfflineResumed();
    EnsureEventSystem();
    Build();
}

void UI_Hud::EnsureEventSystem() {
    if (engine::EventSystem::Current()) return;
    if (UIManager* ui = ServiceRootUI::Current()) ui->SpawnPrefab("UI_EventSystem", "EventSystem");
}

// A path that finds nothing falls back to the HUD's own object, as an unset path does.
engine::GameObject& UI_Hud::CanvasRoot() {
    if (hudCanvasPath_.empty()) return GetGameObject();
    engine::GameObject* canvas = GetGameObject().FindChild(hudCanvasPath_);
    return canvas ? *canvas : GetGameObject();
}

void UI_Hud::Build() {
    // Reset before anything else, so a rebuilt HUD does not show the previous one's finished
    // sequence.
    SetLoginPopupSequenceCompleted(false);
    hud_.Initialize(&CanvasRoot());
    engine::GameObject* boundary = hud_.TryObject("imgBG");
    gameplayTopBoundary_ = boundary ? boundary->GetComponent<engine::RectTransform>() : nullptr;
    // Repeats the call from OnEnable, which does nothing if no manager was installed at that time.
    Register();

    IHudHost* host = HudHost::Current();
    const IHudHost::AddPart add = [this](std::unique_ptr<IHudPart> part) { AddPart(std::move(part)); };
    // The simulator opens no login popups, so the sequence is marked completed here; otherwise
    // those waiting for it would wait forever.
    if (SimulatorRuntime::Active()) {
        if (host) host->BuildSimulatorParts(add);
        LoadingFlow::SetAtLeast(LoadingFlow::HudReady);
        SetLoginPopupSequenceCompleted(true);
        return;
    }
    LoadingFlow::SetAtLeast(LoadingFlow::HudBound);
    try {
        if (host) host->BuildParts(add);
    } catch (...) {
        // The stage is raised before rethrowing, so a failed build does not hold loading below
        // HudReady.
        LoadingFlow::SetAtLeast(LoadingFlow::HudReady);
        throw;
    }
    LoadingFlow::SetAtLeast(LoadingFlow::HudReady);
    if (host) StartRoutine(host->OpenLoginPopupsAfterLoading());
}

void UI_Hud::AddPart(std::unique_ptr<IHudPart> part) {
    try {
        part->Initialize(hud_);
        parts_.push_back(std::move(part));
    } catch (...) {
        engine::Log::Error("[UI_Hud] Failed to initialize " + engine::ShortTypeName(typeid(*part)) + ".\n" +
                           engine::ErrorMessage(std::current_exception()));
        return;
    }
    // Taken from parts_ because the local pointer is empty after the move. Growing the vector
    // moves only the owning pointers, so the raw ones stay valid. A part with both interfaces goes
    // into both lists.
    IHudPart* kept = parts_.back().get();
    if (auto* tickable = dynamic_cast<IHudTickable*>(kept)) tickables_.push_back(tickable);
    if (auto* frameTickable = dynamic_cast<IHudFrameTickable*>(kept)) frameTickables_.push_back(frameTickable);
}

void UI_Hud::Update() {
    for (IHudFrameTickable* part : frameTickables_) part->FrameTick();
    // Parts above this line run every frame, those below at 15 Hz, about one frame in four at 60
    // frames per second.
    if (!tickThrottle_.Ready(engine::Time::UnscaledDeltaTime())) return;
    for (IHudTickable* part : tickables_) part->Tick();
    if (IHudHost* host = HudHost::Current()) host->TryShowNewEquipment();
}

void UI_Hud::OnDestroy() {
    if (UIManager* ui = ServiceRootUI::Current()) ui->UnregisterHud(this);
    if (IHudHost* host = HudHost::Current()) host->UnsubscribeOfflineResumed();
    // Parts are disposed while all of them still exist; the tick lists are emptied along with them
    // because they point into parts_.
    for (const auto& part : parts_) part->Dispose();
    parts_.clear();
    tickables_.clear();
    frameTickables_.clear();
    UIBase::OnDestroy();
}

// On a screen 2000 high with a safe top at 1900 and the boundary's bottom at 1700, the ratios are
// 0.95 and 0.85, and 0.85 is returned.
float UI_Hud::GameplayTopViewportY() const {
    const auto height = static_cast<float>(engine::Screen::Height());
    if (height <= 0) return 1.0f;
    const float safeTop = std::clamp(engine::Screen::SafeArea().YMax() / height, 0.0f, 1.0f);
    const engine::RectTransform* boundary = gameplayTopBoundary_.Get();
    if (!boundary || !boundary->GetGameObject().ActiveInHierarchy()) return safeTop;
    // Canvases of either mode lay their world units out in screen pixels, so the corners need no camera.
    const auto corners = boundary->GetWorldCorners();
    // Corners 0 and 3 are the two ends of the bottom edge; the lower one counts if the edge is
    // tilted.
    const float bottom = std::min(corners[0].y, corners[3].y);
    return std::min(safeTop, std::clamp(bottom / height, 0.0f, 1.0f));
}

bool UI_Hud::LoginPopupSequenceCompleted() { return loginPopupSequenceCompleted; }

void UI_Hud::SetLoginPopupSequenceCompleted(bool completed) { loginPopupSequenceCompleted = completed; }

void UI_Hud::ResetStatics() { loginPopupSequenceCompleted = false; }

ENGINE_REGISTER_COMPONENT(UI_Hud, "UI_Hud");
ENGINE_REGISTER_STATICS(Game, &UI_Hud::ResetStatics);

}  // namespace quorbit
