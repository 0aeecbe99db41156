// The equipment slots of Weapons. The list position is the slot; "0", blank and missing entries are
// empty slots. The changes keep: at least one weapon equipped, slot 0 filled while a companion slot
// is, no empty entries at the end beyond the first, and no saved cell for an equipped weapon.

#include <algorithm>
#include <string>

#include "core/numbers/NumberText.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Log.h"
#include "progression/InventorySlotLayout.h"
#include "progression/InventoryStore.h"
#include "progression/Weapons.h"

namespace quorbit {
namespace {

// Written where a slot is empty; EquippedIdAt turns it into an empty text, so the code below tests
// for emptiness with empty().
constexpr const char* kEmptySlot = "0";

PlayerData::TextList& Slots() { return ProcessPlayerData().EquippedWeapons; }

bool InSlotRange(int slot) { return slot >= 0 && slot < Weapons::MaxEquipped; }

// Pads the list with empty slots up to the slot, then writes the id there (a blank id empties it).
void SetEquippedSlot(int slot, std::string_view id) {
    if (!InSlotRange(slot)) return;
    // Slot 2 in a one-entry list adds two "0" entries, and the third entry is then overwritten.
    PlayerData::TextList& slots = Slots();
    while (slots.Count() < static_cast<std::size_t>(slot) + 1) slots.Add(std::string(kEmptySlot));
    // MoveEquippedToSlot can pass the empty text that EquippedIdAt gives for an empty slot, so a
    // blank id must become "0" here.
    slots.Set(static_cast<std::size_t>(slot), std::string(NumberText::Trim(id).empty() ? kEmptySlot : id));
}

// Positions past the end of the list count as empty, so the list "7" yields slot 1.
int FirstEmptyEquippedSlot() {
    for (int slot = 0; slot < Weapons::MaxEquipped; ++slot) {
        if (Weapons::EquippedIdAt(slot).empty()) return slot;
    }
    return -1;
}

int FirstOccupiedCompanionSlot() {
    for (int slot = 1; slot < Weapons::MaxEquipped; ++slot) {
        if (!Weapons::EquippedIdAt(slot).empty()) return slot;
    }
    return -1;
}

// Trims from the end and stops at an occupied slot, because a gap inside the list carries meaning:
// "7", "0", "9" stays as it is, while "7", "0", "0" becomes "7".
void TrimEmptyEquippedSlots() {
    PlayerData::TextList& slots = Slots();
    while (slots.Count() > 1 && Weapons::EquippedIdAt(static_cast<int>(slots.Count()) - 1).empty()) {
        slots.RemoveAt(slots.Count() - 1);
    }
}

int PositionOf(std::string_view id) {
    const std::optional<std::size_t> position = Slots().IndexOf(std::string(id));
    return position ? static_cast<int>(*position) : -1;
}

}  // namespace

// Compares id texts without asking whether the weapon is owned, whereas EquippedCount counts owned
// weapons.
bool Weapons::IsEquipped(std::int32_t id) { return Slots().Contains(std::to_string(id)); }

std::string Weapons::EquippedIdAt(int slot) {
    const PlayerData::TextList& slots = Slots();
    if (slot < 0 || static_cast<std::size_t>(slot) >= slots.Count()) return {};
    const halvicorn::SaveText& entry = slots[static_cast<std::size_t>(slot)];
    if (!entry || NumberText::Trim(*entry).empty() || *entry == kEmptySlot) return {};
    return *entry;
}

std::vector<WeaponInstance> Weapons::Equipped() { return Store().Listed(Slots()); }

std::array<WeaponInstance, Weapons::MaxEquipped> Weapons::EquippedSlots() {
    std::array<WeaponInstance, MaxEquipped> slots{};
    const PlayerData::TextList& entries = Slots();
    // A list shorter than three leaves the remaining slots as empty records.
    for (std::size_t slot = 0; slot < slots.size() && slot < entries.Count(); ++slot) {
        if (std::optional<WeaponInstance> weapon = Store().TryFindNamed(entries[slot])) slots[slot] = *weapon;
    }
    return slots;
}

std::optional<WeaponInstance> Weapons::TryFirstEquipped() {
    // Asked every frame of play: the first slot that names an owned weapon, without building the list.
    for (const halvicorn::SaveText& entry : Slots()) {
        if (std::optional<WeaponInstance> weapon = Store().TryFindNamed(entry)) return weapon;
    }
    return std::nullopt;
}

int Weapons::EquippedCount() { return static_cast<int>(Equipped().size()); }

int Weapons::EquippedCountAtLeast(WeaponGrade grade) {
    return static_cast<int>(std::ranges::count_if(Equipped(), [grade](const WeaponInstance& weapon) {
        return static_cast<int>(weapon.Grade) >= static_cast<int>(grade);
    }));
}

bool Weapons::Equip(std::int32_t id) {
    if (IsEquipped(id) || EquippedCount() >= MaxEquipped || !TryGetOwned(id)) return false;
    const int slot = FirstEmptyEquippedSlot();
    // An entry naming a weapon that is not owned fills a slot without raising EquippedCount, so
    // the count can pass the check above with no slot empty.
    if (slot < 0) return false;
    SetEquippedSlot(slot, std::to_string(id));
    RemoveSavedCell(id);
    RaiseChangedAndSave();
    EquippedChanged().Raise();
    return true;
}

bool Weapons::EquipAtSlot(std::int32_t id, int slot) {
    if (!InSlotRange(slot) || !TryGetOwned(id)) return false;
    // Read before RemoveSavedCell erases it, since the displaced weapon takes over this cell.
    const int savedCell = InventorySlotOf(id);
    const std::string idText = std::to_string(id);
    // A weapon that is already equipped changes places instead of being written a second time; the
    // move does its own save, and EquippedChanged stays silent.
    if (IsEquipped(id)) return MoveEquippedToSlot(idText, slot);
    const std::string occupant = EquippedIdAt(slot);
    if (occupant == idText) return false;
    SetEquippedSlot(slot, idText);
    RemoveSavedCell(id);
    const std::optional<std::int32_t> occupantId = NumberText::ParseInt32(occupant);
    if (occupantId && *occupantId > 0) {
        // If weapon 5 from cell 3 replaces weapon 7, weapon 7 gets cell 3. The clamp keeps a saved
        // cell beyond the grid inside it.
        if (savedCell >= 0) {
            SetSavedCell(*occupantId, InventorySlotLayout::Clamp(savedCell, MaxInventorySlots));
        } else if (const int cell = FirstEmptyCell(); cell >= 0) {
            SetSavedCell(*occupantId, cell);
        } else {
            engine::Log::Warning("[Weapons] Replaced equipped weapon id=" + std::to_string(*occupantId) +
                                 ", but no inventory slot was available.");
        }
    }
    RaiseChangedAndSave();
    EquippedChanged().Raise();
    return true;
}

bool Weapons::MoveEquippedToSlot(std::string_view id, int slot) {
    const int position = PositionOf(id);
    if (position < 0 || !InSlotRange(slot) || slot == position) return false;
    const std::string previous = EquippedIdAt(slot);
    // Tested before either write, because the exchange would leave slot 0 empty behind the moved
    // weapon.
    if (position == 0 && previous.empty()) return false;
    SetEquippedSlot(slot, id);
    // Moving 9 to slot 1 in "7", "0", "9" gives "7", "9", "0", and the trim then leaves "7", "9".
    SetEquippedSlot(position, previous);
    TrimEmptyEquippedSlots();
    RaiseChangedAndSave();
    return true;
}

bool Weapons::Unequip(std::int32_t id) {
    if (EquippedCount() <= 1 || !TryGetOwned(id)) return false;
    // Found before the equipment is touched, so a full inventory refuses the change with nothing
    // altered.
    const int cell = FirstEmptyCell();
    if (cell < 0) return false;
    int position = PositionOf(std::to_string(id));
    if (position < 0) return false;
    if (position == 0) {
        const int companion = FirstOccupiedCompanionSlot();
        if (companion < 0) return false;
        SetEquippedSlot(0, EquippedIdAt(companion));
        // The companion is now in two slots, so its old one is cleared below. Unequipping 7 from
        // "7", "0", "9" writes 9 to slot 0, empties slot 2 and trims the list to "9".
        position = companion;
    }
    SetEquippedSlot(position, kEmptySlot);
    TrimEmptyEquippedSlots();
    SetSavedCell(id, cell);
    RaiseChangedAndSave();
    EquippedChanged().Raise();
    return true;
}

bool Weapons::Promote(std::int32_t id) {
    const int position = PositionOf(std::to_string(id));
    // Covers both a weapon that is not equipped (-1) and one already in slot 0.
    if (position <= 0) return false;
    const std::string first = EquippedIdAt(0);
    SetEquippedSlot(0, std::to_string(id));
    // Both weapons stay equipped, so no saved cell changes.
    SetEquippedSlot(position, first);
    RaiseChangedAndSave();
    return true;
}

}  // namespace quorbit
