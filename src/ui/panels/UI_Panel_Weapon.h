#pragma once
// The weapon screen: the three equipped weapons (slot 0 the player's, 1 and 2 the companions'), the
// 16-cell inventory, the star draw, the odds and dictionary buttons and the level-up offer teaser. It follows
// Weapons::Changed for as long as it exists, and feeds the weapon tutorial its targets and its successful
// draws, merges and equips. A click that ends a drag opens nothing. Main thread only.

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Ref.h"
#include "progression/WeaponInstance.h"
#include "progression/Weapons.h"
#include "ui/equipment/UI_Button_WeaponSlot.h"
#include "ui/equipment/WeaponInventoryCellPool.h"
#include "ui/panels/UIEquipmentScreen.h"

namespace quorbit {

class UI_CurrencyActionButton;
class UI_IAP_LevelUp_Step;

class UI_Panel_Weapon
    : public UIEquipmentScreen<UI_Button_WeaponSlot, WeaponInstance, WeaponInventoryCellPool, Weapons> {
public:
    static constexpr const char* InfoPopup = "UI_Popup_Weapon_Info";
    static constexpr const char* DictionaryPopup = "UI_Popup_Weapon_Dictionary";

    UI_Panel_Weapon();

    void Refresh() override;
    // Tutorial reports follow a successful equip by a slot drop and a successful merge.
    void OnDropped(int draggedId, std::optional<DragMergeTarget> target) override;
    // Nothing for an empty record or without an interface manager.
    static void OpenWeaponInfo(const WeaponInstance& weapon);

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnInitialize() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Bind();
    // The draw button's checked action: the model settles space, id and price before it spends.
    bool DrawWeapon();
    static void OnDrawUnavailable();

    engine::Ref<UI_CurrencyActionButton> drawButton_;
    engine::Ref<UI_IAP_LevelUp_Step> levelUpOffer_;
    engine::ScopedConnection<> weaponsChanged_;
};

}  // namespace quorbit
