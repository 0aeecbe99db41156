#include "ui/panels/UI_Panel_Engine.h"

#include <string>
#include <vector>

#include "core/currency/CurrencyType.h"
#include "core/ui/CurrentPopup.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/panels/UI_Panel_EngineDex.h"
#include "ui/popups/UICurrencyActionButtonBinder.h"
#include "ui/popups/UI_CurrencyActionButton.h"
#include "ui/popups/UI_Popup_Currency_Shortage.h"
#include "ui/popups/UI_Popup_Generic.h"

namespace quorbit {

namespace {

constexpr const char* OwnerTag = "UI_Panel_Engine";

int EquippedSlotOf(std::int32_t engineId) {
    const std::vector<EngineInstance> equipped = Engines::Equipped();
    for (std::size_t i = 0; i < equipped.size(); ++i)
        if (equipped[i].Id == engineId) return static_cast<int>(i);
    return -1;
}

void OnDrawUnavailable() {
    const std::string cells = std::to_string(Engines::MaxInventorySlots);
    engine::Log::Warning("[UI_Panel_Engine] Engine draw failed. Inventory is full. Empty or merge a cell first. (" +
                         cells + "/" + cells + ")");
}

// The model's checked draw spends and reports the spend itself; a refused one spends nothing.
void ConfigureDraw(UI_CurrencyActionButton* button, CurrencyType currency, int (*cost)(), bool (*draw)()) {
    if (!button) return;
    button->ConfigureChecked(
        currency, cost, draw, &Engines::HasInventorySpace, [currency] { UI_Popup_Currency_Shortage::Open(currency); },
        &OnDrawUnavailable);
}

}  // namespace

UI_Panel_Engine::UI_Panel_Engine()
    : UIEquipmentScreen(OwnerTag, "UI_Button_EngineSlot", "Engine", false, &EquippedSlotOf) {}

void UI_Panel_Engine::OnInitialize() {
    UIEquipmentScreen::OnInitialize();
    engine::GameObject* root = BindEquipment([] { OpenCurrentPopupPrefab<UI_Popup_Generic>(ProbabilityPopup); }, {});
    BindDrawButtons(root);
    if (halvicorn::UI_Button* dictionary = UIEquipmentPanelBinder::Button(root, "btnDictionary", OwnerTag, false))
        dictionary->SetEvent([] {
            if (UIManager* ui = ServiceRootUI::Current()) ui->OpenPanel<UI_Panel_EngineDex>();
        });
    ready_ = true;
    Subscribe();
    Refresh();
}

void UI_Panel_Engine::BindDrawButtons(const engine::GameObject* panel) {
    starDrawButton_ = UICurrencyActionButtonBinder::TryBind(panel, "btnStarDraw", OwnerTag);
    engineCoinDrawButton_ = UICurrencyActionButtonBinder::TryBind(panel, "btnEngineDraw", OwnerTag);
    if (!starDrawButton_ && !engineCoinDrawButton_)
        engineCoinDrawButton_ = UICurrencyActionButtonBinder::TryBind(panel, "btnDraw", OwnerTag);
    ConfigureDraw(starDrawButton_.Get(), CurrencyType::Star, &Engines::StarDrawCost, &Engines::DrawWithStars);
    ConfigureDraw(engineCoinDrawButton_.Get(), CurrencyType::EngineCoin, &Engines::EngineCoinDrawCost,
                  &Engines::DrawWithEngineCoins);
}

void UI_Panel_Engine::Refresh() {
    RefreshOwned();
    RefreshSlots(Engines::Equipped(), [](UI_Button_EngineSlot& slot, int index, const EngineInstance& engine) {
        const std::int32_t id = engine.Id;
        slot.ApplyEngine(index, engine, true, {}, [id] { Engines::Unequip(id); }, {});
    });
    RefreshDrawButtons();
    RefreshInventory();
}

void UI_Panel_Engine::RefreshDrawButtons() {
    for (UI_CurrencyActionButton* button : {starDrawButton_.Get(), engineCoinDrawButton_.Get()})
        if (button) button->Refresh();
}

void UI_Panel_Engine::OnDropped(int draggedId, std::optional<DragMergeTarget> target) { Drop(draggedId, target); }

void UI_Panel_Engine::Subscribe() {
    enginesChanged_ = engine::ScopedConnection<>(Engines::Changed(), [this] { Refresh(); });
}

void UI_Panel_Engine::OnEnable() {
    UIEquipmentScreen::OnEnable();
    if (!ready_) return;
    Subscribe();
    RefreshDrawButtons();
}

void UI_Panel_Engine::OnDisable() {
    Unsubscribe();
    UIEquipmentScreen::OnDisable();
}

void UI_Panel_Engine::OnDestroy() {
    Unsubscribe();
    UnregisterSlots();
    UIEquipmentScreen::OnDestroy();
}

ENGINE_REGISTER_COMPONENT(UI_Panel_Engine, "UI_Panel_Engine");

}  // namespace quorbit
