/*
 * Keeps the player's weapons in the save data: the encoded records, the discovery marks, the
 * equipped ids and a saved inventory cell by weapon id. Grant and Merge share one path: settle the
 * cell, take a new id, add the weapon through AddOwned, store its cell, then raise Changed and
 * save. Draw wraps Grant with the star payment, and the more specific events follow Changed. Owned
 * and TryGetOwned first repair old low-grade records, so reading weapons can itself write to the
 * save.
 */
#include "progression/Weapons.h"

#include <algorithm>
#include <string>

#include "core/currency/Stars.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Statics.h"
#include "framework/save/Save.h"
#include "progression/GrowthDrawConfig.h"
#include "progression/InventoryLayout.h"
#include "progression/InventorySlotLayout.h"
#include "progression/InventoryStore.h"
#include "progression/ItemText.h"
#include "progression/NewEquipmentAcquisition.h"
#include "progression/SeasonPass.h"
#include "progression/Weapon.h"
#include "services/AnalyticsEvents.h"

namespace quorbit {
namespace {

constexpr InventoryLayoutRules kLayoutRules{
    .FullWidth = Weapons::MaxInventorySlots, .RemoveOverflow = true, .Tag = "Weapons", .Noun = "weapon"};

PlayerData& Data() { return ProcessPlayerData(); }

std::string IdText(std::int32_t id) { return std::to_string(id); }

// Grades D and C exist only as Projectile: stored records of another type are rewritten, their
// discovery keys dropped and the Projectile key added in their place. Saves when anything changed.
void NormalizeLegacyLowGradeWeapons() {
    PlayerData& data = Data();
    bool changed = false;
    bool ownsGrade[2] = {false, false};
    for (std::size_t index = 0; index < data.OwnedWeapons.Count(); ++index) {
        const halvicorn::SaveText& stored = data.OwnedWeapons[index];
        const std::optional<WeaponInstance> weapon = TryDecodeWeapon(stored.value_or(""));
        // Records that do not decode are left as they are. The grade test also keeps the index
        // into ownsGrade within its two entries, D and C.
        if (!weapon || !UsesSingleOnly(weapon->Grade)) continue;
        ownsGrade[static_cast<int>(weapon->Grade)] = true;
        std::string text = EncodeWeapon(*weapon);
        // No type is set here: a record is rewritten only where decoding and encoding it again
        // gives a different text.
        if (text != stored) {
            data.OwnedWeapons.Set(index, std::move(text));
            changed = true;
        }
    }
    for (const WeaponGrade grade : {WeaponGrade::D, WeaponGrade::C}) {
        for (const WeaponType type : Weapon::Types) {
            // Remove stands to the left of the "or" below so that it runs for each type; after
            // changed it would be skipped once changed is true.
            if (type != WeaponType::Projectile)
                changed = data.DiscoveredWeapons.Remove(Weapons::Key(grade, type)) || changed;
        }
        const std::string key = Weapons::Key(grade, WeaponType::Projectile);
        // The key is added only for a grade that still has a decodable record in the list.
        if (ownsGrade[static_cast<int>(grade)] && !data.DiscoveredWeapons.ContainsKey(key)) {
            data.DiscoveredWeapons.Set(key, 1);
            changed = true;
        }
    }
    // The repair runs on every Owned and TryGetOwned call, so saving only after a change keeps
    // ordinary reads from writing the save each time.
    if (changed) halvicorn::Save::SaveAll();
}

// Adds a weapon, marks its grade and type discovered, and announces a first-time find.
void AddOwned(const InventoryStore<WeaponInstance>& store, const WeaponInstance& weapon) {
    PlayerData& data = Data();
    const std::string key = Weapons::Key(weapon.Grade, weapon.Type);
    // Read before the key is set below, otherwise no weapon would ever count as a first find.
    const bool discovered = data.DiscoveredWeapons.ContainsKey(key);
    store.Add(weapon);
    data.DiscoveredWeapons.Set(key, 1);
    // At this point the caller has not yet stored the weapon's cell, raised Changed or saved.
    if (!discovered) NewEquipmentAcquisition::PublishWeapon(weapon);
}

}  // namespace

const InventoryStore<WeaponInstance>& Weapons::Store() {
    // The list and the id counter are passed as functions that ask for the player data at each
    // use, so this one lasting store holds no reference into data that may be replaced.
    static const InventoryStore<WeaponInstance> store{[]() -> PlayerData::TextList& { return Data().OwnedWeapons; },
                                                      []() -> PlayerData::Int& { return Data().WeaponNextId; },
                                                      EncodeWeapon, TryDecodeWeapon,
                                                      [](const WeaponInstance& weapon) { return weapon.Id; }};
    return store;
}

std::vector<WeaponInstance> Weapons::Owned() {
    NormalizeLegacyLowGradeWeapons();
    return Store().Owned();
}

std::optional<WeaponInstance> Weapons::TryGetOwned(std::int32_t id) {
    NormalizeLegacyLowGradeWeapons();
    if (id <= 0) return std::nullopt;
    return Store().TryFind(id);
}

int Weapons::InventorySlotOf(std::int32_t id) { return SavedCell(Data().WeaponInventorySlots, id); }

std::vector<WeaponInstance> Weapons::InventorySlots(int count) {
    // Takes the weapons from Owned rather than straight from the store, so low-grade records are
    // repaired before they are laid out.
    return LayOutInventory(Store(), Owned(), Data().WeaponInventorySlots, &Data().EquippedWeapons, count, kLayoutRules);
}

bool Weapons::HasInventorySpace() { return FirstEmptyCell() >= 0; }

// Tells whether the player can still get on: there is a free cell, or two unequipped weapons of
// one grade below the highest that Merge would accept. With a full inventory holding B, A and B,
// the second B finds its grade already seen and gives true. Types play no part.
bool Weapons::CanEventuallyCreateOrMerge() {
    if (HasInventorySpace()) return true;
    // One flag for each grade below MaxGrade; the test in the loop turns MaxGrade away before it
    // could index past the end.
    bool seen[static_cast<int>(Weapon::MaxGrade)] = {};
    for (const WeaponInstance& weapon : Store().Owned()) {
        const int grade = static_cast<int>(weapon.Grade);
        if (grade >= static_cast<int>(Weapon::MaxGrade) || IsEquipped(weapon.Id)) continue;
        if (seen[grade]) return true;
        seen[grade] = true;
    }
    return false;
}

std::string Weapons::Key(WeaponGrade grade, WeaponType type) {
    return GradeTypeKey(static_cast<std::int32_t>(grade), static_cast<std::int32_t>(type));
}

bool Weapons::IsDiscovered(WeaponGrade grade, WeaponType type) {
    return Data().DiscoveredWeapons.ContainsKey(Key(grade, type));
}

bool Weapons::HasDiscoveredAtLeast(WeaponGrade minimumGrade) {
    NormalizeLegacyLowGradeWeapons();
    for (const WeaponGrade grade : Weapon::Grades) {
        if (grade < minimumGrade) continue;
        // D and C count only by their Projectile key, while from B up any type's key will do.
        if (UsesSingleOnly(grade) ? IsDiscovered(grade, WeaponType::Projectile)
                                  : std::any_of(Weapon::Types.begin(), Weapon::Types.end(),
                                                [&](WeaponType type) { return IsDiscovered(grade, type); })) {
            return true;
        }
    }
    return false;
}

bool Weapons::HasOwnedAtLeast(WeaponGrade grade) {
    // Goes straight to the store without the repair, since only the grade matters here and not the
    // type.
    const std::vector<WeaponInstance> owned = Store().Owned();
    return std::any_of(owned.begin(), owned.end(), [&](const WeaponInstance& weapon) { return weapon.Grade >= grade; });
}

void Weapons::GrantStarter() {
    PlayerData& data = Data();
    // Counts stored records, decodable or not, so even one unreadable record holds the starter
    // back.
    if (data.OwnedWeapons.Count() > 0) return;
    const std::optional<std::int32_t> id = Store().NextId();
    if (!id) return;
    AddOwned(Store(), {*id, WeaponGrade::D, WeaponType::Projectile});
    // The starter goes straight into the equipped list and gets no saved cell. Changed is raised
    // afterwards, but the save is left to others.
    data.EquippedWeapons.Add(IdText(*id));
    Changed().Raise();
}

bool Weapons::GrantDrawn() {
    // Grant has already raised Changed and saved when it returns, so Created listeners find the
    // new weapon in place.
    if (!Grant(WeaponGrade::D, Weapon::RandomTypeForGrade(WeaponGrade::D))) return false;
    SeasonPass::ReportDraw(1);
    Created().Raise();
    return true;
}

int Weapons::DrawCost() { return GrowthDrawConfig::Load()->Weapon().StarCost(); }

bool Weapons::Draw() {
    if (!HasInventorySpace()) return false;
    // Read before any star is spent, so a price that makes StarCost throw costs the player
    // nothing. A full inventory returns earlier and never reads the price.
    const int cost = DrawCost();
    // Every test GrantDrawn makes is made before the spend, so a failed draw costs nothing.
    if (!Store().CheckIdLeft() || !Stars::TrySpend(cost) || !GrantDrawn()) return false;
    AnalyticsEvents::WeaponDraw(cost);
    // Stars::Amount is read after the spend, so the balance reported already lacks the cost.
    AnalyticsEvents::CurrencySpend("star", "weapon_draw", cost, Stars::Amount());
    return true;
}

bool Weapons::Grant(WeaponGrade grade) { return Grant(grade, Weapon::RandomTypeForGrade(grade)); }

bool Weapons::Grant(WeaponGrade grade, WeaponType type) {
    // Found before the weapon is added, because a layout made afterwards would include the new
    // weapon too. A full inventory also stops here, before an id is asked for.
    const int cell = FirstEmptyCell();
    if (cell < 0) return false;
    const std::optional<std::int32_t> id = Store().NextId();
    if (!id) return false;
    // Normalising here keeps the D and C rule for any caller: Grant(C, Laser) stores a C
    // Projectile.
    AddOwned(Store(), {*id, grade, Weapon::NormalizeType(grade, type)});
    SetSavedCell(*id, cell);
    RaiseChangedAndSave();
    return true;
}

bool Weapons::Merge(std::int32_t idA, std::int32_t idB, int resultSlot) {
    // Without this test one weapon would pass all the checks below as both of its own sources.
    if (idA == idB) return false;
    const std::optional<WeaponInstance> a = TryGetOwned(idA);
    const std::optional<WeaponInstance> b = TryGetOwned(idB);
    // Only the grades must agree; a Spread and a Laser of the same grade merge.
    if (!a || !b || a->Grade != b->Grade || a->Grade >= Weapon::MaxGrade) return false;
    if (IsEquipped(idA) || IsEquipped(idB)) return false;
    const int cell = InventorySlotLayout::Clamp(resultSlot, MaxInventorySlots);
    // Two B weapons (2) make an A (3). The MaxGrade test above keeps the sum inside the enum.
    const WeaponGrade grade = static_cast<WeaponGrade>(static_cast<int>(a->Grade) + 1);
    // Drawn anew for the higher grade; the sources' types have no influence.
    const WeaponType type = Weapon::RandomTypeForGrade(grade);
    // The id comes before the sources go, so that a refused id loses nothing.
    const std::optional<std::int32_t> id = Store().NextId();
    if (!id) return false;
    // The saved cells go with the weapons, so the result can take over the cell of either source
    // without leaving a stale entry behind.
    for (const std::int32_t source : {idA, idB}) {
        Store().Remove(source);
        RemoveSavedCell(source);
    }
    AddOwned(Store(), {*id, grade, type});
    SetSavedCell(*id, cell);
    RaiseChangedAndSave();
    AnalyticsEvents::WeaponMerge(Weapon::GradeName(grade));
    // Raised last, when the result is stored and saved and Changed has gone out.
    Merged().Raise(grade);
    return true;
}

// The slot is worked out before the three-argument Merge starts, while both sources still have the
// saved cells it is based on.
bool Weapons::Merge(std::int32_t idA, std::int32_t idB) { return Merge(idA, idB, FirstAvailableSlotNear(idA, idB)); }

int Weapons::FirstAvailableSlotNear(std::int32_t idA, std::int32_t idB) {
    return InventorySlotLayout::PreferredMergeSlot(InventorySlotOf(idA), InventorySlotOf(idB), MaxInventorySlots);
}

bool Weapons::MoveToInventoryIndex(std::int32_t id, int index) {
    if (IsEquipped(id) || !TryGetOwned(id)) return false;
    // An index outside the inventory is clamped to its bounds rather than refused.
    SetSavedCell(id, InventorySlotLayout::Clamp(index, MaxInventorySlots));
    RaiseChangedAndSave();
    return true;
}

bool Weapons::SwapInventory(std::int32_t idA, std::int32_t idB) {
    // Both weapons are checked before either cell is written, so a refusal leaves the layout
    // untouched.
    for (const std::int32_t id : {idA, idB}) {
        if (IsEquipped(id) || !TryGetOwned(id)) return false;
    }
    // Kept aside because the next line overwrites it: with A in 3 and B in 7, A is set to 7 and B
    // then needs the old 3.
    const int cellA = InventorySlotOf(idA);
    SetSavedCell(idA, InventorySlotOf(idB));
    SetSavedCell(idB, cellA);
    RaiseChangedAndSave();
    return true;
}

void Weapons::RaiseChangedAndSave() {
    // Listeners run before the save, so whatever they change in the player data directly is saved
    // along with it.
    Changed().Raise();
    halvicorn::Save::SaveAll();
}

void Weapons::RemoveSavedCell(std::int32_t id) { Data().WeaponInventorySlots.Remove(IdText(id)); }

// The map leads from id to cell, so setting one weapon's cell leaves every other weapon's entry
// alone; a swap therefore has to write both.
void Weapons::SetSavedCell(std::int32_t id, int cell) { Data().WeaponInventorySlots.Set(IdText(id), cell); }

// Goes by the laid-out inventory, not the raw saved cells. Callers read a negative result as a
// full inventory.
int Weapons::FirstEmptyCell() {
    const std::vector<WeaponInstance> cells = InventorySlots(MaxInventorySlots);
    return InventorySlotLayout::FirstEmpty(std::span<const WeaponInstance>(cells),
                                           [](const WeaponInstance& weapon) { return weapon.Id; });
}

engine::Event<>& Weapons::Changed() {
    // Built on first use, so other static objects can subscribe during start-up whatever the
    // initialisation order; the other events work the same way.
    static engine::Event<> changed;
    return changed;
}

engine::Event<>& Weapons::Created() {
    static engine::Event<> created;
    return created;
}

engine::Event<WeaponGrade>& Weapons::Merged() {
    static engine::Event<WeaponGrade> merged;
    return merged;
}

engine::Event<>& Weapons::EquippedChanged() {
    static engine::Event<> equippedChanged;
    return equippedChanged;
}

// Drops the listeners only. The store needs no reset, as it fetches the player data anew each
// time.
void Weapons::ResetStatics() {
    Changed().Clear();
    Created().Clear();
    Merged().Clear();
    EquippedChanged().Clear();
}

ENGINE_REGISTER_STATICS(Game, &Weapons::ResetStatics);

}  // namespace quorbit
