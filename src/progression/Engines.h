#pragma once
// The player's engines: draws with engine coins or stars, merges, the 16-cell inventory and 3 equipment
// slots. The equipped list is compact (no placeholders): equipping a free slot appends, and the last engine
// can be taken off. Each equipped engine adds its gold and move-speed percentages. Every change raises
// Changed before its save; Upgraded and EquippedChanged follow the save. Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/EngineType.h"
#include "core/data/WeaponGrade.h"
#include "engine/core/Event.h"
#include "progression/EngineInstance.h"

namespace quorbit {

class Engines {
public:
    Engines() = delete;

    static constexpr int MaxInventorySlots = 16;
    static constexpr int MaxEquipped = 3;

    // "{id}|{grade}|{type}".
    static std::string Encode(const EngineInstance& engine);
    // Three integers or none. The grade is kept as stored; a type outside the types, or one the Engine table
    // has no row of at that grade, becomes Engine::DefaultTypeForGrade.
    static std::optional<EngineInstance> TryDecode(std::string_view text);

    // Decoded engines in stored order.
    static std::vector<EngineInstance> Owned();
    // The equipped ids that are owned, in slot order.
    static std::vector<EngineInstance> Equipped();
    static bool IsEquipped(std::int32_t id);
    // The saved inventory cell, or -1.
    static int InventorySlotOf(std::int32_t id);
    // Discovery key "{grade}:{type}".
    static std::string Key(WeaponGrade grade, EngineType type);
    static bool IsDiscovered(WeaponGrade grade, EngineType type);
    static bool HasOwnedAtLeast(WeaponGrade grade);
    // The inventory grid; a call of 16 cells or more repairs saved cells and deletes engines that cannot fit.
    static std::vector<EngineInstance> InventorySlots(int count);
    static bool HasInventorySpace();
    // Inventory space, or two unequipped engines of one grade below Engine::MaxGrade.
    static bool CanEventuallyUpgrade();

    // Sums, in percent, over the equipped engines.
    static float GoldMultiplierBonus();
    static float MoveSpeedBonus();
    // 1 + bonus / 100; 1 with nothing equipped.
    static float GoldMultiplier();
    static float MoveSpeedMultiplier();

    // The draw prices; each throws DrawConfigError for a broken configuration.
    static int StarDrawCost();
    static int EngineCoinDrawCost();

    // A grade-D engine of a random type among the table's grade-D rows, into the first empty cell. False
    // without space or ids.
    static bool GrantDrawn();
    // GrantDrawn after spending the price; false, and nothing spent, without inventory space or balance.
    static bool DrawWithEngineCoins();
    static bool DrawWithStars();

    // Two unequipped engines of one grade below Engine::MaxGrade become one of the next grade and a random
    // type in the cell resultSlot (clamped), then Upgraded.
    static bool Merge(std::int32_t idA, std::int32_t idB, int resultSlot);
    // Merge into FirstAvailableSlotNear.
    static bool Merge(std::int32_t idA, std::int32_t idB);
    // The first engine's saved cell, else the second's, else 0.
    static int FirstAvailableSlotNear(std::int32_t idA, std::int32_t idB);
    // Stores the cell (clamped, occupancy untested) of an owned, unequipped engine.
    static bool MoveToInventoryIndex(std::int32_t id, int index);
    // Exchanges the saved cells (-1 included) of two owned, unequipped engines.
    static bool SwapInventory(std::int32_t idA, std::int32_t idB);

    // Slot 0 to 2. Below the list's length the engine replaces that entry and the replaced one returns to
    // the inventory (into the cell the new one left, else the first cell a full-width layout, which places
    // it too, leaves empty); at or past it the engine is appended when fewer than 3 are equipped. An equipped engine moves instead (MoveEquippedToSlot). Raises
    // EquippedChanged after the save.
    static bool EquipAtSlot(std::int32_t id, int slotIndex);
    // Removes the entry and inserts it at slotIndex, shifting those in between; the index must be another
    // position of the list.
    static bool MoveEquippedToSlot(std::int32_t id, int slotIndex);
    // Into the first empty cell; any engine, the last included.
    static bool Unequip(std::int32_t id);

    // After every change of owned engines, cells or slots, before the save.
    static engine::Event<>& Changed();
    // After a merge's save.
    static engine::Event<>& Upgraded();
    // After EquipAtSlot's save.
    static engine::Event<>& EquippedChanged();

    static void ResetStatics();
};

}  // namespace quorbit
