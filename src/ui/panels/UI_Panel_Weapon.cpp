/*
 * Binds the weapon screen's controls, redraws them from the Weapons model and reports the player's
 * successes to the tutorial. Initialisation runs the base, then Bind, then subscribes to the
 * model, then draws once. After that, model changes and successful draws both go through Refresh.
 * Drops and draws change the model first and are reported only when it accepted them. The
 * subscription lasts until OnDestroy, so a disabled screen still follows the model.
 */
#include "ui/panels/UI_Panel_Weapon.h"

#include <string>
#include <vector>

#include "core/currency/CurrencyType.h"
#include "core/ui/CurrentPopup.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "tutorial/TutorialWeaponBridge.h"
#include "ui/panels/UI_IAP_LevelUp_Step.h"
#include "ui/popups/UICurrencyActionButtonBinder.h"
#include "ui/popups/UI_CurrencyActionButton.h"
#include "ui/popups/UI_Popup_Currency_Shortage.h"
#include "ui/popups/UI_Popup_Generic.h"

namespace quorbit {

namespace {

constexpr const char* OwnerTag = "UI_Panel_Weapon";

}  // namespace

// The last argument lets the base look up which equipped slot holds a given weapon id. It reads
// the slots anew on each call, so it holds no copy that could go stale.
UI_Panel_Weapon::UI_Panel_Weapon()
    : UIEquipmentScreen(OwnerTag, "UI_Button_WeaponSlot", "Weapon", true,
                        [](std::int32_t id) { return IndexOfId(Weapons::EquippedSlots(), id); }) {}

void UI_Panel_Weapon::OnInitialize() {
    UIEquipmentScreen::OnInitialize();
    // Bind comes before the subscription and the first Refresh, because Refresh uses the draw
    // button and offer found here and skips them while their references are empty.
    Bind();
    weaponsChanged_ = engine::ScopedConnection<>(Weapons::Changed(), [this] { Refresh(); });
    Refresh();
}

void UI_Panel_Weapon::Bind() {
    engine::GameObject* root = BindEquipment([](const WeaponInstance& weapon) { OpenWeaponInfo(weapon); });

    drawButton_ = UICurrencyActionButtonBinder::Bind(root, "btnDraw", OwnerTag);
    if (UI_CurrencyActionButton* draw = drawButton_.Get()) {
        // The checked form is used because DrawWeapon spends through the model itself; with
        // Configure the button would spend the cost as well.
        draw->ConfigureChecked(
            CurrencyType::Star, &Weapons::DrawCost, [this] { return DrawWeapon(); }, &Weapons::HasInventorySpace,
            [] { UI_Popup_Currency_Shortage::Open(CurrencyType::Star); }, &OnDrawUnavailable);
        TutorialWeaponBridge::SetDrawTarget(draw->GetGameObject().GetComponent<engine::RectTransform>());
    }

    if (halvicorn::UI_Button* dictionary = UIEquipmentPanelBinder::Button(root, "btnDictionary", OwnerTag, false))
        dictionary->SetEvent([] { OpenCurrentPopupPrefab<UI_Popup_Generic>(DictionaryPopup); });

    levelUpOffer_ = root ? root->GetComponentInChildren<UI_IAP_LevelUp_Step>() : nullptr;
    // A panel without the offer logs an error and goes on working, as Refresh tests the reference
    // each time.
    if (UI_IAP_LevelUp_Step* offer = levelUpOffer_.Get())
        offer->InitializeTeaserView();
    else
        engine::Log::Error("[UI_Panel_Weapon] UI_IAP_LevelUP_Step is missing.");
}

void UI_Panel_Weapon::Refresh() {
    RefreshOwned();
    const auto equipped = Weapons::EquippedSlots();
    // The last equipped weapon must stay on: with one equipped this is false, with two or three it
    // is true for each slot.
    const bool canUnequip = Weapons::EquippedCount() > 1;
    RefreshSlots({equipped.begin(), equipped.end()},
                 [this, canUnequip](UI_Button_WeaponSlot& slot, int index, const WeaponInstance& weapon) {
                     // The callbacks run long after this loop, so they capture the id by value,
                     // not the weapon reference.
                     const std::int32_t id = weapon.Id;
                     DragMergeItem* drag = SlotDrag(index);
                     // The drag handle is asked when the click arrives: a click that ends a drag opens nothing.
                     slot.ApplyWeapon(
                         index, weapon, canUnequip, [id] { Weapons::Promote(id); }, [id] { Weapons::Unequip(id); },
                         [drag = engine::Ref<DragMergeItem>(drag), weapon] {
                             // Without a drag handle the test is skipped and the tap opens the
                             // information. The weapon shown is the copy captured at this refresh.
                             if (drag && drag->IsRecentDragClick()) return;
                             OpenWeaponInfo(weapon);
                         });
                 });
    if (UI_CurrencyActionButton* draw = drawButton_.Get()) draw->Refresh();
    if (UI_IAP_LevelUp_Step* offer = levelUpOffer_.Get()) offer->RefreshTeaserView();
    RefreshInventory();
    // Comes last, so the tutorial receives the grid and slot nodes after they have been redrawn.
    TutorialWeaponBridge::RefreshTargets(Grid(), SlotNodes());
}

// The base's Drop does the equipping or merging; its result only selects which success the
// tutorial hears of, and None reports nothing.
void UI_Panel_Weapon::OnDropped(int draggedId, std::optional<DragMergeTarget> target) {
    switch (Drop(draggedId, target)) {
        case EquipmentDropResult::Equipped:
            TutorialWeaponBridge::ReportEquipSucceeded();
            break;
        case EquipmentDropResult::Merged:
            TutorialWeaponBridge::ReportMergeSucceeded();
            break;
        case EquipmentDropResult::None:
            break;
    }
}

bool UI_Panel_Weapon::DrawWeapon() {
    if (!Weapons::Draw()) {
        // Only a full inventory is logged here. For other refusals the returned false is enough,
        // since the button then checks the balance and explains a shortage.
        if (!Weapons::HasInventorySpace()) OnDrawUnavailable();
        return false;
    }
    // Redrawn before the report, so the tutorial's targets are current when it hears of the draw.
    Refresh();
    TutorialWeaponBridge::ReportDrawSucceeded();
    return true;
}

void UI_Panel_Weapon::OnDrawUnavailable() {
    // Both callers come here only when there is no inventory space, so the cell count serves as
    // both the used and the total number.
    engine::Log::Warning("[UI_Panel_Weapon] Weapon draw failed. Inventory is full. Empty or merge a cell first. (" +
                         std::to_string(CellCount) + "/" + std::to_string(CellCount) + ")");
}

void UI_Panel_Weapon::OpenWeaponInfo(const WeaponInstance& weapon) {
    if (weapon.Id == 0) return;
    // The equipment info popup is not built yet: its template opens as the generic popup.
    OpenCurrentPopupPrefab<UI_Popup_Generic>(InfoPopup);
}

void UI_Panel_Weapon::OnDisable() {
    TutorialWeaponBridge::ClearTargets();
    UIEquipmentScreen::OnDisable();
}

void UI_Panel_Weapon::OnDestroy() {
    // The subscription's callback captures this, so it is dropped before the base is torn down.
    weaponsChanged_ = {};
    UIEquipmentScreen::OnDestroy();
}

ENGINE_REGISTER_COMPONENT(UI_Panel_Weapon, "UI_Panel_Weapon");

}  // namespace quorbit
