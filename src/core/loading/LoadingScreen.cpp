/*
 * Keeps one process-wide record of the loading overlay, its registered view, the forced-update
 * popup and the boot subscriptions, and drives the loader's progress through it. An overlay enters
 * the record either by registering itself or by being searched for in the scene roots, and its
 * view is then handed to the loader. Boot events and the scene switch report their share through
 * SetProgressAtLeast, which keeps the bar from moving back. As a component, the class ensures the
 * overlay in Awake, starts a routine in Start and switches scenes from there one frame later.
 */
#include "core/loading/LoadingScreen.h"

#include <algorithm>

#include "core/loading/IForceUpdatePopupView.h"
#include "core/loading/LoadingFlow.h"
#include "core/loading/UI_LoadingOverlay.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/boot/Boot.h"
#include "framework/loading/Loader.h"
#include "framework/scenes/Scenes.h"

namespace quorbit {
namespace {

struct BootHooks {
    engine::ConnectionId starting = 0;
    engine::ConnectionId completed = 0;
    engine::ConnectionId failed = 0;
    engine::ConnectionId allCompleted = 0;
};

// The overlay object and its view are tracked apart: UnregisterSceneOverlay clears the view and
// leaves the object's handle alone. Users read the handles again on each call and test them, since
// a scene change can destroy what they refer to.
struct State {
    engine::ObjectHandle startupOverlay;
    engine::Ref<UI_LoadingOverlay> registeredOverlay;
    engine::ObjectHandle forceUpdatePopup;
    bool bootProgressAttached = false;
    BootHooks bootHooks;
};

// A function-local static is built on first use, so callers do not depend on the initialisation
// order of other statics.
State& S() {
    static State state;
    return state;
}

// Stretched over its parent, drawn as a screen overlay at its own order, scaled from a portrait reference.
void ConfigureOverlay(engine::GameObject& object, int sortingOrder) {
    // Anchors at the parent's corners with zero offsets make the rectangle equal to the parent's,
    // whatever its size.
    engine::RectTransform& rect = engine::RectTransform::Of(object);
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({0, 0});
    rect.SetLocalScale({1, 1, 1});

    // Existing components are reused, because EnsureStartupOverlay runs this again on an overlay
    // that is already set up.
    auto* canvas = object.GetComponent<engine::Canvas>();
    if (!canvas) canvas = &object.AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);

    auto* scaler = object.GetComponent<engine::CanvasScaler>();
    if (!scaler) scaler = &object.AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(0.5f);
}

void RegisterOverlayView(engine::GameObject& object) {
    auto* view = object.GetComponent<UI_LoadingOverlay>();
    // Boot steps reach this repeatedly, so a view that is already registered is not handed to the
    // loader again. An object without a view leaves the current registration as it is.
    if (!view || view == S().registeredOverlay.Get()) return;
    halvicorn::Loader::SetUI(view);
    S().registeredOverlay = view;
}

// Falls back to the view on the known object when none is registered with the loader, and gives
// null when neither exists.
UI_LoadingOverlay* CurrentOverlayView() {
    if (auto* registered = S().registeredOverlay.Get()) return registered;
    if (auto* overlay = S().startupOverlay.Get()) return overlay->GetComponent<UI_LoadingOverlay>();
    return nullptr;
}

UI_LoadingOverlay* FindSceneOverlay() {
    for (engine::GameObject* root : engine::SceneGraph::Roots()) {
        // A root under destruction can still be listed; adopting its overlay would leave the
        // record pointing at a dying object.
        if (root->IsBeingDestroyed()) continue;
        if (auto* view = root->GetComponentInChildren<UI_LoadingOverlay>()) return view;
    }
    return nullptr;
}

void RaiseToBootShare() { LoadingScreen::SetProgressAtLeast(LoadingScreen::BootProgress(halvicorn::Boot::Progress())); }

// Called from the all-completed hook. Clearing the flag as well as the ids lets AttachBootProgress
// subscribe again for a later boot.
void DetachBootProgress() {
    halvicorn::Boot::OnStepStarting().Remove(S().bootHooks.starting);
    halvicorn::Boot::OnStepCompleted().Remove(S().bootHooks.completed);
    halvicorn::Boot::OnStepFailed().Remove(S().bootHooks.failed);
    halvicorn::Boot::OnAllCompleted().Remove(S().bootHooks.allCompleted);
    S().bootHooks = {};
    S().bootProgressAttached = false;
}

// The popup needs an event system to receive input, and one that is already current is kept. A
// missing prefab is logged but does not stop the popup from being shown.
void EnsureEventSystem() {
    if (engine::EventSystem::Current()) return;
    const auto eventSystem = ResourceManager::GetShared<engine::Template>("Prefabs/UI/UI_EventSystem");
    if (!eventSystem) {
        engine::Log::Error("[ForceUpdate] UI_EventSystem prefab not found.");
        return;
    }
    engine::GameObject& object = engine::Instantiate(*eventSystem);
    object.SetName("EventSystem");
    object.SetPersistent(true);
}

// The view is known only by its interface, so the components are tested one by one and the first
// that implements it is taken.
IForceUpdatePopupView* PopupViewOn(const engine::GameObject& object) {
    for (engine::Component* component : object.Components())
        if (auto* view = dynamic_cast<IForceUpdatePopupView*>(component)) return view;
    return nullptr;
}

}  // namespace

bool LoadingScreen::IsOverlayVisible() {
    const engine::GameObject* overlay = S().startupOverlay.Get();
    return overlay && overlay->ActiveInHierarchy();
}

engine::GameObject* LoadingScreen::EnsureStartupOverlay(const std::string& objectName, int sortingOrder,
                                                        bool persistent) {
    // For a known overlay only the sorting order is applied anew; objectName and persistent have
    // no effect on this path.
    if (engine::GameObject* overlay = S().startupOverlay.Get()) {
        overlay->SetActive(true);
        ConfigureOverlay(*overlay, sortingOrder);
        RegisterOverlayView(*overlay);
        return overlay;
    }
    UI_LoadingOverlay* view = FindSceneOverlay();
    if (!view) {
        engine::Log::Error("[LoadingScreen] Scene-authored UI_LoadingOverlay is missing.");
        return nullptr;
    }
    // Adoption fills the record, which is why the result is read back from it. Unlike the path
    // above, this one does not activate the object.
    RegisterSceneOverlay(view, objectName, sortingOrder, persistent);
    return S().startupOverlay.Get();
}

void LoadingScreen::RegisterSceneOverlay(UI_LoadingOverlay* overlay, const std::string& objectName, int sortingOrder,
                                         bool persistent) {
    if (!overlay || S().startupOverlay) return;
    engine::GameObject& object = overlay->GetGameObject();
    S().startupOverlay = &object;
    object.SetName(objectName);
    ConfigureOverlay(object, sortingOrder);
    // Persistence is only switched on here; passing false does not take it away from an object
    // that already has it.
    if (persistent) object.SetPersistent(true);
    RegisterOverlayView(object);
}

void LoadingScreen::UnregisterSceneOverlay(const UI_LoadingOverlay& overlay) {
    // Only the registered view may clear the loader's pointer. When a second, ignored overlay is
    // destroyed, the active one stays connected.
    if (S().registeredOverlay.Get() != &overlay) return;
    halvicorn::Loader::SetUI(nullptr);
    S().registeredOverlay = {};
}

void LoadingScreen::HideStartupOverlay() {
    if (engine::GameObject* overlay = S().startupOverlay.Get()) overlay->SetActive(false);
}

void LoadingScreen::AttachBootProgress() {
    // A second call during the same boot would add every hook twice; the flag stays set until
    // DetachBootProgress.
    if (S().bootProgressAttached) return;
    S().bootProgressAttached = true;
    // Runs at the start of each step. The overlay is ensured before Show so that the loader
    // already has its view when the splash is requested.
    S().bootHooks.starting = halvicorn::Boot::OnStepStarting().Add([](halvicorn::IBootStep&) {
        EnsureStartupOverlay(std::string(OverlayObjectName), BootOverlaySortingOrder, true);
        LoadingFlow::Show(halvicorn::LoadingType::Splash);
        RaiseToBootShare();
    });
    S().bootHooks.completed = halvicorn::Boot::OnStepCompleted().Add([](halvicorn::IBootStep&) { RaiseToBootShare(); });
    // A failed step is handled like a completed one: the share comes from the boot runner's
    // progress, not from the step's outcome.
    S().bootHooks.failed =
        halvicorn::Boot::OnStepFailed().Add([](halvicorn::IBootStep&, std::exception_ptr) { RaiseToBootShare(); });
    S().bootHooks.allCompleted = halvicorn::Boot::OnAllCompleted().Add([] {
        SetProgressAtLeast(LoadingFlow::BootEnd);
        DetachBootProgress();
    });
}

void LoadingScreen::SetProgressAtLeast(float p) {
    // With the loader at 0.6, a request for 0.4 leaves 0.6, while a request for 1.7 gives 1.
    halvicorn::Loader::SetProgress(std::max(halvicorn::Loader::Progress(), std::clamp(p, 0.0f, 1.0f)));
}

void LoadingScreen::SetDisplayedProgressAtLeast(float p) {
    SetProgressAtLeast(p);
    // The loader may already be ahead of p, so its own progress is shown: p = 0.3 with the loader
    // at 0.5 puts the bar at 0.5.
    if (UI_LoadingOverlay* view = CurrentOverlayView()) view->SetProgressImmediate(halvicorn::Loader::Progress());
}

float LoadingScreen::BootProgress(float p) { return LoadingFlow::BootProgress(p); }

engine::Routine LoadingScreen::WaitForDisplayedProgress(float progress, float maxDuration) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    SetProgressAtLeast(p);
    // Held as a Ref because the overlay can be destroyed while the routine is suspended; it is
    // tested again after each frame.
    const engine::Ref<UI_LoadingOverlay> view = CurrentOverlayView();
    if (!view) co_return;
    float elapsed = 0;
    while (view && !view->IsDisplayedAtLeast(p) && elapsed < maxDuration) {
        // Unscaled time keeps the limit working while the game's time scale is zero. With frames
        // of 0.25 s and a limit of 0.75 s the loop waits three frames.
        elapsed += engine::Time::UnscaledDeltaTime();
        co_await engine::WaitFrame{};
    }
    // Also reached when the time runs out, so the caller continues with the bar at p even if the
    // easing had not got there.
    if (view) view->SetProgressImmediate(p);
}

bool LoadingScreen::ShowForceUpdatePopup() {
    EnsureEventSystem();
    // The popup is created once, made persistent and reused by later calls.
    if (!S().forceUpdatePopup) {
        const auto popupTemplate = engine::Templates::Load("Prefabs/UI/Popup/UI_Popup_Force_Update");
        if (!popupTemplate) {
            engine::Log::Error("[ForceUpdate] UI_Popup_Force_Update prefab not found.");
            return false;
        }
        engine::GameObject& popup = engine::Instantiate(*popupTemplate);
        popup.SetName("UI_Popup_Force_Update");
        popup.SetPersistent(true);
        ConfigureOverlay(popup, ForceUpdatePopupSortingOrder);
        S().forceUpdatePopup = &popup;
    }
    // An instance without a view stays recorded, so a repeated call logs the same error again
    // without creating another popup.
    IForceUpdatePopupView* view = PopupViewOn(*S().forceUpdatePopup);
    if (!view) {
        engine::Log::Error("[ForceUpdate] UI_Popup_Force_Update component is missing.");
        return false;
    }
    return view->ShowRequirement();
}

void LoadingScreen::SetFields(const nlohmann::json& fields) {
    // An absent key keeps the current value; a key whose value has the wrong type makes the JSON
    // library throw.
    nextScene_ = fields.value("nextScene", nextScene_);
    overlaySortingOrder_ = fields.value("overlaySortingOrder", overlaySortingOrder_);
}

// If the overlay has already registered itself, this call only reactivates it and applies this
// scene's sorting order, and the false for persistence changes nothing.
void LoadingScreen::Awake() { EnsureStartupOverlay(std::string(OverlayObjectName), overlaySortingOrder_, false); }

void LoadingScreen::Start() { StartRoutine(SwitchToNextScene()); }

engine::Routine LoadingScreen::SwitchToNextScene() {
    co_await engine::WaitFrame{};
    LoadingFlow::Show(halvicorn::LoadingType::SceneLoad);
    // Set after Show, because the overlay's Show restarts its bar at 0 and would wipe out an
    // earlier value.
    SetProgressAtLeast(LoadingFlow::LoadingSceneStart);
    // The callback captures nothing, so it stays valid when the switch removes this component
    // along with its scene.
    halvicorn::Scenes::SwitchAsync(nextScene_,
                                   [](float p) { SetProgressAtLeast(LoadingFlow::LoadingSceneProgress(p)); });
}

// Replacing the whole record means that a field added to State is reset without a change here.
void LoadingScreen::ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Game, &LoadingScreen::ResetStatics);
ENGINE_REGISTER_COMPONENT(LoadingScreen, "LoadingScreen");

}  // namespace quorbit
