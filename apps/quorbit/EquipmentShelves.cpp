/*
 * Describes the three equipment shelves in one table of names and function pointers, so that
 * callers can walk weapons, engines and medals alike without knowing their classes. Each model's
 * owned items are flattened into ShelfItem copies, and Changes() works out draws, merges and
 * equips by matching two such lists by id.
 */
#include "EquipmentShelves.h"

#include <algorithm>

#include "core/currency/EngineCoins.h"
#include "core/currency/Stars.h"
#include "core/data/GameData.h"
#include "core/data/rows/MedalRow.h"
#include "progression/Engine.h"
#include "progression/Engines.h"
#include "progression/Medals.h"
#include "progression/Weapon.h"
#include "progression/Weapons.h"
#include "ui/panels/UI_Panel_Engine.h"
#include "ui/panels/UI_Panel_Medal.h"
#include "ui/panels/UI_Panel_Weapon.h"

namespace quorbit {
namespace {

template <typename Panel>
bool IsA(const halvicorn::UI_Panel& panel) {
    // The pointer form of the cast yields null for another panel type instead of throwing, and it
    // also accepts classes derived from Panel.
    return dynamic_cast<const Panel*>(&panel) != nullptr;
}

template <typename Model>
std::vector<ShelfItem> EquippableItems() {
    std::vector<ShelfItem> items;
    for (const auto& item : Model::Owned()) items.push_back({item.Id, item.Grade, Model::IsEquipped(item.Id)});
    return items;
}

// A medal without a design row is shown as nothing to merge.
std::vector<ShelfItem> MedalItems() {
    std::vector<ShelfItem> items;
    for (const MedalInstance& medal : Medals::Owned())
        if (const MedalRow* row = GameData::Get<MedalRow>(medal.Name)) items.push_back({medal.Id, row->Grade, false});
    return items;
}

bool EngineCoinDrawAffordable() {
    return Engines::HasInventorySpace() && EngineCoins::Amount() >= Engines::EngineCoinDrawCost();
}

}  // namespace

// The result points into items and is invalid once that vector is changed or gone.
const ShelfItem* FindItem(const std::vector<ShelfItem>& items, std::int32_t id) {
    const auto found = std::find_if(items.begin(), items.end(), [id](const ShelfItem& item) { return item.id == id; });
    return found == items.end() ? nullptr : &*found;
}

EquipmentCounts& EquipmentCounts::operator+=(const EquipmentCounts& other) {
    drawn += other.drawn;
    merged += other.merged;
    equipped += other.equipped;
    return *this;
}

EquipmentCounts Changes(const std::vector<ShelfItem>& before, const std::vector<ShelfItem>& after) {
    int added = 0;
    int gone = 0;
    EquipmentCounts counts;
    for (const ShelfItem& item : after) {
        const ShelfItem* was = FindItem(before, item.id);
        if (!was) ++added;
        // An item that arrives already equipped counts here as well as in added; one that leaves
        // its slot counts nowhere.
        if (item.equipped && !(was && was->equipped)) ++counts.equipped;
    }
    for (const ShelfItem& item : before)
        if (!FindItem(after, item.id)) ++gone;
    // A merge uses up two items and brings one. With 3 added and 4 gone that gives 2 merges and 1
    // draw; a single item gone makes no merge, as 1 / 2 is 0.
    counts.merged = std::min(added, gone / 2);
    counts.drawn = added - counts.merged;
    return counts;
}

const std::array<EquipmentShelf, 3>& EquipmentShelves() {
    // A shelf's position is also its index in the player's counts and in the play's tally, so all
    // of them must keep this order.
    static const std::array<EquipmentShelf, 3> shelves{{
        {"weapons", "UI_Icon_Weapons", &IsA<UI_Panel_Weapon>, &EquippableItems<Weapons>, &Weapons::Changed,
         [] { return Weapon::MaxGrade; }, Weapons::MaxEquipped,
         {{"btnDraw", [] { return Weapons::HasInventorySpace() && Stars::Amount() >= Weapons::DrawCost(); }}}},
        {"engines", "UI_Icon_Engine", &IsA<UI_Panel_Engine>, &EquippableItems<Engines>, &Engines::Changed, &Engine::MaxGrade, Engines::MaxEquipped,
         {{"btnStarDraw", [] { return Engines::HasInventorySpace() && Stars::Amount() >= Engines::StarDrawCost(); }},
          {"btnEngineDraw", &EngineCoinDrawAffordable},
          // A screen with one draw button draws for engine coins.
          {"btnDraw", &EngineCoinDrawAffordable}}},
        {"medals", "UI_Icon_Medal", &IsA<UI_Panel_Medal>, &MedalItems, &Medals::Changed, [] { return WeaponGrade::ZZZ; }, 0,
         {{"btnFreeDraw", [] { return !Medals::IsFull() && Medals::FreeDrawsRemaining() > 0; }},
          {"btnPremiumDraw", [] { return !Medals::IsFull() && Stars::Amount() >= Medals::DrawCost(); }}}},
    }};
    return shelves;
}

}  // namespace quorbit
