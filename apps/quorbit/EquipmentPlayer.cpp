/*
 * Picks the next gesture for the equipment screens and, once it has run, books what it changed.
 * Next() answers from the screen on top through OnScreen(), or from the HUD icons when none is up,
 * and each gesture passes through Give(), which snapshots the shelf's items into pending_.
 * Settle() compares that snapshot with the items as they are by then, adds the difference to
 * counts_, and updates visiting_, visitOver_ and leftAt_, which steer the following Next().
 * Settle() therefore belongs between two gestures: another Give() overwrites a pending_ that was
 * not settled.
 */
#include "EquipmentPlayer.h"

#include <algorithm>
#include <utility>

#include "core/ui/UIManager.h"
#include "engine/ui/RectTransform.h"
#include "ui/drag/DragMergeRegistry.h"

namespace quorbit {
namespace {

// A cell or slot the screen shows, and what it holds.
struct Spot {
    const engine::GameObject* object;
    DragMergeTarget target;
};

struct Screen {
    std::size_t shelf;
    const engine::GameObject* root;
};

// The equipment screen at the top of the panels, while it is shown and not closing.
std::optional<Screen> ScreenOnTop(const UIManager& ui) {
    const halvicorn::UI_Panel* panel = ui.GetLatestPanel();
    if (!panel || panel->IsClosing() || !panel->GetGameObject().ActiveInHierarchy()) return std::nullopt;
    const auto& shelves = EquipmentShelves();
    for (std::size_t shelf = 0; shelf < shelves.size(); ++shelf)
        if (shelves[shelf].isScreen(*panel)) return Screen{shelf, &panel->GetGameObject()};
    return std::nullopt;
}

// The reachable drop targets under the screen, each once (not again for its parts).
std::vector<Spot> Spots(const engine::GameObject& screen) {
    std::vector<Spot> spots;
    screen.ForEachComponentInChildren<engine::RectTransform>([&spots](engine::RectTransform& rect) {
        const engine::GameObject& object = rect.GetGameObject();
        const std::optional<DragMergeTarget> target = DragMergeRegistry::Find(&object);
        if (!target || !IsReachable(object)) return;
        // A child whose parent resolves to the same target is a part of that cell or slot. Keeping
        // only the topmost object makes a drag aim at the centre of the whole cell.
        if (object.Parent() && DragMergeRegistry::Find(object.Parent()) == target) return;
        spots.push_back({&object, *target});
    });
    return spots;
}

// The result points into spots and lasts only as long as that vector; null means the item has no
// cell among the reachable ones. A target without a cell index is passed over even when it holds
// the id.
const Spot* CellOf(const std::vector<Spot>& spots, std::int32_t id) {
    const auto found = std::find_if(spots.begin(), spots.end(), [id](const Spot& spot) {
        return spot.target.CellIndex >= 0 && spot.target.ItemId == id;
    });
    return found == spots.end() ? nullptr : &*found;
}

// Two unequipped items of the lowest grade that still merges, in stored order.
std::optional<std::pair<ShelfItem, ShelfItem>> MergePair(const std::vector<ShelfItem>& items, WeaponGrade top) {
    std::optional<std::pair<ShelfItem, ShelfItem>> pair;
    for (auto first = items.begin(); first != items.end(); ++first) {
        // A later item replaces the pair only when its grade is strictly lower and it has a
        // partner. With unequipped grades 2, 1, 2, 1 and a top of 3, the first item pairs with the
        // third, then the second and fourth take their place.
        if (first->equipped || first->grade >= top || (pair && pair->first.grade <= first->grade)) continue;
        const auto second = std::find_if(first + 1, items.end(), [&first](const ShelfItem& item) {
            return !item.equipped && item.grade == first->grade;
        });
        if (second != items.end()) pair = {*first, *second};
    }
    return pair;
}

// The unequipped item of the highest grade, the first of them.
std::optional<ShelfItem> BestUnequipped(const std::vector<ShelfItem>& items) {
    std::optional<ShelfItem> best;
    for (const ShelfItem& item : items)
        if (!item.equipped && (!best || item.grade > best->grade)) best = item;
    return best;
}

// A slot is empty or holds a lower grade than the item.
bool BeatsASlot(const ShelfItem& item, const std::vector<ShelfItem>& items, int slots) {
    // With no slots and nothing equipped, as for medals, both tests fail, so equipping never makes
    // such a shelf worth a visit.
    const auto equipped = std::count_if(items.begin(), items.end(), [](const ShelfItem& held) { return held.equipped; });
    return equipped < slots || std::any_of(items.begin(), items.end(), [&item](const ShelfItem& held) {
               return held.equipped && held.grade < item.grade;
           });
}

// The shown slot the item beats: the first empty one, else the one holding the lowest grade below it.
const Spot* SlotBeatenBy(const ShelfItem& item, const std::vector<Spot>& spots, const std::vector<ShelfItem>& items) {
    const Spot* beaten = nullptr;
    std::optional<WeaponGrade> beatenGrade;
    for (const Spot& spot : spots) {
        if (spot.target.SlotIndex < 0) continue;
        // An empty slot wins at once, even after a slot with a lower grade was found.
        if (spot.target.ItemId < 0) return &spot;
        const ShelfItem* held = FindItem(items, spot.target.ItemId);
        // The strict comparison keeps the first of equals: for an item of grade 2 and slots
        // holding 3, 1, 1, the second slot is chosen. A held id that items lacks is skipped, as
        // its grade is not known.
        if (held && held->grade < item.grade && (!beatenGrade || held->grade < *beatenGrade)) {
            beaten = &spot;
            beatenGrade = held->grade;
        }
    }
    return beaten;
}

Gesture Drag(const engine::GameObject& from, const engine::GameObject& to) {
    return {ScreenCentre(from), ScreenCentre(to)};
}

}  // namespace

std::optional<Gesture> EquipmentPlayer::Next(const UIManager& ui, const engine::GameObject& hud) {
    if (const std::optional<Screen> screen = ScreenOnTop(ui)) {
        // An empty visiting_ also differs from the shelf, so a fresh visit and a switch from one
        // screen to another both clear visitOver_.
        if (visiting_ != screen->shelf) {
            visiting_ = screen->shelf;
            visitOver_ = false;
        }
        return OnScreen(screen->shelf, *screen->root);
    }
    if (visiting_) {
        // Closed by something else: left as it is now.
        leftAt_[*visiting_] = LookAt(EquipmentShelves()[*visiting_]);
        visiting_.reset();
    }
    for (std::size_t shelf = 0; shelf < EquipmentShelves().size(); ++shelf)
        if (const engine::GameObject* icon = IconWorthAVisit(shelf, hud))
            return Give(shelf, Move::Icon, {ScreenCentre(*icon)});
    return std::nullopt;
}

void EquipmentPlayer::Settle(const UIManager& ui) {
    if (!pending_) return;
    // Taken out first, so a second call without a new gesture counts nothing.
    const Pending pending = std::move(*pending_);
    pending_.reset();
    const EquipmentShelf& shelf = EquipmentShelves()[pending.shelf];
    const std::vector<ShelfItem> after = shelf.items();
    counts_[pending.shelf] += Changes(pending.before, after);
    switch (pending.move) {
        case Move::Icon: {
            const std::optional<Screen> screen = ScreenOnTop(ui);
            // The tap did not bring up its screen: storing the look keeps IconWorthAVisit() from
            // picking this icon again until the shelf changes.
            if (!screen || screen->shelf != pending.shelf) leftAt_[pending.shelf] = LookAt(shelf);
            break;
        }
        case Move::Close:
            leftAt_[pending.shelf] = LookAt(shelf);
            visiting_.reset();
            break;
        case Move::Draw:
        case Move::Merge:
        case Move::Equip:
            // Nothing changed, so the same choice could come up again without end; visitOver_
            // sends OnScreen() straight to the close button.
            if (after == pending.before) visitOver_ = true;
            break;
    }
}

EquipmentPlayer::Look EquipmentPlayer::LookAt(const EquipmentShelf& shelf) {
    Look look{shelf.items(), {}};
    for (const DrawButton& draw : shelf.draws) look.affordable.push_back(draw.affordable());
    return look;
}

const engine::GameObject* EquipmentPlayer::IconWorthAVisit(std::size_t shelf, const engine::GameObject& hud) const {
    const EquipmentShelf& equipment = EquipmentShelves()[shelf];
    const engine::GameObject* icon = Tappable(&hud, equipment.icon);
    if (!icon || !ShowsUnlocked(*icon)) return nullptr;
    const Look look = LookAt(equipment);
    // A shelf not left before has an empty optional here, which equals no look, so it passes.
    if (leftAt_[shelf] == look) return nullptr;
    const std::optional<ShelfItem> best = BestUnequipped(look.items);
    const bool badgeLit =
        std::find(look.affordable.begin(), look.affordable.end(), true) != look.affordable.end() ||
        MergePair(look.items, equipment.topGrade()) || (best && BeatsASlot(*best, look.items, equipment.slots));
    return badgeLit ? icon : nullptr;
}

std::optional<Gesture> EquipmentPlayer::OnScreen(std::size_t shelf, const engine::GameObject& screen) {
    // A screen still opening takes no input.
    const engine::GameObject* close = Tappable(&screen, "btnClose");
    // Next() returns this empty result as it is and does not turn to the HUD icons while an
    // equipment screen is on top.
    if (!close) return std::nullopt;
    const EquipmentShelf& equipment = EquipmentShelves()[shelf];
    if (!visitOver_) {
        for (const DrawButton& draw : equipment.draws)
            if (const engine::GameObject* button = draw.affordable() ? Tappable(&screen, draw.name) : nullptr)
                return Give(shelf, Move::Draw, {ScreenCentre(*button)});
        const std::vector<ShelfItem> items = equipment.items();
        const std::vector<Spot> spots = Spots(screen);
        if (const auto pair = MergePair(items, equipment.topGrade())) {
            const Spot* from = CellOf(spots, pair->first.id);
            const Spot* onto = CellOf(spots, pair->second.id);
            // When either cell is out of reach the pair is not dragged, and the turn falls to
            // equipping, then to closing.
            if (from && onto) return Give(shelf, Move::Merge, Drag(*from->object, *onto->object));
        }
        if (const std::optional<ShelfItem> best = BestUnequipped(items)) {
            const Spot* from = CellOf(spots, best->id);
            const Spot* slot = SlotBeatenBy(*best, spots, items);
            if (from && slot) return Give(shelf, Move::Equip, Drag(*from->object, *slot->object));
        }
    }
    return Give(shelf, Move::Close, {ScreenCentre(*close)});
}

Gesture EquipmentPlayer::Give(std::size_t shelf, Move move, Gesture gesture) {
    // The items must be read before the gesture is carried out, or Settle() would find no
    // difference and end the visit.
    pending_ = Pending{shelf, move, EquipmentShelves()[shelf].items()};
    return gesture;
}

}  // namespace quorbit
