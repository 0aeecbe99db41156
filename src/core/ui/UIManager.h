#pragma once
// The game's owner of screens and popups and the spawner of every other interface piece made from a
// template. Screens and popups open by view type from the template of the type's name, on two stacks
// whose sorting orders run 200, 201, … (screens) and 400, 401, … (popups) in stack order; a type that
// allows no duplicate is reused and moved to the top. Everything spawned goes through the interface pool
// and lands under "@UIRoot"/"@SafeArea" unless given a parent. Failures are logged with "[UIManager]" and
// give none. It knows views by the framework's panel and popup bases; the unlock rules and the locale's
// font plug in through UIUnlockGate and LocaleFontOverride. A content manager of the service root; usable
// on its own. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/managers/ContentManager.h"
#include "core/ui/UIObjectPool.h"
#include "core/ui/UIUnlockGate.h"
#include "core/ui/UIViewStack.h"
#include "core/ui/UI_Hud.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Panel.h"
#include "framework/ui/UI_Popup.h"

namespace quorbit {

class UIManager final : public ContentManager {
public:
    static constexpr std::int32_t INIT_ORDER_PANEL = 200;
    static constexpr std::int32_t INIT_ORDER_POPUP = 400;

    UIManager() = default;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;
    // Leaves ServiceRootUI when installed there.
    ~UIManager() override;

    // First time after construction or Clear: builds the root. True only then.
    bool Initialize() override;
    // Releases every screen and popup at once, empties the pool, forgets the HUD and reopens Initialize;
    // the template cache and the root stay.
    void Clear() override;

    // The template found under the name in "Prefabs/UI/", "Prefabs/UI/Popup/", "Prefabs/UI/Panel/",
    // "Prefabs/UI/Frame/", "Prefabs/UI/Component/", "Prefabs/UI/Overlay/", "Prefabs/" or as the bare
    // name, through the shared resource manager; cached for the process. None for an empty name or a miss.
    static std::shared_ptr<const engine::Template> LoadUIPrefab(const std::string& prefabName);

    // The parent of everything spawned without one: "@SafeArea", else the "@UIRoot" object itself; built
    // from the template "UI_Root" when missing. None when that template is missing (logged).
    engine::GameObject* Root();
    // The current root without building anything; none before the first build.
    engine::GameObject* ExistingRoot() const { return root_.Get(); }
    // The interface pool this manager spawns through.
    UIObjectPool& Pool() { return pool_; }

    // A template object through the pool, named instanceName, under the parent (Root when none); a newly
    // made object gets the locale's font once. None without a template.
    engine::GameObject* Spawn(const engine::Template* source, const std::string& instanceName,
                              engine::GameObject* parent = nullptr);
    // The named template spawned as instanceName (the template's name when empty); none when it is not
    // found (logged). A fragment given a parent that carries its own canvas is warned about.
    engine::GameObject* SpawnPrefab(const std::string& prefabName, std::string instanceName = {},
                                    engine::GameObject* parent = nullptr);
    // The named template as a full-screen overlay canvas at the sorting order, scaled from 1080 x 1920 with
    // the match factor; a missing canvas, scaler or raycaster is logged and the object returned all the
    // same. None when the template is not found (logged).
    engine::GameObject* SpawnLayout(const std::string& prefabName, std::string instanceName, engine::GameObject* parent,
                                    int sortingOrder, float matchWidthOrHeight);
    // The view T from the template of T's short name under the parent (Root when none), scale 1; none when
    // the template is missing or lacks T (both logged; the object goes back to the pool).
    template <typename T>
    T* Instantiate(engine::GameObject* parent = nullptr);
    // Gives an object back to the pool; nothing for none.
    void Release(engine::GameObject* object) { pool_.Release(object); }
    // Gives a view's object back to the pool; nothing for none.
    void Destroy(halvicorn::UIBase* view);

    // The open T when T allows no duplicate (moved to the top), else a new T on top of the stack with the
    // next order. None when the unlock gate refuses (stacks unchanged) or T cannot be made (logged).
    template <typename T>
    T* OpenPanel() {
        return Open<T>(panels_, UIUnlockGate::AllowPanel(typeid(T)), [this] { return Instantiate<T>(Root()); });
    }
    template <typename T>
    T* OpenPopup() {
        return Open<T>(popups_, UIUnlockGate::AllowPopup(typeid(T)), [this] { return Instantiate<T>(Root()); });
    }
    // OpenPopup<T>, made from the named template instead of T's.
    template <typename T>
    T* OpenPopupPrefab(const std::string& prefabName);
    // Closes (animated) the open T, or opens one.
    template <typename T>
    void TogglePanel() {
        if (T* open = GetPanel<T>())
            open->Close();
        else
            OpenPanel<T>();
    }

    // The first open view of type T from the bottom; none when none.
    template <typename T>
    T* GetPanel() const {
        return panels_.template First<T>();
    }
    template <typename T>
    T* GetPopup() const {
        return popups_.template First<T>();
    }
    // The top of the stack; none when empty.
    halvicorn::UI_Panel* GetLatestPanel() const { return panels_.Top(); }
    halvicorn::UI_Popup* GetLatestPopup() const { return popups_.Top(); }
    // The open views, bottom first.
    std::vector<halvicorn::UI_Panel*> Panels() const { return panels_.Live(); }
    std::vector<halvicorn::UI_Popup*> Popups() const { return popups_.Live(); }
    // The order the next view opened on the stack gets.
    std::int32_t NextPanelOrder() const { return panels_.NextOrder(); }
    std::int32_t NextPopupOrder() const { return popups_.NextOrder(); }
    // At least one screen or popup is open.
    bool UIOpened() const { return !panels_.Live().empty() || !popups_.Live().empty(); }

    // The final removal of a view (its Close animates first, then calls this): leaves the stack and goes
    // back to the pool. The top gives its order back; any other renumbers the rest. Nothing for none or
    // with an empty stack.
    void ClosePanel(halvicorn::UI_Panel* panel);
    void ClosePopup(halvicorn::UI_Popup* popup);
    // Every open T, top first, gets its animated Close.
    template <typename T>
    void ClosePanels() {
        CloseTopDown<T>(panels_.Live());
    }
    template <typename T>
    void ClosePopups() {
        CloseTopDown<T>(popups_.Live());
    }
    // Releases every view of the stack at once, top first, without animation, and starts the orders
    // again; nothing when the stack is empty.
    void CloseAllPanels();
    void CloseAllPopups();
    // Moves an open view to the top and renumbers; nothing for a view not open.
    void SetPanelToFront(halvicorn::UI_Panel* panel) { panels_.ToFront(panel); }
    void SetPopupToFront(halvicorn::UI_Popup* popup) { popups_.ToFront(popup); }

    // The registered HUD; none when none or destroyed.
    UI_Hud* Hud() const { return hud_.Get(); }
    // Keeps the HUD; none is ignored.
    void RegisterHud(UI_Hud* hud);
    // Forgets the HUD only when it is the registered one.
    void UnregisterHud(UI_Hud* hud);
    // The registered HUD, else the first among the scene objects (enabled and active ones only, unless
    // includeInactive), which becomes the registered one; none when there is none. A search for an active
    // HUD that finds none is not repeated until Clear, since a HUD enabled later registers itself.
    UI_Hud* ResolveHud(bool includeInactive = false);

    static void ResetStatics();

private:
    template <typename T, typename View, typename Make>
    T* Open(UIViewStack<View>& stack, bool allowed, Make make);
    template <typename T, typename View>
    static void CloseTopDown(const std::vector<View*>& views);
    void EnsureRoot();
    // The prefab's template, logging "[UIManager] Prefab '…' not found." when missing.
    static std::shared_ptr<const engine::Template> RequirePrefab(const std::string& prefabName);
    static void LogError(const std::string& message) { engine::Log::Error("[UIManager] " + message); }

    UIViewStack<halvicorn::UI_Panel> panels_{INIT_ORDER_PANEL};
    UIViewStack<halvicorn::UI_Popup> popups_{INIT_ORDER_POPUP};
    UIObjectPool pool_{*this};
    engine::ObjectHandle root_;
    engine::ObjectHandle safeAreaRoot_;
    engine::Ref<UI_Hud> hud_;
    bool activeHudMissing_ = false;
};

template <typename T>
T* UIManager::Instantiate(engine::GameObject* parent) {
    const std::string type = engine::ShortTypeName(typeid(T));
    const auto source = LoadUIPrefab(type);
    if (!source) {
        LogError("Instantiate<" + type + ">(): prefab not found.");
        return nullptr;
    }
    engine::GameObject* object = Spawn(source.get(), source->Name(), parent ? parent : Root());
    if (!object) return nullptr;
    object->SetName(source->Name());
    if (T* view = object->GetComponent<T>()) {
        view->GetTransform().SetLocalScale(engine::Vector3::One());
        return view;
    }
    LogError("Instantiate<" + type + ">(): prefab '" + source->Name() + "' is missing component " + type + ".");
    Release(object);
    return nullptr;
}

template <typename T>
T* UIManager::OpenPopupPrefab(const std::string& prefabName) {
    return Open<T>(popups_, UIUnlockGate::AllowPopup(typeid(T)), [this, &prefabName]() -> T* {
        const std::string type = engine::ShortTypeName(typeid(T));
        const std::string prefix = "OpenPopupPrefab<" + type + ">('" + prefabName + "'): ";
        const auto source = LoadUIPrefab(prefabName);
        if (!source) {
            LogError(prefix + "prefab not found.");
            return nullptr;
        }
        engine::GameObject* object = Spawn(source.get(), source->Name(), Root());
        if (!object) return nullptr;
        T* popup = object->GetComponent<T>();
        if (!popup) {
            LogError(prefix + "prefab is missing " + type + ".");
            Release(object);
            return nullptr;
        }
        popup->Initialize();
        return popup;
    });
}

template <typename T, typename View, typename Make>
T* UIManager::Open(UIViewStack<View>& stack, bool allowed, Make make) {
    if (!allowed) return nullptr;
    if (T* open = stack.template First<T>(); open && !open->AllowDuplicate()) {
        stack.ToFront(open);
        return open;
    }
    T* view = make();
    if (view) stack.Push(*view);
    return view;
}

template <typename T, typename View>
void UIManager::CloseTopDown(const std::vector<View*>& views) {
    // A view without a close animation leaves the stack inside its Close; the walk runs over handles.
    std::vector<engine::Ref<T>> matches;
    for (View* view : views)
        if (T* match = dynamic_cast<T*>(view)) matches.emplace_back(match);
    for (auto it = matches.rbegin(); it != matches.rend(); ++it)
        if (*it) (*it)->Close();
}

}  // namespace quorbit
