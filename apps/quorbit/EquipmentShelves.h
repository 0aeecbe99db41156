#pragma once
// What a player reads of the weapons, engines and medals: the items each screen shows, the HUD icon that
// opens it, its draw buttons and whether their price is in hand with room left. Main thread only.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/data/WeaponGrade.h"
#include "engine/core/Event.h"
#include "framework/ui/UI_Panel.h"

namespace quorbit {

struct ShelfItem {
    std::int32_t id = 0;
    WeaponGrade grade = WeaponGrade::D;
    bool equipped = false;

    bool operator==(const ShelfItem&) const = default;
};

// The item of that id; none when there is none.
const ShelfItem* FindItem(const std::vector<ShelfItem>& items, std::int32_t id);

// Draws, merges and equips, as a player counts them.
struct EquipmentCounts {
    int drawn = 0;
    int merged = 0;
    int equipped = 0;

    EquipmentCounts& operator+=(const EquipmentCounts& other);
    bool operator==(const EquipmentCounts&) const = default;
};

// What turned the first items into the second: an item that came with two gone is a merge, any other that
// came a draw, and an item newly in a slot an equip.
EquipmentCounts Changes(const std::vector<ShelfItem>& before, const std::vector<ShelfItem>& after);

struct DrawButton {
    std::string_view name;
    // The price is in hand and the inventory has room.
    bool (*affordable)();
};

struct EquipmentShelf {
    // "weapons", as the summary names them.
    std::string_view noun;
    std::string_view icon;
    bool (*isScreen)(const halvicorn::UI_Panel& panel);
    // Owned items in stored order.
    std::vector<ShelfItem> (*items)();
    // Raised on every change of the items.
    engine::Event<>& (*changed)();
    // Two of this grade no longer merge.
    WeaponGrade (*topGrade)();
    // Equipment slots on the screen; none for medals.
    int slots;
    // In the order a player taps them; a name the screen lacks is skipped.
    std::vector<DrawButton> draws;
};

const std::array<EquipmentShelf, 3>& EquipmentShelves();

}  // namespace quorbit
