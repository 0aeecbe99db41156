/*
 * Turns template names into live interface objects and takes them back. A name is resolved to a
 * template through a process-wide cache, the pool supplies an object for it under the root, and
 * new objects get the locale's font. Stacks, pool, root and HUD belong to each manager, while the
 * cache is shared by all of them. The root is built on first need, so spawning works before
 * Initialize. Closing runs the other way: a view leaves its stack first and then returns to the
 * pool.
 */
#include "core/ui/UIManager.h"

#include <array>
#include <map>
#include <string_view>
#include <utility>

#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "core/scene/TransformFinder.h"
#include "core/ui/LocaleFontOverride.h"
#include "core/ui/ServiceRootUI.h"
#include "engine/core/Statics.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace quorbit {
namespace {

// Searched in this order, so a name present in two folders resolves to the earlier one. The empty
// last entry tries the name as given, which also lets callers pass a full path.
constexpr std::array<std::string_view, 8> PrefabFolders{
    "Prefabs/UI/",           "Prefabs/UI/Popup/",   "Prefabs/UI/Panel/", "Prefabs/UI/Frame/",
    "Prefabs/UI/Component/", "Prefabs/UI/Overlay/", "Prefabs/",          ""};

std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>>& PrefabCache() {
    static std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> cache;
    return cache;
}

// Fills the parent's rect exactly.
void Stretch(engine::RectTransform& rect) {
    rect.SetAnchorMin(engine::Vector2::Zero());
    rect.SetAnchorMax(engine::Vector2::One());
    rect.SetPivot({0.5f, 0.5f});
    rect.SetOffsetMin(engine::Vector2::Zero());
    rect.SetOffsetMax(engine::Vector2::Zero());
    rect.SetLocalScale(engine::Vector3::One());
}

}  // namespace

UIManager::~UIManager() { ServiceRootUI::Leave(this); }

// The result only tells a first call from a repeated one: when the root cannot be built the error
// is logged and this still returns true, and Root tries again on its next call.
bool UIManager::Initialize() {
    if (!ContentManager::Initialize()) return false;
    EnsureRoot();
    return true;
}

// The views are released before the pool is emptied, so their objects go with the rest of the
// pool. Resetting the HUD flag lets the next ResolveHud search the scenes again.
void UIManager::Clear() {
    CloseAllPanels();
    CloseAllPopups();
    pool_.Clear();
    hud_ = nullptr;
    activeHudMissing_ = false;
    ContentManager::Clear();
}

std::shared_ptr<const engine::Template> UIManager::LoadUIPrefab(const std::string& prefabName) {
    if (prefabName.empty()) return nullptr;
    if (const auto cached = PrefabCache().find(prefabName); cached != PrefabCache().end()) return cached->second;
    ResourceManager& resources = ResourceManager::SharedResources();
    for (std::string_view folder : PrefabFolders) {
        if (auto found = resources.Get<engine::Template>(std::string(folder) + prefabName)) {
            // Only hits are kept. A missing name walks all the folders at each request, and can be
            // found once the resource manager has it.
            PrefabCache().emplace(prefabName, found);
            return found;
        }
    }
    return nullptr;
}

engine::GameObject* UIManager::Root() {
    EnsureRoot();
    return root_.Get();
}

void UIManager::EnsureRoot() {
    // Only a found safe area ends the work here; with the fallback root each call passes through
    // the lookup again.
    if (safeAreaRoot_) return;
    // A root already in the scene is preferred to a new one, and the rename below lets a later
    // search find the one made here.
    engine::GameObject* root = engine::GameObject::Find("@UIRoot");
    if (!root) {
        const auto source = LoadUIPrefab("UI_Root");
        if (!source) {
            LogError("UI_Root prefab not found.");
            return;
        }
        root = &engine::Instantiate(*source);
        root->SetName("@UIRoot");
    }
    if (auto* rect = root->GetComponent<engine::RectTransform>()) Stretch(*rect);
    // Keeps the root, and with it the views under it, across scene changes.
    root->SetPersistent(true);
    // The safe area's own fitter owns its anchors.
    if (auto* safeArea = TransformFinder::TryComponent<engine::RectTransform>(root, "@SafeArea")) {
        safeAreaRoot_ = &safeArea->GetGameObject();
        root_ = safeAreaRoot_;
        return;
    }
    LogError("UI_Root prefab is missing '@SafeArea' child with RectTransform + UISafeArea.");
    root_ = root;
}

engine::GameObject* UIManager::Spawn(const engine::Template* source, const std::string& instanceName,
                                     engine::GameObject* parent) {
    bool created = false;
    engine::GameObject* object = pool_.Spawn(source, instanceName, parent ? parent : Root(), created);
    // The pool reports through created whether it made the object or reused one. Reused objects
    // are skipped here, since later locale changes reach labels through
    // LocaleFontOverride::ApplyAll.
    if (object && created) LocaleFontOverride::Apply(*object);
    return object;
}

std::shared_ptr<const engine::Template> UIManager::RequirePrefab(const std::string& prefabName) {
    auto source = LoadUIPrefab(prefabName);
    if (!source) LogError("Prefab '" + prefabName + "' not found.");
    return source;
}

engine::GameObject* UIManager::SpawnPrefab(const std::string& prefabName, std::string instanceName,
                                           engine::GameObject* parent) {
    const auto source = RequirePrefab(prefabName);
    if (!source) return nullptr;
    if (instanceName.empty()) instanceName = source->Name();
    engine::GameObject* object = Spawn(source.get(), instanceName, parent);
    // Only an explicit parent marks the object as a fragment; one placed under the default root
    // may carry its own canvas without a warning.
    if (object && parent && object->GetComponent<engine::Canvas>())
        engine::Log::Warning("[UIManager] Fragment prefab '" + prefabName +
                             "' has a root Canvas. Remove Canvas/CanvasScaler/GraphicRaycaster from child UI prefabs.");
    return object;
}

// Configures canvas, scaler and raycaster in that order and stops at the first one missing, so an
// object without a scaler still has its canvas set up but its raycaster is left as it was. The
// settings are written at every call, so a reused object does not keep the sorting order of an
// earlier use.
engine::GameObject* UIManager::SpawnLayout(const std::string& prefabName, std::string instanceName,
                                           engine::GameObject* parent, int sortingOrder, float matchWidthOrHeight) {
    const auto source = RequirePrefab(prefabName);
    if (!source) return nullptr;
    if (instanceName.empty()) instanceName = source->Name();
    engine::GameObject* object = Spawn(source.get(), instanceName, parent);
    if (!object) return nullptr;
    if (auto* rect = object->GetComponent<engine::RectTransform>()) Stretch(*rect);
    const std::string prefix = "Layout '" + prefabName + "' is missing ";
    auto* canvas = object->GetComponent<engine::Canvas>();
    if (!canvas) {
        LogError(prefix + "Canvas.");
        return object;
    }
    canvas->SetEnabled(true);
    canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = object->GetComponent<engine::CanvasScaler>();
    if (!scaler) {
        LogError(prefix + "CanvasScaler.");
        return object;
    }
    scaler->SetEnabled(true);
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(matchWidthOrHeight);
    auto* raycaster = object->GetComponent<engine::GraphicRaycaster>();
    if (!raycaster) {
        LogError(prefix + "GraphicRaycaster.");
        return object;
    }
    raycaster->SetEnabled(true);
    return object;
}

void UIManager::Destroy(halvicorn::UIBase* view) {
    if (view) Release(&view->GetGameObject());
}

void UIManager::ClosePanel(halvicorn::UI_Panel* panel) {
    if (panels_.Empty() || !panel) return;
    // Off the stack before going to the pool, so the stack does not list a released view.
    panels_.Close(panel);
    Destroy(panel);
}

void UIManager::ClosePopup(halvicorn::UI_Popup* popup) {
    if (popups_.Empty() || !popup) return;
    popups_.Close(popup);
    Destroy(popup);
}

void UIManager::CloseAllPanels() {
    // The whole stack is taken once, before the first release, so the loop does not depend on the
    // stack while views are being released.
    for (halvicorn::UI_Panel* panel : panels_.TakeAllTopFirst()) Destroy(panel);
}

void UIManager::CloseAllPopups() {
    for (halvicorn::UI_Popup* popup : popups_.TakeAllTopFirst()) Destroy(popup);
}

void UIManager::RegisterHud(UI_Hud* hud) {
    // A later HUD replaces the earlier one; passing null does not clear it, which is the job of
    // UnregisterHud.
    if (hud) hud_ = hud;
}

void UIManager::UnregisterHud(UI_Hud* hud) {
    // The comparison keeps an old HUD that leaves late from erasing the one that has replaced it.
    if (hud && hud_.Get() == hud) hud_ = nullptr;
}

UI_Hud* UIManager::ResolveHud(bool includeInactive) {
    // A registered HUD is returned even when it is inactive and includeInactive is false; the
    // filter applies only to the search below.
    if (hud_) return hud_.Get();
    // The combat texts ask at every hit; a whole-scene search each time would cost more than the frame.
    if (!includeInactive && activeHudMissing_) return nullptr;
    for (const engine::GameObject* root : engine::SceneGraph::Roots())
        for (UI_Hud* hud : root->GetComponentsInChildren<UI_Hud>())
            if (includeInactive || hud->IsActiveAndEnabled()) {
                hud_ = hud;
                return hud;
            }
    // Only a failed search for an active HUD is remembered. A call with includeInactive ignores
    // the flag and searches again, and a HUD it finds is registered and so answers later calls of
    // both kinds.
    if (!includeInactive) activeHudMissing_ = true;
    return nullptr;
}

// Drops only the cache's share of each template; one still held through another shared_ptr lives
// on.
void UIManager::ResetStatics() { PrefabCache().clear(); }

ENGINE_REGISTER_STATICS(Game, &UIManager::ResetStatics);
ENGINE_REGISTER_STATICS(Game, &ServiceRootUI::ResetStatics);

}  // namespace quorbit
