#pragma once
// The registry behind the UI facade: the host's template provider and spawner, the open panels and
// popups as stacks (the last is the top), their sorting orders, the interface root and the events.
// Orders only grow: a view brought to the front takes the next one. Main thread only; the state is
// process-wide and reset with the statics.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/TypeName.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "framework/ui/IUISpawner.h"
#include "framework/ui/IUITemplateProvider.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UICanvas.h"
#include "framework/ui/UISettings.h"
#include "framework/ui/UI_Panel.h"
#include "framework/ui/UI_Popup.h"

namespace halvicorn {

class UISystem {
public:
    UISystem() = delete;

    // Provider and spawner are both set.
    static bool IsInitialized();
    // At least one panel or popup is registered.
    static bool UIOpened();
    // The registered views, bottom first.
    static std::vector<UI_Panel*> Panels();
    static std::vector<UI_Popup*> Popups();
    // The settings' reference resolution once initialised, else (1080, 1920).
    static engine::Vector2 ReferenceResolution();

    // (opened): true when the first view of either kind is registered, false when the last one leaves.
    static engine::Event<bool>& OnUIOpenedStateChanged();
    static engine::Event<UI_Panel&>& OnPanelOpened();
    static engine::Event<UI_Panel&>& OnPanelClosed();
    static engine::Event<UI_Popup&>& OnPopupOpened();
    static engine::Event<UI_Popup&>& OnPopupClosed();

    // Plugs the services in; none for settings uses the defaults. Throws std::invalid_argument naming
    // "provider" (nothing stored) or "spawner" (the provider stored, still not initialised). Views
    // already registered stay registered; the orders start again.
    static void Initialize(std::shared_ptr<IUITemplateProvider> provider, std::shared_ptr<IUISpawner> spawner,
                           std::optional<UISettings> settings = std::nullopt);
    // Asks every popup, then every panel to close.
    static void Clear();
    // Clear, then forgets services, settings and root; the orders start again. Handlers stay.
    static void Reset();

    // A view of type T made from the key's template (T's short type name when the key is empty) under
    // the parent (the root when none), initialised and handed out; nullptr when not initialised, the
    // key is unknown or the template lacks T (each logged) or the spawner made nothing.
    template <std::derived_from<UIBase> T>
    static T* Instantiate(engine::GameObject* parent, std::string_view key, bool usePooling) {
        return static_cast<T*>(InstantiateView(parent, key, usePooling, ViewTypeOf<T>()));
    }
    // Releases the view (OnRelease) and despawns its object under its pool key; nothing for none or
    // without a spawner.
    static void Destroy(UIBase* view);
    // A scene view at sorting order 0, outside the stacks and without events; nullptr as Instantiate.
    template <std::derived_from<UICanvas> T>
    static T* OpenSceneUI(std::string_view key = {}) {
        T* view = Instantiate<T>(nullptr, key, false);
        if (view) view->SetOrder(0);
        return view;
    }

    // The first registered view of type T from the bottom; nullptr when none.
    template <std::derived_from<UI_Panel> T>
    static T* GetPanel() {
        return FirstOf<T>(Panels());
    }
    template <std::derived_from<UI_Popup> T>
    static T* GetPopup() {
        return FirstOf<T>(Popups());
    }
    // An open view of type T that allows no duplicate is brought to the front and returned; otherwise a
    // new one is made, given the next order, pushed and announced. nullptr as Instantiate.
    template <std::derived_from<UI_Panel> T>
    static T* OpenPanel(std::string_view key = {}) {
        if (T* open = GetPanel<T>(); open && !open->AllowDuplicate()) {
            SetPanelToFront(open);
            return open;
        }
        const bool wasOpen = UIOpened();
        T* panel = Instantiate<T>(nullptr, key, true);
        if (panel) RegisterPanel(*panel, wasOpen);
        return panel;
    }
    template <std::derived_from<UI_Popup> T>
    static T* OpenPopup(std::string_view key = {}) {
        if (T* open = GetPopup<T>(); open && !open->AllowDuplicate()) {
            SetPopupToFront(open);
            return open;
        }
        const bool wasOpen = UIOpened();
        T* popup = Instantiate<T>(nullptr, key, true);
        if (popup) RegisterPopup(*popup, wasOpen);
        return popup;
    }
    // The final removal after a view's close animation: leaves the stack, raises the closed event and
    // Destroy; the last view to leave raises OnUIOpenedStateChanged(false). Nothing for a view not held.
    static void ClosePanel(UI_Panel* panel);
    static void ClosePopup(UI_Popup* popup);
    // Asks every registered view of type T, top first, to close.
    template <std::derived_from<UI_Panel> T>
    static void ClosePanels() {
        CloseTopDown<T>(Panels());
    }
    template <std::derived_from<UI_Popup> T>
    static void ClosePopups() {
        CloseTopDown<T>(Popups());
    }
    static void CloseAllPanels() { CloseTopDown<UI_Panel>(Panels()); }
    static void CloseAllPopups() { CloseTopDown<UI_Popup>(Popups()); }
    // The top of the stack; nullptr when empty.
    static UI_Panel* GetLatestPanel();
    static UI_Popup* GetLatestPopup();

    // Framework-internal.
    static const UISettings& Settings();
    // The object named by the settings' root name among the active objects, else a new persistent one.
    static engine::GameObject& Root();
    // A registered view moves to the top of its stack with the next order; nothing otherwise.
    static void SetPanelToFront(UI_Panel* panel);
    static void SetPopupToFront(UI_Popup* popup);
    // Whether the registry can make a T; logs the error when it cannot.
    template <std::derived_from<UIBase> T>
    static bool EnsureReady() {
        return EnsureReady(engine::ShortTypeName(typeid(T)));
    }
    // Every motion on the root or below it (inactive ones included), joined into one sequence on the
    // settings' update mode; its duration is the longest delay + duration, 0 for none or no root.
    static engine::Sequence GetOpenSequence(engine::GameObject* root);
    static engine::Sequence GetCloseSequence(engine::GameObject* root);
    // Empties both stacks without closing, forgets services, settings and root, drops every handler.
    static void ResetStatics();

private:
    struct ViewType {
        std::string name;
        UIBase* (*find)(engine::GameObject&);
    };
    template <typename T>
    static ViewType ViewTypeOf() {
        return {engine::ShortTypeName(typeid(T)), [](engine::GameObject& o) -> UIBase* { return o.GetComponent<T>(); }};
    }
    template <typename T, typename View>
    static T* FirstOf(const std::vector<View*>& views) {
        for (View* view : views)
            if (T* match = dynamic_cast<T*>(view)) return match;
        return nullptr;
    }
    template <typename T, typename View>
    static void CloseTopDown(const std::vector<View*>& views) {
        // A view without an animation leaves the stack during its Close; the walk runs over a copy.
        std::vector<engine::Ref<T>> matches;
        for (View* view : views)
            if (T* match = dynamic_cast<T*>(view)) matches.emplace_back(match);
        for (auto it = matches.rbegin(); it != matches.rend(); ++it)
            if (*it) (*it)->Close();
    }

    static bool EnsureReady(std::string_view typeName);
    static UIBase* InstantiateView(engine::GameObject* parent, std::string_view key, bool usePooling,
                                   const ViewType& type);
    static void RegisterPanel(UI_Panel& panel, bool wasOpen);
    static void RegisterPopup(UI_Popup& popup, bool wasOpen);
    static engine::Sequence Gather(engine::GameObject* root, bool opening);
};

}  // namespace halvicorn
