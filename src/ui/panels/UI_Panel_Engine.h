#pragma once
// The engine screen: the equipped engines (a packed list of up to three), the 16-cell inventory, draws for
// stars and for engine coins, and the odds and engine dex buttons. It follows Engines::Changed only while
// enabled; a later enable redraws only the draw buttons, so the slots and cells keep their picture until the
// next change or gesture. Slots have no click; any equipped engine can be unequipped. Main thread only.

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "core/currency/CurrencyType.h"
#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "progression/EngineInstance.h"
#include "progression/Engines.h"
#include "ui/equipment/EngineInventoryCellPool.h"
#include "ui/equipment/UI_Button_EngineSlot.h"
#include "ui/panels/UIEquipmentScreen.h"

namespace quorbit {

class UI_CurrencyActionButton;

class UI_Panel_Engine
    : public UIEquipmentScreen<UI_Button_EngineSlot, EngineInstance, EngineInventoryCellPool, Engines> {
public:
    UI_Panel_Engine();

    void Refresh() override;
    void RefreshDrawButtons();
    void OnDropped(int draggedId, std::optional<DragMergeTarget> target) override;

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // "btnStarDraw" and "btnEngineDraw"; only without both, "btnDraw" as the engine-coin draw.
    void BindDrawButtons(const engine::GameObject* panel);
    void ConfigureDraw(UI_CurrencyActionButton* button, CurrencyType currency, int (*cost)(), bool (*draw)());
    // A draw button's checked action: the model settles space, id and price before it spends.
    bool DrawEngine(bool (*draw)());
    static void OnDrawUnavailable();
    // Never subscribed twice.
    void Subscribe();
    void Unsubscribe() { enginesChanged_ = {}; }

    engine::Ref<UI_CurrencyActionButton> starDrawButton_;
    engine::Ref<UI_CurrencyActionButton> engineCoinDrawButton_;
    engine::ScopedConnection<> enginesChanged_;
    bool ready_ = false;
};

}  // namespace quorbit
