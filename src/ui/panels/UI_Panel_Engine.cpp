/*
 * Ties the engine screen's slots, draw buttons and dictionary button to the static Engines model
 * and redraws them from it. A draw button leads to DrawEngine, which asks the model to draw and
 * redraws on success; the model's change event leads to the same Refresh. OnInitialize binds the
 * parts before it sets ready_, subscribes and draws. After that the subscription is dropped on
 * disable and made again on enable.
 */
#include "ui/panels/UI_Panel_Engine.h"

#include <string>
#include <vector>

#include "core/currency/CurrencyType.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/panels/UI_Panel_EngineDex.h"
#include "ui/popups/UICurrencyActionButtonBinder.h"
#include "ui/popups/UI_CurrencyActionButton.h"
#include "ui/popups/UI_Popup_Currency_Shortage.h"

namespace quorbit {

namespace {

constexpr const char* OwnerTag = "UI_Panel_Engine";

}  // namespace

// The lambda reads the equipped list afresh at each call, so the position it returns for an id is
// the current one.
UI_Panel_Engine::UI_Panel_Engine()
    : UIEquipmentScreen(OwnerTag, "UI_Button_EngineSlot", "Engine", false,
                        [](std::int32_t id) { return IndexOfId(Engines::Equipped(), id); }) {}

void UI_Panel_Engine::OnInitialize() {
    UIEquipmentScreen::OnInitialize();
    engine::GameObject* root = BindEquipment({});
    BindDrawButtons(root);
    if (halvicorn::UI_Button* dictionary = UIEquipmentPanelBinder::Button(root, "btnDictionary", OwnerTag, false))
        dictionary->SetEvent([] {
            // The manager is looked up at the click, not at binding, and a click without one does
            // nothing.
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

// The price and draw arrive as plain function pointers, so one method serves both currencies. A
// button that was not found is null here and is skipped.
void UI_Panel_Engine::ConfigureDraw(UI_CurrencyActionButton* button, CurrencyType currency, int (*cost)(),
                                    bool (*draw)()) {
    if (!button) return;
    button->ConfigureChecked(
        currency, cost, [this, draw] { return DrawEngine(draw); }, &Engines::HasInventorySpace,
        [currency] { UI_Popup_Currency_Shortage::Open(currency); }, &OnDrawUnavailable);
}

bool UI_Panel_Engine::DrawEngine(bool (*draw)()) {
    if (!draw()) {
        // A draw can be refused for other reasons than space, so the full-inventory warning is
        // given only when space is really lacking.
        if (!Engines::HasInventorySpace()) OnDrawUnavailable();
        return false;
    }
    Refresh();
    return true;
}

void UI_Panel_Engine::OnDrawUnavailable() {
    // The limit stands on both sides of the slash because a full inventory holds exactly that
    // many: a limit of 16 prints (16/16).
    const std::string cells = std::to_string(Engines::MaxInventorySlots);
    engine::Log::Warning("[UI_Panel_Engine] Engine draw failed. Inventory is full. Empty or merge a cell first. (" +
                         cells + "/" + cells + ")");
}

void UI_Panel_Engine::Refresh() {
    RefreshOwned();
    RefreshSlots(Engines::Equipped(), [](UI_Button_EngineSlot& slot, int index, const EngineInstance& engine) {
        // The unequip handler keeps its own copy of the id, since it can run after the engine
        // reference is no longer valid.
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
    // Assigning replaces the earlier connection, so running this from both OnInitialize and
    // OnEnable still gives one Refresh per change.
    enginesChanged_ = engine::ScopedConnection<>(Engines::Changed(), [this] { Refresh(); });
}

void UI_Panel_Engine::OnEnable() {
    UIEquipmentScreen::OnEnable();
    // An enable that comes before OnInitialize has finished must not subscribe, or a change could
    // redraw parts that are not bound yet.
    if (!ready_) return;
    Subscribe();
    RefreshDrawButtons();
}

void UI_Panel_Engine::OnDisable() {
    Unsubscribe();
    UIEquipmentScreen::OnDisable();
}

void UI_Panel_Engine::OnDestroy() {
    // Comes before the base teardown, so no model change can call Refresh on a half-destroyed
    // screen.
    Unsubscribe();
    UIEquipmentScreen::OnDestroy();
}

ENGINE_REGISTER_COMPONENT(UI_Panel_Engine, "UI_Panel_Engine");

}  // namespace quorbit
