/*
 * Drives an InventoryStore of weapons over the text list kept in the process's save data. Tests
 * put raw texts in with Own(), call the store, and read the list back with Texts(), so they see
 * both the decoded weapons and the exact stored order. Unreadable and null entries are not
 * returned as weapons, yet they keep their place in the list and count in its positions. Ids come
 * from a saved counter, and a list may still hold the same id twice.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/save/ProcessPlayerData.h"
#include "engine/core/Log.h"
#include "progression/InventoryStore.h"
#include "progression/ItemText.h"
#include "support/EngineTest.h"

namespace {

using namespace quorbit;

class InventoryStoreTest : public testing_support::EngineTest {
protected:
    static PlayerData& Data() { return ProcessPlayerData(); }
    static void Own(std::initializer_list<const char*> texts) {
        for (const char* text : texts) Data().OwnedWeapons.Add(std::string(text));
    }
    // Shows a null entry as "<null>", so that a stored null and an empty text stay distinguishable
    // in the comparisons.
    static std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (const halvicorn::SaveText& text : Data().OwnedWeapons) texts.push_back(text.value_or("<null>"));
        return texts;
    }

    // The accessors return references into the save data, so the store's edits appear in Texts()
    // and the entries from Own() are what the store reads. The last function tells the store which
    // field is a weapon's id.
    InventoryStore<WeaponInstance> store{[]() -> PlayerData::TextList& { return Data().OwnedWeapons; },
                                         []() -> PlayerData::Int& { return Data().WeaponNextId; }, EncodeWeapon,
                                         TryDecodeWeapon, [](const WeaponInstance& weapon) { return weapon.Id; }};
};

TEST_F(InventoryStoreTest, OwnedSkipsUnreadableEntriesButLeavesThemStored) {
    Own({"1|0|0", "junk", "2|4|5"});
    Data().OwnedWeapons.Add(halvicorn::SaveText());

    const std::vector<WeaponInstance> owned = store.Owned();

    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0].Id, 1);
    EXPECT_EQ(owned[1], (WeaponInstance{2, WeaponGrade::S, WeaponType::Laser}));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1|0|0", "junk", "2|4|5", "<null>"}));
    // The index is the position in the stored list, with "junk" counted: weapon 2 is at 2 here,
    // though it is at 1 in the result of Owned().
    EXPECT_EQ(store.IndexOf(2), 2);
}

TEST_F(InventoryStoreTest, IdsCountUpFromOneAndAreNeverReused) {
    for (std::int32_t expected = 1; expected <= 3; ++expected) {
        const std::int32_t id = store.NextId().value();
        EXPECT_EQ(id, expected);
        store.Add({id, WeaponGrade::D, WeaponType::Projectile});
    }
    store.Remove(2);

    // The next id comes from the counter and not from the list, so the gap left by weapon 2 is not
    // filled.
    EXPECT_EQ(store.NextId(), 4);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1|0|0", "3|0|0"}));
}

TEST_F(InventoryStoreTest, TheLargestIdIsRefusedWithAnErrorAndTheCounterStays) {
    engine::LogCapture log;
    // One below the maximum leaves a single id to give out. The first call returns the maximum and
    // the counter rests there; the two later calls return nothing and log one error apiece, hence
    // the count of 2.
    Data().WeaponNextId.SetValue(std::numeric_limits<std::int32_t>::max() - 1);

    EXPECT_EQ(store.NextId(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.NextId(), std::nullopt);
    EXPECT_EQ(store.NextId(), std::nullopt);

    EXPECT_EQ(Data().WeaponNextId.Value(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(log.Count("[InventoryStore] WeaponNextId is at the largest id; no item is created."), 2);
}

TEST_F(InventoryStoreTest, DuplicateIdsAreFoundFirstAndRemovedLast) {
    Own({"4|0|0", "7|0|0", "4|2|3", "junk"});

    EXPECT_EQ(store.TryFind(4), (WeaponInstance{4, WeaponGrade::D, WeaponType::Projectile}));
    EXPECT_EQ(store.IndexOf(4), 0);

    // Lookup takes the entry at 0, but removal searches from the end: the first call drops "4|2|3"
    // and the second drops "4|0|0".
    store.Remove(4);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"4|0|0", "7|0|0", "junk"}));
    store.Remove(4);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"7|0|0", "junk"}));
}

TEST_F(InventoryStoreTest, AMissingIdIsNoneEverywhereAndRemovesNothing) {
    Own({"4|0|0", "junk"});

    EXPECT_EQ(store.TryFind(5), std::nullopt);
    EXPECT_EQ(store.IndexOf(5), -1);
    store.Remove(5);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"4|0|0", "junk"}));
}

TEST_F(InventoryStoreTest, AListOfIdTextsNamesTheOwnedItemsInItsOrder) {
    Own({"4|0|0", "7|2|1", "4|2|3"});
    PlayerData::TextList& ids = Data().EquippedWeapons;
    // The result follows this list and not the owned order, so 7 comes before 4. " 4 " is read
    // despite its spaces, while "0" and "9" name no owned weapon and "x" is no number; these and
    // the null are left out.
    for (const char* id : {"7", "0", " 4 ", "x", "9"}) ids.Add(std::string(id));
    ids.Add(halvicorn::SaveText());

    const std::vector<WeaponInstance> listed = store.Listed(ids);

    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].Id, 7);
    EXPECT_EQ(listed[1], (WeaponInstance{4, WeaponGrade::D, WeaponType::Projectile}));  // a repeated id's first
    EXPECT_EQ(store.TryFindNamed(halvicorn::SaveText()), std::nullopt);
}

// The target index applies to the list after the entry is taken out. With four entries, three
// remain, so 99 is clamped to 3 and means the end, and -5 means the front. A move to the place the
// entry already has still returns true; false means that the id is not owned.
TEST_F(InventoryStoreTest, MovesTakeTheFirstEntryOfAnIdToAClampedIndex) {
    const struct {
        std::int32_t id;
        int index;
        bool moved;
        std::vector<std::string> texts;
    } cases[] = {
        {7, 0, true, {"7|0|0", "4|0|0", "junk", "4|2|3"}},
        {4, 99, true, {"junk", "7|0|0", "4|2|3", "4|0|0"}},  // the end of the three left
        {4, 3, true, {"junk", "7|0|0", "4|2|3", "4|0|0"}},
        {7, -5, true, {"7|0|0", "4|0|0", "junk", "4|2|3"}},
        {4, 0, true, {"4|0|0", "junk", "7|0|0", "4|2|3"}},
        {5, 0, false, {"4|0|0", "junk", "7|0|0", "4|2|3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " to " << c.index);
        // The list outlives a pass of the loop, so it is rebuilt to keep one case's move out of
        // the next.
        Data().OwnedWeapons.Clear();
        Own({"4|0|0", "junk", "7|0|0", "4|2|3"});
        EXPECT_EQ(store.MoveToIndex(c.id, c.index), c.moved);
        EXPECT_EQ(Texts(), c.texts);
    }
}

// The two texts trade places, 0 and 3 in the first case, and the entries between them stay put, so
// the order of the arguments makes no difference. Equal ids return false even when owned, as does
// a missing id on either side, and the list is then unchanged.
TEST_F(InventoryStoreTest, SwapsExchangeTheTextsOfTwoDifferentOwnedIds) {
    const struct {
        std::int32_t idA;
        std::int32_t idB;
        bool swapped;
        std::vector<std::string> texts;
    } cases[] = {
        {4, 9, true, {"9|2|1", "junk", "7|0|0", "4|0|0"}},  {9, 4, true, {"9|2|1", "junk", "7|0|0", "4|0|0"}},
        {7, 7, false, {"4|0|0", "junk", "7|0|0", "9|2|1"}}, {4, 5, false, {"4|0|0", "junk", "7|0|0", "9|2|1"}},
        {5, 4, false, {"4|0|0", "junk", "7|0|0", "9|2|1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.idA << " with " << c.idB);
        Data().OwnedWeapons.Clear();
        Own({"4|0|0", "junk", "7|0|0", "9|2|1"});
        EXPECT_EQ(store.Swap(c.idA, c.idB), c.swapped);
        EXPECT_EQ(Texts(), c.texts);
    }
}

}  // namespace
