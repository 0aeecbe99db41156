/*
 * Checks which grid cell LayOutInventory gives each unequipped item, and when it saves cells or
 * deletes items. Its result has one entry per cell, holding an item id or 0 for an empty cell. A
 * call at the FullWidth of its rules repairs the saved cells and may delete what does not fit; a
 * narrower call assigns no cells in the save. Items keep a valid saved cell first, and the others
 * fill the free cells in owned order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/save/ProcessPlayerData.h"
#include "engine/core/Log.h"
#include "progression/InventoryLayout.h"
#include "progression/ItemText.h"
#include "support/EngineTest.h"

namespace {

using namespace quorbit;

constexpr InventoryLayoutRules kDeleting{.FullWidth = 16, .RemoveOverflow = true, .Tag = "Weapons", .Noun = "weapon"};
// Used on the same weapon data as kDeleting, so the two differ only in their rules.
constexpr InventoryLayoutRules kKeeping{.FullWidth = 20, .RemoveOverflow = false, .Tag = "Medals", .Noun = "medal"};

// A grid over the weapon fields; ids stand for items, saved cells are given per id.
class InventoryLayoutTest : public testing_support::EngineTest {
protected:
    static PlayerData& Data() { return ProcessPlayerData(); }
    // A negative savedCell means that no cell is saved for the item.
    static void Own(std::int32_t id, std::int32_t savedCell = -1) {
        Data().OwnedWeapons.Add(EncodeWeapon({id, WeaponGrade::B, WeaponType::Spread}));
        if (savedCell >= 0) Data().WeaponInventorySlots.Set(std::to_string(id), savedCell);
    }
    static void OwnMany(int count) {
        for (std::int32_t id = 1; id <= count; ++id) Own(id);
    }
    static std::int32_t SavedCell(std::int32_t id) {
        std::int32_t cell = -1;
        Data().WeaponInventorySlots.TryGetValue(std::to_string(id), cell);
        return cell;
    }
    std::vector<std::int32_t> Layout(int count, const InventoryLayoutRules& rules = kDeleting) {
        std::vector<std::int32_t> ids;
        for (const WeaponInstance& cell :
             LayOutInventory(store, store.Owned(), Data().WeaponInventorySlots, &Data().EquippedWeapons, count, rules))
            ids.push_back(cell.Id);
        return ids;
    }

    // The store gets functions that fetch the lists on each use, so it holds no reference into the
    // player data.
    InventoryStore<WeaponInstance> store{[]() -> PlayerData::TextList& { return Data().OwnedWeapons; },
                                         []() -> PlayerData::Int& { return Data().WeaponNextId; }, EncodeWeapon,
                                         TryDecodeWeapon, [](const WeaponInstance& weapon) { return weapon.Id; }};
};

TEST_F(InventoryLayoutTest, TheEarlierOfTwoItemsKeepsAClaimedCellAndTheOtherIsRepaired) {
    Own(1);
    Own(2, 3);
    Own(3, 3);

    const std::vector<std::int32_t> cells = Layout(16);

    EXPECT_EQ(cells[3], 2);
    EXPECT_EQ(cells[0], 1);
    // Item 1 has no saved cell and takes cell 0; item 3 lost cell 3 to item 2 and takes the next
    // free one, cell 1.
    EXPECT_EQ(cells[1], 3);
    EXPECT_EQ(SavedCell(1), 0);
    EXPECT_EQ(SavedCell(2), 3);
    EXPECT_EQ(SavedCell(3), 1);
}

TEST_F(InventoryLayoutTest, ACellOutsideTheGridMovesToTheFirstFreeCell) {
    Own(1, 0);
    Own(2, 20);

    const std::vector<std::int32_t> cells = Layout(16);

    EXPECT_EQ(cells[1], 2);
    // Cell 20 lies beyond the 16 cells and cell 0 is taken, so cell 1 is next. The repair is saved
    // because 16 is the full width.
    EXPECT_EQ(SavedCell(2), 1);
}

TEST_F(InventoryLayoutTest, AFullWidthCallDeletesTheOverflowWithAWarning) {
    OwnMany(17);
    // Has to exist before the layout call to catch its warning.
    engine::LogCapture log;

    const std::vector<std::int32_t> cells = Layout(16);

    ASSERT_EQ(cells.size(), 16u);
    EXPECT_EQ(cells.back(), 16);
    EXPECT_EQ(Data().OwnedWeapons.Count(), 16u);
    EXPECT_FALSE(store.TryFind(17));
    EXPECT_EQ(SavedCell(17), -1);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"[Weapons] Removed overflow weapon id=17. Inventory capacity is 16."});
}

TEST_F(InventoryLayoutTest, ANarrowerCallOnlyComputesAView) {
    OwnMany(17);
    Own(18, 2);
    engine::LogCapture log;

    const std::vector<std::int32_t> cells = Layout(10);

    // Item 18 keeps its saved cell 2 and the others close in around it. Items 10 to 17 get no
    // cell, yet none is deleted.
    EXPECT_EQ(cells, (std::vector<std::int32_t>{1, 2, 18, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Data().OwnedWeapons.Count(), 18u);
    EXPECT_EQ(Data().WeaponInventorySlots.Count(), 1u);
    EXPECT_TRUE(log.Messages().empty());
    // A negative count gives an empty grid, not an error.
    EXPECT_TRUE(Layout(-1).empty());
}

TEST_F(InventoryLayoutTest, EquippedItemsTakeNoCellAndLoseTheirSavedCell) {
    Own(1, 0);
    Own(2, 1);
    Data().EquippedWeapons.Add(std::string("1"));

    const std::vector<std::int32_t> cells = Layout(10);

    EXPECT_EQ(cells[0], 0);
    // Item 2 stays in its saved cell 1 and does not move up into the freed cell 0.
    EXPECT_EQ(cells[1], 2);
    // The saved cell of an equipped item is dropped even by this call, which is narrower than the
    // full 16.
    EXPECT_EQ(SavedCell(1), -1);
}

TEST_F(InventoryLayoutTest, AKindThatKeepsItsOverflowStoresOnlyAtItsFullWidth) {
    OwnMany(21);

    const std::vector<std::int32_t> narrow = Layout(10, kKeeping);
    EXPECT_EQ(Data().WeaponInventorySlots.Count(), 0u);
    EXPECT_EQ(narrow.back(), 10);

    const std::vector<std::int32_t> full = Layout(20, kKeeping);
    EXPECT_EQ(full.back(), 20);
    EXPECT_EQ(Data().OwnedWeapons.Count(), 21u);
    // Twenty of the 21 items have a cell. Item 21 stays owned without one, as these rules delete
    // nothing.
    EXPECT_EQ(Data().WeaponInventorySlots.Count(), 20u);
    EXPECT_EQ(SavedCell(20), 19);
    EXPECT_EQ(SavedCell(21), -1);
}

}  // namespace
