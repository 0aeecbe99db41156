#pragma once
// The player's weapons: the starter weapon, draws, grants, merges, the 16-cell inventory and the three
// equipment slots (slot 0 the player's own weapon, slots 1 and 2 the companions'). Everything lives in
// the weapon fields of the player document. Every change raises Changed, then saves every document,
// then raises its own event; a change that returns false has changed nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "engine/core/Event.h"
#include "progression/WeaponInstance.h"

namespace quorbit {

template <typename T>
class InventoryStore;

class Weapons {
public:
    Weapons() = delete;

    static constexpr int MaxInventorySlots = 16;
    static constexpr int MaxEquipped = 3;

    // The owned weapons in stored order, after rewriting legacy D and C records as Projectiles.
    static std::vector<WeaponInstance> Owned();
    // None for an id of 0 or less or one not owned; rewrites legacy records first, like Owned.
    static std::optional<WeaponInstance> TryGetOwned(std::int32_t id);
    static bool IsEquipped(std::int32_t id);
    // The saved inventory cell, or -1.
    static int InventorySlotOf(std::int32_t id);
    // The id text in that equipment slot; empty for an empty slot ("0", blank) or one past the list.
    static std::string EquippedIdAt(int slot);
    // The equipped, owned weapons in slot order, without gaps.
    static std::vector<WeaponInstance> Equipped();
    // The three slots by position; an empty record where a slot holds no owned weapon.
    static std::array<WeaponInstance, MaxEquipped> EquippedSlots();
    static std::optional<WeaponInstance> TryFirstEquipped();
    static int EquippedCount();
    // Equipped weapons of that grade or a higher one.
    static int EquippedCountAtLeast(WeaponGrade grade);
    // `count` cells of the inventory grid; a 16-cell call repairs the saved cells and deletes the
    // weapons that do not fit, with a warning.
    static std::vector<WeaponInstance> InventorySlots(int count);
    static bool HasInventorySpace();
    // Space is left, or two unequipped weapons of one grade below the largest could merge.
    static bool CanEventuallyCreateOrMerge();

    // Discovery key "{grade}:{type}" by number.
    static std::string Key(WeaponGrade grade, WeaponType type);
    static bool IsDiscovered(WeaponGrade grade, WeaponType type);
    // Some grade from the given one up is discovered (D and C only as Projectile).
    static bool HasDiscoveredAtLeast(WeaponGrade minimumGrade);
    static bool HasOwnedAtLeast(WeaponGrade grade);

    // For a new player only (no entry at all, even an unreadable one): a D Projectile in slot 0. Raises
    // Changed and does not save; the caller does.
    static void GrantStarter();
    // A drawn weapon, always a D Projectile, in the first free cell; raises Created after the save.
    static bool GrantDrawn();
    // Stars per draw, from the draw configuration; throws DrawConfigError when it is missing or not positive.
    static int DrawCost();
    // Spends DrawCost stars, then GrantDrawn. Fails, spending nothing, without inventory space or ids left.
    static bool Draw();
    // A weapon of that grade (and a type the grade allows) in the first free cell; no Created.
    static bool Grant(WeaponGrade grade);
    static bool Grant(WeaponGrade grade, WeaponType type);

    // Two owned, unequipped weapons of one grade below the largest become one of the next grade, in
    // resultSlot (clamped to the grid); raises Merged with the new grade after the save.
    static bool Merge(std::int32_t idA, std::int32_t idB, int resultSlot);
    // Merge into FirstAvailableSlotNear.
    static bool Merge(std::int32_t idA, std::int32_t idB);
    // A's saved cell, else B's, else 0.
    static int FirstAvailableSlotNear(std::int32_t idA, std::int32_t idB);

    // Saves the cell of an unequipped weapon (clamped to the grid); the layout settles collisions.
    static bool MoveToInventoryIndex(std::int32_t id, int index);
    // Exchanges the saved cells of two unequipped weapons, -1 (no cell) included.
    static bool SwapInventory(std::int32_t idA, std::int32_t idB);

    // Into the first empty slot while fewer than three are equipped; raises EquippedChanged.
    static bool Equip(std::int32_t id);
    // Puts the weapon into slot 0–2: an equipped one moves there (MoveEquippedToSlot); a weapon it
    // displaces goes back to the inventory, into this weapon's cell when it had one. Raises
    // EquippedChanged when a weapon enters the slots.
    static bool EquipAtSlot(std::int32_t id, int slot);
    // Exchanges an equipped weapon with the target slot's entry; the weapon in slot 0 never moves into
    // an empty slot. Raises Changed only.
    static bool MoveEquippedToSlot(std::string_view id, int slot);
    // Back to the inventory's first free cell; the last equipped weapon stays, and a companion moves
    // up when slot 0 is emptied. Raises EquippedChanged.
    static bool Unequip(std::int32_t id);
    // Exchanges an equipped companion with slot 0. Raises Changed only.
    static bool Promote(std::int32_t id);

    // Developer tools call it after changing the equipment at run time; the weapons need nothing then.
    static void NotifyRuntimeEquipmentChanged() {}

    static engine::Event<>& Changed();
    // A draw made a weapon.
    static engine::Event<>& Created();
    static engine::Event<WeaponGrade>& Merged();
    // A weapon entered or left the equipment slots.
    static engine::Event<>& EquippedChanged();

    static void ResetStatics();

private:
    static const InventoryStore<WeaponInstance>& Store();
    static void RaiseChangedAndSave();
    static void RemoveSavedCell(std::int32_t id);
    static void SetSavedCell(std::int32_t id, int cell);
    static int FirstEmptyCell();
};

}  // namespace quorbit
