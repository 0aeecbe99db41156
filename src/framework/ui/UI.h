#pragma once
// The framework's interface registry as the host and views see it; every member forwards to
// UISystem, which documents it. A host plugs in a template provider and a spawner, then opens panels
// (one per type, reused and brought to the front) and popups (a new instance per opening) by view type.
// Panel orders count from 10 and popup orders from 100 by default.

#include "framework/ui/UISystem.h"

namespace halvicorn {

class UI {
public:
    UI() = delete;

    static bool IsInitialized() { return UISystem::IsInitialized(); }
    static bool UIOpened() { return UISystem::UIOpened(); }
    static std::vector<UI_Panel*> Panels() { return UISystem::Panels(); }
    static std::vector<UI_Popup*> Popups() { return UISystem::Popups(); }
    static engine::Vector2 ReferenceResolution() { return UISystem::ReferenceResolution(); }

    static engine::Event<bool>& OnUIOpenedStateChanged() { return UISystem::OnUIOpenedStateChanged(); }
    static engine::Event<UI_Panel&>& OnPanelOpened() { return UISystem::OnPanelOpened(); }
    static engine::Event<UI_Panel&>& OnPanelClosed() { return UISystem::OnPanelClosed(); }
    static engine::Event<UI_Popup&>& OnPopupOpened() { return UISystem::OnPopupOpened(); }
    static engine::Event<UI_Popup&>& OnPopupClosed() { return UISystem::OnPopupClosed(); }

    static void Initialize(std::shared_ptr<IUITemplateProvider> provider, std::shared_ptr<IUISpawner> spawner,
                           std::optional<UISettings> settings = std::nullopt) {
        UISystem::Initialize(std::move(provider), std::move(spawner), std::move(settings));
    }
    static void Clear() { UISystem::Clear(); }
    static void Reset() { UISystem::Reset(); }

    template <std::derived_from<UIBase> T>
    static T* Instantiate(engine::GameObject* parent, std::string_view key, bool usePooling) {
        return UISystem::Instantiate<T>(parent, key, usePooling);
    }
    static void Destroy(UIBase* view) { UISystem::Destroy(view); }
    template <std::derived_from<UICanvas> T>
    static T* OpenSceneUI(std::string_view key = {}) {
        return UISystem::OpenSceneUI<T>(key);
    }

    template <std::derived_from<UI_Panel> T>
    static T* GetPanel() {
        return UISystem::GetPanel<T>();
    }
    template <std::derived_from<UI_Popup> T>
    static T* GetPopup() {
        return UISystem::GetPopup<T>();
    }
    template <std::derived_from<UI_Panel> T>
    static T* OpenPanel(std::string_view key = {}) {
        return UISystem::OpenPanel<T>(key);
    }
    template <std::derived_from<UI_Popup> T>
    static T* OpenPopup(std::string_view key = {}) {
        return UISystem::OpenPopup<T>(key);
    }
    static void ClosePanel(UI_Panel* panel) { UISystem::ClosePanel(panel); }
    static void ClosePopup(UI_Popup* popup) { UISystem::ClosePopup(popup); }
    template <std::derived_from<UI_Panel> T>
    static void ClosePanels() {
        UISystem::ClosePanels<T>();
    }
    template <std::derived_from<UI_Popup> T>
    static void ClosePopups() {
        UISystem::ClosePopups<T>();
    }
    static void CloseAllPanels() { UISystem::CloseAllPanels(); }
    static void CloseAllPopups() { UISystem::CloseAllPopups(); }
    static UI_Panel* GetLatestPanel() { return UISystem::GetLatestPanel(); }
    static UI_Popup* GetLatestPopup() { return UISystem::GetLatestPopup(); }
};

}  // namespace halvicorn
