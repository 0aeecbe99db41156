#pragma once
// The medal screen: one cell per medal slot up to the capacity, a free daily draw (only with a trusted server
// time), a star draw, the draw odds, and total stat lines with the summed critical chance and damage of every
// owned medal. Dragging a cell onto another moves, swaps or merges medals; every drop is one model call and a
// redraw from the model. Subscribed from its first initialisation for as long as it lives. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "engine/routines/RoutineRunner.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Text.h"
#include "progression/MedalInstance.h"
#include "ui/UI_Panel_Generic.h"
#include "ui/drag/DragMergeTarget.h"
#include "ui/equipment/IUIInfoStatSource.h"
#include "ui/equipment/MedalInventoryCellPool.h"

namespace quorbit {

class UI_CurrencyActionButton;
class UI_Info_Stat;

class UI_Panel_Medal : public UI_Panel_Generic, public IUIInfoStatSource {
public:
    static constexpr const char* Owner = "UI_Panel_Medal";
    static constexpr const char* CellPrefix = "UI_Medal_DexCell";
    static constexpr const char* InfoPopup = "UI_Popup_Medal_Info";
    static constexpr const char* OddsPopup = "UI_Popup_Medal_Probability_Info";

    void Refresh();
    void RefreshCurrency();
    void RefreshTotalStats();
    void RefreshInventory();

    // Only with a trusted server time; a full inventory or a refused draw is warned about and redrawn.
    void DrawFreeMedal();
    // The star draw behind the draw button: the model settles space, roll and price before it spends and
    // reports the spend itself. False, with nothing spent, when it refused.
    bool DrawPremiumMedal();
    void OnDropped(int draggedId, std::optional<DragMergeTarget> target);
    // Nothing for an empty medal or without an interface manager.
    void OpenMedalInfo(const MedalInstance& medal);
    void ResetInventoryScrollToTop();

    // CritChance and CritDamage summed over the owned medals; false for any other stat.
    bool TryGetInfoStat(StatType stat, std::string& iconName, std::string& value) override;

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

    void OnRelease() override;

protected:
    void OnInitialize() override;
    void OnDestroy() override;

private:
    void Bind();
    void CollectTotalStats(const engine::GameObject& panel);
    void OnStarsChanged();
    static void WarnFull();
    static engine::Task<void> RunFreeDraw(engine::Ref<UI_Panel_Medal> panel);
    engine::Routine ResetScrollAfterLayout();

    engine::Ref<halvicorn::UI_Button> freeDrawButton_;
    engine::Ref<UI_CurrencyActionButton> premiumDrawButton_;
    engine::Ref<halvicorn::UI_Text> remainCount_;
    engine::Ref<engine::RectTransform> grid_;
    engine::Ref<engine::ScrollRect> inventoryScroll_;
    std::unique_ptr<MedalInventoryCellPool> inventoryPool_;
    std::vector<engine::Ref<UI_Info_Stat>> totalStats_;
    std::unordered_map<std::int32_t, MedalInstance> ownedById_;
    std::optional<engine::RoutineHandle> initialScrollReset_;
    engine::ScopedConnection<> medalsChanged_;
    engine::ScopedConnection<> dailyReset_;
    engine::ScopedConnection<std::int32_t> starsChanged_;
};

}  // namespace quorbit
