#pragma once
// A player's visits to the weapon, engine and medal screens. A screen is opened with a tap on its HUD icon
// when the icon is shown unlocked and its badge would light: a draw is affordable with room left, two
// unequipped items of a grade below the top can merge, or an unequipped item beats a slot (empty, or holding a
// lower grade). The badges have no providers yet, so this stands for what they will show. On the screen, once
// it takes input, each turn is the first of: a tap on an affordable draw button, a drag of one of two of the
// lowest grade onto the other's cell, a drag of the best unequipped item onto the slot it beats, a tap on
// "btnClose". A gesture that changed nothing ends the visit, and a screen is not opened again until what the
// player reads of it has changed since it was left. Main thread only.

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "EquipmentShelves.h"
#include "PlayerReach.h"

namespace quorbit {

class UIManager;

class EquipmentPlayer {
public:
    // The next gesture on an equipment screen at the top of the panels, else the tap on the HUD icon of a
    // screen worth a visit; none else.
    std::optional<Gesture> Next(const UIManager& ui, const engine::GameObject& hud);
    // Counts what the last gesture given changed, once its release has run.
    void Settle(const UIManager& ui);

    // What the player's gestures did, per shelf in EquipmentShelves' order.
    const std::array<EquipmentCounts, 3>& Counts() const { return counts_; }

private:
    enum class Move { Icon, Draw, Merge, Equip, Close };
    struct Pending {
        std::size_t shelf = 0;
        Move move = Move::Close;
        std::vector<ShelfItem> before;
    };
    // What the player reads of a shelf when deciding on a visit.
    struct Look {
        std::vector<ShelfItem> items;
        std::vector<bool> affordable;

        bool operator==(const Look&) const = default;
    };

    static Look LookAt(const EquipmentShelf& shelf);
    // The shelf's HUD icon, when it shows unlocked and its badge would light for a shelf changed since left.
    const engine::GameObject* IconWorthAVisit(std::size_t shelf, const engine::GameObject& hud) const;
    std::optional<Gesture> OnScreen(std::size_t shelf, const engine::GameObject& screen);
    Gesture Give(std::size_t shelf, Move move, Gesture gesture);

    std::array<EquipmentCounts, 3> counts_;
    std::array<std::optional<Look>, 3> leftAt_;
    std::optional<std::size_t> visiting_;
    bool visitOver_ = false;
    std::optional<Pending> pending_;
};

}  // namespace quorbit
