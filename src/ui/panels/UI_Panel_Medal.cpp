/*
 * Shows the owned medals and turns draws and drops into calls on the static Medals model. Bind
 * finds the parts and builds the cell pool, then OnInitialize subscribes to medal, daily reset and
 * star changes and draws the first picture. Medal and reset events redraw everything through
 * Refresh, while a star change touches only the draw controls. Refresh also rebuilds ownedById_,
 * which OnDropped reads to choose between a merge and a swap. The free draw is asynchronous and
 * the star draw is not.
 */
#include "ui/panels/UI_Panel_Medal.h"

#include <exception>
#include <string>
#include <utility>

#include "core/currency/Stars.h"
#include "core/data/GameData.h"
#include "core/data/rows/MedalRow.h"
#include "core/ui/CurrentPopup.h"
#include "engine/async/Forget.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "progression/DailyReset.h"
#include "progression/Medals.h"
#include "progression/RewardClaimGuard.h"
#include "ui/equipment/InventoryFill.h"
#include "ui/equipment/UIEquipmentPanelBinder.h"
#include "ui/equipment/UI_Info_Stat.h"
#include "ui/equipment/UI_MedalInfoSource.h"
#include "ui/popups/UICurrencyActionButtonBinder.h"
#include "ui/popups/UI_CurrencyActionButton.h"
#include "ui/popups/UI_Popup_Currency_Shortage.h"
#include "ui/popups/UI_Popup_Generic.h"

namespace quorbit {
namespace {

// Null when the id is not in the map; otherwise the result of looking up the medal's design name
// in the game data.
const MedalRow* RowOf(const std::unordered_map<std::int32_t, MedalInstance>& owned, std::int32_t id) {
    const auto it = owned.find(id);
    return it == owned.end() ? nullptr : GameData::Get<MedalRow>(it->second.Name);
}

}  // namespace

void UI_Panel_Medal::OnInitialize() {
    UI_Panel_Generic::OnInitialize();
    Bind();
    // Subscribed only after Bind, so a change event finds the buttons and the pool already set.
    medalsChanged_ = engine::ScopedConnection<>(Medals::Changed(), [this] { Refresh(); });
    dailyReset_ = engine::ScopedConnection<>(DailyReset::Changed(), [this] { Refresh(); });
    starsChanged_ =
        engine::ScopedConnection<std::int32_t>(Stars::Changed(), [this](std::int32_t) { OnStarsChanged(); });
    Refresh();
    ResetInventoryScrollToTop();
    // The reset above works on the layout as it is now; the routine repeats it once later layout
    // passes have run. It is started only on an active panel.
    if (IsActiveAndEnabled()) initialScrollReset_ = StartRoutine(ResetScrollAfterLayout());
}

void UI_Panel_Medal::Bind() {
    engine::GameObject* panel = UIEquipmentPanelBinder::PanelRoot(&GetGameObject());
    if (!panel) return;
    if (halvicorn::UI_Button* close = UIEquipmentPanelBinder::Button(panel, "btnClose", Owner, true))
        close->SetEvent([this] { Close(); });
    freeDrawButton_ = UIEquipmentPanelBinder::Button(panel, "btnFreeDraw", Owner, false);
    if (freeDrawButton_) freeDrawButton_->SetEvent([this] { DrawFreeMedal(); });
    premiumDrawButton_ = UICurrencyActionButtonBinder::Bind(panel, "btnPremiumDraw", Owner);
    if (premiumDrawButton_)
        premiumDrawButton_->ConfigureChecked(
            CurrencyType::Star, &Medals::DrawCost, [this] { return DrawPremiumMedal(); },
            [] { return !Medals::IsFull(); }, [] { UI_Popup_Currency_Shortage::Open(CurrencyType::Star); }, &WarnFull);
    if (halvicorn::UI_Button* info = UIEquipmentPanelBinder::Button(panel, "btnInfo", Owner, false))
        info->SetEvent([] { OpenCurrentPopupPrefab<UI_Popup_Generic>(OddsPopup); });
    remainCount_ = UIEquipmentPanelBinder::Text(panel, "txtRemainCount");

    grid_ = UIEquipmentPanelBinder::InventoryGrid(panel, CellPrefix, Medals::MaxOwned(), Owner);
    // The scroll view is found upwards from the grid, so it stays unset when there is no grid and
    // the scroll resets then do nothing.
    if (grid_) inventoryScroll_ = grid_->GetGameObject().GetComponentInParent<engine::ScrollRect>();
    inventoryPool_ = std::make_unique<MedalInventoryCellPool>(
        grid_.Get(), [this](int id, std::optional<DragMergeTarget> target) { OnDropped(id, target); },
        [this](const MedalInstance& medal) { OpenMedalInfo(medal); });
    CollectTotalStats(*panel);
}

// The first two lines found outside the medal cells become critical chance and critical damage, in
// that order. If there is a third, its index 2 equals the size of the order list and it is hidden.
void UI_Panel_Medal::CollectTotalStats(const engine::GameObject& panel) {
    for (UI_Info_Stat* stat : panel.GetComponentsInChildren<UI_Info_Stat>())
        // The cells' own lines show their medal, not the totals.
        if (!stat->GetGameObject().GetComponentInParent<UI_MedalInfoSource>()) totalStats_.emplace_back(stat);
    constexpr StatType order[] = {StatType::CritChance, StatType::CritDamage};
    for (std::size_t i = 0; i < totalStats_.size(); ++i) {
        if (i < std::size(order)) {
            totalStats_[i]->SetStat(order[i]);
        } else if (i == std::size(order)) {
            totalStats_[i]->GetGameObject().SetActive(false);
        }
    }
}

void UI_Panel_Medal::Refresh() {
    ownedById_.clear();
    // The map mirrors the model as of the latest redraw. If an id came twice, emplace would keep
    // the first medal.
    for (MedalInstance& medal : Medals::Owned()) ownedById_.emplace(medal.Id, std::move(medal));
    RefreshCurrency();
    RefreshTotalStats();
    RefreshInventory();
}

void UI_Panel_Medal::RefreshCurrency() {
    if (remainCount_) remainCount_->SetText("x" + std::to_string(Medals::FreeDrawsRemaining()));
    // Needs both a free cell and a free draw left, so the button is hidden when either is missing.
    if (freeDrawButton_) freeDrawButton_->SetActive(!Medals::IsFull() && Medals::HasFreeDraw());
    if (premiumDrawButton_) premiumDrawButton_->Refresh();
}

void UI_Panel_Medal::RefreshTotalStats() {
    for (const engine::Ref<UI_Info_Stat>& stat : totalStats_)
        if (stat) stat->Refresh();
}

void UI_Panel_Medal::RefreshInventory() {
    if (inventoryPool_) FillInventory<Medals>(*inventoryPool_, Medals::MaxOwned());
}

void UI_Panel_Medal::WarnFull() {
    engine::Log::Warning("[UI_Panel_Medal] Medal inventory full. Max " + std::to_string(Medals::MaxOwned()) + ".");
}

void UI_Panel_Medal::DrawFreeMedal() {
    // A full inventory is handled before the draw starts, because RunFreeDraw words each refusal
    // as having no free draw left.
    if (Medals::IsFull()) {
        WarnFull();
        Refresh();
        return;
    }
    // Hands over a Ref instead of this, because the panel may be destroyed while the draw is
    // waiting. An exception from the draw ends in the log.
    engine::Forget(RunFreeDraw(engine::Ref<UI_Panel_Medal>(this)), [](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("[UI_Panel_Medal] The free medal draw failed: ") + e.what());
        }
    });
}

// Static, with the Ref taken by value, so the coroutine keeps its own copy and touches no member
// after the wait. The draw itself counts even if the panel has gone; only the redraw is skipped.
engine::Task<void> UI_Panel_Medal::RunFreeDraw(engine::Ref<UI_Panel_Medal> panel) {
    const bool drawn = co_await RewardClaimGuard::TryExecuteAsync(&Medals::DrawFree);
    if (!drawn)
        engine::Log::Warning("[UI_Panel_Medal] Medal free draw failed. No free draw remaining.");
    else if (panel)
        panel->Refresh();
}

bool UI_Panel_Medal::DrawPremiumMedal() {
    if (!Medals::DrawWithStars()) {
        // The caller gets false for each refusal, but only a full inventory is warned about here,
        // and nothing is redrawn.
        if (Medals::IsFull()) WarnFull();
        return false;
    }
    Refresh();
    return true;
}

// A drop outside a cell, or back onto the same medal, makes no model call. Take medal 7 dropped on
// cell 4: an item id of -1 there moves it to index 4, medal 9 of the same grade merges with it,
// and medal 9 of another grade swaps places.
void UI_Panel_Medal::OnDropped(int draggedId, std::optional<DragMergeTarget> target) {
    if (target && target->CellIndex >= 0 && target->ItemId != draggedId) {
        if (target->ItemId < 0) {
            Medals::MoveToInventoryIndex(draggedId, target->CellIndex);
        } else {
            const MedalRow* dragged = RowOf(ownedById_, draggedId);
            const MedalRow* onto = RowOf(ownedById_, target->ItemId);
            // If either design row cannot be found the grades cannot be compared, so the medals
            // are swapped and nothing is merged away.
            if (dragged && onto && dragged->Grade == onto->Grade) {
                Medals::Merge(draggedId, target->ItemId, target->CellIndex);
            } else {
                Medals::SwapInventory(draggedId, target->ItemId);
            }
        }
    }
    // Runs even when no model call was made, so the cells are drawn again from the model after the
    // drag.
    Refresh();
}

void UI_Panel_Medal::OpenMedalInfo(const MedalInstance& medal) {
    // The equipment info popup is not built yet: its template opens as the generic popup.
    if (medal.Id != 0) OpenCurrentPopupPrefab<UI_Popup_Generic>(InfoPopup);
}

void UI_Panel_Medal::ResetInventoryScrollToTop() {
    engine::ScrollRect* scroll = inventoryScroll_.Get();
    engine::RectTransform* grid = grid_.Get();
    if (!scroll || !grid) return;
    // The normalised position depends on the content's height, so the grid must be laid out before
    // the position is set; otherwise 1 would be worked out from an old height.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
    engine::Canvas::ForceUpdateCanvases();
    // Ends any leftover scrolling speed, which could carry the list away from the top again.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1);
}

// Resets once on the next frame and once more at its end, to catch layout changes made in between.
// The handle is cleared last, so OnRelease does not try to stop a routine that has already
// finished.
engine::Routine UI_Panel_Medal::ResetScrollAfterLayout() {
    co_await engine::WaitFrame{};
    ResetInventoryScrollToTop();
    co_await engine::WaitEndOfFrame{};
    ResetInventoryScrollToTop();
    initialScrollReset_.reset();
}

bool UI_Panel_Medal::TryGetInfoStat(StatType stat, std::string& iconName, std::string& value) {
    switch (stat) {
        case StatType::CritChance:
            iconName = "UI_Icon_CriticalHitRate";
            value = UI_MedalInfoSource::FormatPercent(Medals::CritChance());
            return true;
        case StatType::CritDamage:
            iconName = "UI_Icon_CriticalAttackPower";
            value = UI_MedalInfoSource::FormatPercent(Medals::CritMultiplier());
            return true;
        default:
            return false;
    }
}

void UI_Panel_Medal::OnStarsChanged() {
    if (IsActiveAndEnabled()) RefreshCurrency();
}

void UI_Panel_Medal::OnRelease() {
    // The exchange empties the member before the routine is stopped, so the same handle cannot be
    // stopped twice.
    if (initialScrollReset_) StopRoutine(*std::exchange(initialScrollReset_, std::nullopt));
    UI_Panel_Generic::OnRelease();
}

void UI_Panel_Medal::OnDestroy() {
    // The handlers hold this panel's pointer, so the connections go before the base teardown.
    medalsChanged_ = {};
    dailyReset_ = {};
    starsChanged_ = {};
    UI_Panel_Generic::OnDestroy();
}

ENGINE_REGISTER_COMPONENT(UI_Panel_Medal, "UI_Panel_Medal");

}  // namespace quorbit
