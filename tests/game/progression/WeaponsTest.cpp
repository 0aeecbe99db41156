/*
 * Exercises the player's weapon collection: granting, drawing, merging, equipping, discovery and
 * inventory cells. Tests write the saved player data directly through Own and SetSlots, call
 * Weapons, then compare the stored texts and journal_, which shows the order of events and saves.
 * An owned weapon is stored as "id|grade|type", the equipped ones as a list of ids whose position
 * is the slot, and inventory cells by weapon id. Where an operation must be refused, the tests
 * look for unchanged data, an unchanged journal or both.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/currency/Stars.h"
#include "core/data/rows/WeaponRow.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Log.h"
#include "game/progression/EquipmentItemsTest.h"
#include "progression/DrawConfigError.h"
#include "progression/ItemText.h"
#include "progression/NewEquipmentAcquisition.h"
#include "progression/Weapons.h"

namespace {

using namespace quorbit;
using G = WeaponGrade;
using T = WeaponType;
using Texts = std::vector<std::string>;

// Every weapon event and every save, in the order they happen, in journal_.
class WeaponsTest : public testing_support::EquipmentItemsTest {
protected:
    // Each event has its own journal text, so a test can tell an operation that raises Changed
    // alone from one that also raises Created or EquippedChanged. Merged has its own handler
    // because it passes a grade, which becomes part of the text, as in "Merged B".
    void SetUp() override {
        EquipmentItemsTest::SetUp();
        Record(Weapons::Changed(), "Changed");
        Record(Weapons::Created(), "Created");
        Weapons::Merged().Add([this](G grade) { journal_.push_back("Merged " + EnumName(grade)); });
        Record(Weapons::EquippedChanged(), "EquippedChanged");
    }
    // B weapons come only as Spread.
    void LoadTable() {
        // With a single B row the random type at B is fixed, so a grant or merge that ends at B
        // can be compared with an exact stored text.
        SetTable<WeaponRow>("Weapon",
                            "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,"
                            "MinimumInterval,ExpectedHits\nFan,weapon_fan,B,Spread,100,2,4,7,1.5,0.1,0\n");
    }

    static PlayerData& Data() { return ProcessPlayerData(); }
    // An owned, discovered weapon with its saved cell (-1 for none).
    static void Own(std::int32_t id, G grade = G::D, T type = T::Projectile, std::int32_t cell = -1) {
        // This writes to the save data without going through Weapons, so the setup leaves no
        // entries in the journal.
        Data().OwnedWeapons.Add(EncodeWeapon({id, grade, type}));
        Data().DiscoveredWeapons.Set(Weapons::Key(grade, type), 1);
        if (cell >= 0) Data().WeaponInventorySlots.Set(std::to_string(id), cell);
        // The counter holds the last id used and is raised but not lowered: after Own(4) the next
        // created weapon gets id 5. Left behind, it could give a new weapon an id that is already
        // owned.
        if (Data().WeaponNextId.Value() < id) Data().WeaponNextId.SetValue(id);
    }
    // Replaces the whole list. The position is the slot, and "0" marks an empty slot ahead of a
    // filled one.
    static void SetSlots(const Texts& slots) {
        Data().EquippedWeapons.Clear();
        for (const std::string& slot : slots) Data().EquippedWeapons.Add(slot);
    }
    static Texts Slots() { return TextsOf(Data().EquippedWeapons); }
    static Texts Stored() { return TextsOf(Data().OwnedWeapons); }
    static Texts TextsOf(const PlayerData::TextList& list) {
        Texts texts;
        // A saved text can be null; "<null>" keeps its position visible in the comparison.
        for (const halvicorn::SaveText& text : list) texts.push_back(text.value_or("<null>"));
        return texts;
    }
    // Gives the saved cell, or -1 when there is none. This can differ from the weapon's place in
    // the grid until InventorySlots has been called.
    static std::int32_t Cell(std::int32_t id) { return Weapons::InventorySlotOf(id); }
    // Three equipped weapons 1, 2, 3 and unequipped 4 in cell 5.
    static void OwnTrio() {
        for (std::int32_t id = 1; id <= 3; ++id) Own(id);
        Own(4, G::D, T::Projectile, 5);
        SetSlots({"1", "2", "3"});
    }
    // The weapons are unequipped and take cells 0 to count - 1, so a count of 16 leaves no cell
    // free.
    static void FillInventory(std::int32_t firstId, int count) {
        for (int i = 0; i < count; ++i) Own(firstId + i, G::D, T::Projectile, i);
    }
};

TEST_F(WeaponsTest, ANewPlayerGetsOneEquippedStarterOnce) {
    Weapons::GrantStarter();
    // The second call finds an owned weapon and changes nothing.
    Weapons::GrantStarter();

    EXPECT_EQ(Stored(), Texts{"1|0|0"});
    EXPECT_EQ(Slots(), Texts{"1"});
    EXPECT_TRUE(Weapons::IsDiscovered(G::D, T::Projectile));
    EXPECT_EQ(journal_, Texts{"Changed"});  // the boot step saves
    // The starter is marked as discovered, yet it is not queued as a new acquisition.
    EXPECT_EQ(NewEquipmentAcquisition::PendingCount(), 0);
}

TEST_F(WeaponsTest, AnUnreadableEntryStillCountsAsOwnedForTheStarter) {
    // The stored list is what counts, not the weapons that can be decoded from it; otherwise this
    // list would look empty and get a starter.
    Data().OwnedWeapons.Add(std::string("junk"));
    Weapons::GrantStarter();
    EXPECT_EQ(Stored(), Texts{"junk"});
    EXPECT_TRUE(journal_.empty());
}

TEST_F(WeaponsTest, DrawsAreDProjectilesUntilTheInventoryIsFull) {
    LoadTable();
    Weapons::GrantStarter();
    // Drops the "Changed" of the starter, so the journal holds the draws alone.
    journal_.clear();

    // The starter is equipped and takes no cell, so 16 draws fit: ids 2 to 17 fill cells 0 to 15,
    // and the next draw is refused.
    for (int draw = 0; draw < 16; ++draw) ASSERT_TRUE(Weapons::GrantDrawn()) << draw;
    EXPECT_FALSE(Weapons::GrantDrawn());

    EXPECT_EQ(Data().OwnedWeapons.Count(), 17u);
    for (const WeaponInstance& weapon : Weapons::Owned()) EXPECT_EQ(weapon.Grade, G::D);
    for (const WeaponInstance& weapon : Weapons::Owned()) EXPECT_EQ(weapon.Type, T::Projectile);
    EXPECT_EQ(Cell(17), 15);
    EXPECT_EQ(Texts(journal_.begin(), journal_.begin() + 3), (Texts{"Changed", "save", "Created"}));
    // Three entries for each successful draw and none for the refused one.
    EXPECT_EQ(journal_.size(), 16u * 3);
    EXPECT_FALSE(Weapons::HasInventorySpace());
}

TEST_F(WeaponsTest, ADrawSpendsTheConfiguredStarsBeforeItGrants) {
    SetDrawConfig(R"({"_weapon":{"_starCost":40}})");
    Stars::Add(100);
    // Recording starts after Add, so a change raised by that call stays out of the journal.
    Record(Stars::Changed(), "Stars");

    ASSERT_TRUE(Weapons::Draw());
    ASSERT_TRUE(Weapons::Draw());
    EXPECT_FALSE(Weapons::Draw());  // 20 stars left

    EXPECT_EQ(Stars::Amount(), 20);
    EXPECT_EQ(Stored(), (Texts{"1|0|0", "2|0|0"}));
    // The stars are paid first, and the save comes after both the payment and the new weapon, so
    // one save covers the two changes.
    EXPECT_EQ(Texts(journal_.begin(), journal_.begin() + 4), (Texts{"Stars", "Changed", "save", "Created"}));
}

TEST_F(WeaponsTest, ADrawThatCannotGrantSpendsNothing) {
    SetDrawConfig(R"({"_weapon":{"_starCost":40}})");
    Stars::Add(100);
    FillInventory(1, 16);
    EXPECT_FALSE(Weapons::Draw());

    // An empty collection has room again, so this second refusal comes from the id counter and not
    // from a full inventory.
    Data().OwnedWeapons.Clear();
    Data().WeaponNextId.SetValue(std::numeric_limits<std::int32_t>::max());
    EXPECT_FALSE(Weapons::Draw());

    // The counter is put back so that the cost of 0 is the one thing in the way. Such a cost is a
    // configuration error and throws; it does not make the draw free.
    Data().WeaponNextId.SetValue(0);
    SetDrawConfig(R"({"_weapon":{"_starCost":0}})");
    EXPECT_THROW(Weapons::Draw(), DrawConfigError);

    EXPECT_EQ(Stars::Amount(), 100);
    EXPECT_TRUE(Stored().empty());
}

TEST_F(WeaponsTest, GrantsPlaceAWeaponOfTheGradeWithoutACreatedEvent) {
    LoadTable();
    Own(1, G::D, T::Projectile, 0);

    // The requested Laser is not kept at C and is stored as type 0, Projectile. With no type
    // given, B takes one from the table. Both weapons go to the first free cells after cell 0.
    ASSERT_TRUE(Weapons::Grant(G::C, T::Laser));
    ASSERT_TRUE(Weapons::Grant(G::B));

    EXPECT_EQ(Stored(), (Texts{"1|0|0", "2|1|0", "3|2|1"}));
    EXPECT_EQ(Cell(2), 1);
    EXPECT_EQ(Cell(3), 2);
    EXPECT_EQ(journal_, (Texts{"Changed", "save", "Changed", "save"}));
    EXPECT_EQ(NewEquipmentAcquisition::PendingCount(), 2);  // the first C and the first B Spread
}

TEST_F(WeaponsTest, TwoWeaponsOfAGradeMergeIntoTheFirstSourcesCell) {
    LoadTable();
    Own(1, G::C, T::Projectile, 4);
    Own(2, G::C, T::Projectile, 9);
    Own(3, G::D, T::Projectile, 0);
    Own(4, G::D, T::Projectile, 1);

    // The result has the next grade and the next id: C and C give a B Spread with id 5, placed in
    // cell 4 where weapon 1 was.
    ASSERT_TRUE(Weapons::Merge(1, 2));
    // A requested cell beyond the grid is clamped, so 20 becomes 15, the last of the 16 cells.
    ASSERT_TRUE(Weapons::Merge(3, 4, 20));

    EXPECT_EQ(Stored(), (Texts{"5|2|1", "6|1|0"}));
    EXPECT_EQ(Cell(5), 4);
    EXPECT_EQ(Cell(6), 15);
    EXPECT_EQ(Cell(1), -1);
    EXPECT_EQ(Cell(2), -1);
    // Merged comes after the save and carries the grade of the result, not that of the sources.
    EXPECT_EQ(journal_, (Texts{"Changed", "save", "Merged B", "Changed", "save", "Merged C"}));
}

TEST_F(WeaponsTest, AMergeResultWithoutASourceCellTakesCellZeroOrTheFirstFreeCell) {
    Own(1, G::D, T::Projectile, 0);
    Own(2);
    Own(3);

    ASSERT_TRUE(Weapons::Merge(2, 3));
    EXPECT_EQ(Cell(4), 0);  // stored as asked, while weapon 1 keeps cell 0 in the grid
    // Building the grid settles the clash: weapon 4 moves on to cell 1, and that cell is written
    // back, as the next check shows. Building it before the check above would hide the stored 0.
    EXPECT_EQ(Weapons::InventorySlots(16)[1].Id, 4);
    EXPECT_EQ(Cell(4), 1);
}

TEST_F(WeaponsTest, MergesThatBreakARuleChangeNothing) {
    Own(1, G::D);
    Own(2, G::C);
    Own(3, G::ZZZ, T::Laser);
    Own(4, G::ZZZ, T::Pierce);
    Own(5, G::D);
    SetSlots({"5"});
    const Texts before = Stored();
    struct Case {
        std::int32_t a, b;
    };
    // In order: different grades, a weapon with itself, an equipped weapon as second and as first
    // source, the highest grade, an id that is not owned, and id 0, which stands for no weapon.
    for (const Case& c : {Case{1, 2}, Case{1, 1}, Case{1, 5}, Case{5, 1}, Case{3, 4}, Case{1, 99}, Case{0, 1}}) {
        EXPECT_FALSE(Weapons::Merge(c.a, c.b)) << c.a << " + " << c.b;
    }
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(journal_.empty());
}

TEST_F(WeaponsTest, AtTheLargestIdNothingIsCreatedAndMergeSourcesStay) {
    Own(1, G::D, T::Projectile, 0);
    Own(2, G::D, T::Projectile, 1);
    // One more id would not fit in 32 bits. Merge has to notice this before it removes its
    // sources, or both weapons would be lost without a result.
    Data().WeaponNextId.SetValue(std::numeric_limits<std::int32_t>::max());
    engine::LogCapture log;

    EXPECT_FALSE(Weapons::GrantDrawn());
    EXPECT_FALSE(Weapons::Grant(G::S, T::Laser));
    EXPECT_FALSE(Weapons::Merge(1, 2));

    EXPECT_EQ(Stored(), (Texts{"1|0|0", "2|0|0"}));
    EXPECT_EQ(Cell(2), 1);
    EXPECT_TRUE(journal_.empty());
    // One message for each of the three refused attempts.
    EXPECT_EQ(log.Count("[InventoryStore] WeaponNextId is at the largest id; no item is created."), 3);
}

TEST_F(WeaponsTest, TheLastEquippedWeaponCannotBeUnequipped) {
    Own(1);
    SetSlots({"1"});
    // At least one weapon stays equipped, so the call is refused although the inventory has room.
    EXPECT_FALSE(Weapons::Unequip(1));
    EXPECT_EQ(Slots(), Texts{"1"});
}

TEST_F(WeaponsTest, UnequippingSlotZeroMovesTheFirstCompanionUpAndTrimsTheEnd) {
    OwnTrio();

    // Weapon 2 goes from slot 1 to slot 0, and its old place becomes "0" so that weapon 3 keeps
    // slot 2. Weapon 1 takes cell 0, the first free one.
    ASSERT_TRUE(Weapons::Unequip(1));
    EXPECT_EQ(Slots(), (Texts{"2", "0", "3"}));
    EXPECT_EQ(Cell(1), 0);
    // Without weapon 3 the list would end in empty slots, which are cut off. Cell 0 now belongs to
    // weapon 1, so weapon 3 gets cell 1.
    ASSERT_TRUE(Weapons::Unequip(3));
    EXPECT_EQ(Slots(), Texts{"2"});
    EXPECT_EQ(Cell(3), 1);

    EXPECT_EQ(journal_, (Texts{"Changed", "save", "EquippedChanged", "Changed", "save", "EquippedChanged"}));
    EXPECT_FALSE(Weapons::Unequip(4));  // not equipped
}

TEST_F(WeaponsTest, EquippingAtAnEmptySlotPadsTheListWithPlaceholders) {
    Own(1);
    Own(2, G::D, T::Projectile, 3);
    SetSlots({"1"});

    // Slot 2 lies past the end of a list with one entry, so slot 1 is filled with "0" to keep
    // position and slot the same. Equipping also clears the saved cell, and the empty slot reads
    // back as a default WeaponInstance.
    ASSERT_TRUE(Weapons::EquipAtSlot(2, 2));

    EXPECT_EQ(Slots(), (Texts{"1", "0", "2"}));
    EXPECT_EQ(Cell(2), -1);
    EXPECT_EQ(Weapons::EquippedSlots()[1], WeaponInstance{});
    EXPECT_EQ(journal_, (Texts{"Changed", "save", "EquippedChanged"}));
}

TEST_F(WeaponsTest, ADisplacedWeaponTakesTheCellOfTheOneThatReplacesIt) {
    Own(1);
    Own(2);
    Own(3, G::D, T::Projectile, 7);
    SetSlots({"1", "2"});

    // The two weapons trade places: weapon 3 gives up cell 7 and weapon 1 moves into it.
    ASSERT_TRUE(Weapons::EquipAtSlot(3, 0));

    EXPECT_EQ(Slots(), (Texts{"3", "2"}));
    EXPECT_EQ(Cell(1), 7);
    EXPECT_EQ(Cell(3), -1);
}

TEST_F(WeaponsTest, ADisplacedWeaponWithoutAFreeCellIsReported) {
    Own(1);
    Own(2);
    // These take cells 0 to 14. Weapon 2, unequipped and without a saved cell, brings the
    // unequipped weapons to 16.
    FillInventory(10, 15);
    SetSlots({"1"});
    engine::LogCapture log;

    // The replacement goes ahead even so. The log names the weapon that found no cell, and it
    // remains owned.
    ASSERT_TRUE(Weapons::EquipAtSlot(2, 0));

    EXPECT_EQ(Slots(), Texts{"2"});
    EXPECT_TRUE(log.Contains("[Weapons] Replaced equipped weapon id=1, but no inventory slot was available."));
    EXPECT_TRUE(Weapons::TryGetOwned(1));
}

TEST_F(WeaponsTest, AnEquippedWeaponMovesBetweenSlotsWithoutEquippedChanged) {
    Own(1);
    Own(2);
    SetSlots({"1", "2"});

    ASSERT_TRUE(Weapons::EquipAtSlot(2, 2));
    EXPECT_EQ(Slots(), (Texts{"1", "0", "2"}));
    EXPECT_FALSE(Weapons::EquipAtSlot(1, 1));  // the player's own weapon never moves to an empty slot
    // Weapon 2 is already in slot 2, and slot 3 in the next call is past the last of the three
    // slots.
    EXPECT_FALSE(Weapons::EquipAtSlot(2, 2));
    EXPECT_FALSE(Weapons::EquipAtSlot(2, 3));
    // The same weapons are equipped before and after the move, so it raises Changed and saves, but
    // EquippedChanged stays out.
    EXPECT_EQ(journal_, (Texts{"Changed", "save"}));
}

TEST_F(WeaponsTest, PromoteExchangesACompanionWithSlotZero) {
    Own(1);
    Own(2);
    SetSlots({"1", "2"});

    // Weapon 1 is already in slot 0, so there is nothing to exchange.
    EXPECT_FALSE(Weapons::Promote(1));
    ASSERT_TRUE(Weapons::Promote(2));

    EXPECT_EQ(Slots(), (Texts{"2", "1"}));
    EXPECT_EQ(journal_, (Texts{"Changed", "save"}));
}

TEST_F(WeaponsTest, EquipFillsTheFirstEmptySlotUpToThree) {
    OwnTrio();
    // Takes weapon 2 out of the trio and leaves a gap at slot 1, which Equip must fill.
    SetSlots({"1", "0", "3"});

    ASSERT_TRUE(Weapons::Equip(4));
    EXPECT_EQ(Slots(), (Texts{"1", "4", "3"}));
    EXPECT_EQ(Cell(4), -1);
    // The three slots are full by now, so even an owned, unequipped weapon is refused.
    EXPECT_FALSE(Weapons::Equip(2));
    EXPECT_FALSE(Weapons::Equip(4));
}

TEST_F(WeaponsTest, EquippedQueriesSkipPlaceholdersAndWeaponsNotOwned) {
    Own(3, G::S, T::Laser);
    Own(4);
    // The blank entry reads as empty, and weapon 9 is not owned. EquippedIdAt returns the listed
    // id without looking for its owner, so 9 still shows there, and an index past the end gives
    // "". The count and the first equipped weapon skip both entries. Weapon 4 counts although it
    // is fourth in the list.
    SetSlots({" ", "9", "3", "4"});

    EXPECT_EQ(Weapons::EquippedIdAt(0), "");
    EXPECT_EQ(Weapons::EquippedIdAt(1), "9");
    EXPECT_EQ(Weapons::EquippedIdAt(5), "");
    EXPECT_EQ(Weapons::EquippedCount(), 2);
    EXPECT_EQ(Weapons::TryFirstEquipped(), (WeaponInstance{3, G::S, T::Laser}));
    const auto slots = Weapons::EquippedSlots();
    EXPECT_EQ(slots[0].Id, 0);
    EXPECT_EQ(slots[1].Id, 0);
    EXPECT_EQ(slots[2].Id, 3);

    SetSlots({"0"});
    EXPECT_EQ(Weapons::TryFirstEquipped(), std::nullopt);
}

TEST_F(WeaponsTest, LegacyLowGradeRecordsAreRewrittenAsProjectilesSilently) {
    Data().OwnedWeapons.Add(std::string("1|1|4"));
    // S keeps its type, so this entry needs no rewrite and even its leading space stays.
    Data().OwnedWeapons.Add(std::string(" 2|4|5"));
    Data().DiscoveredWeapons.Set("1:4", 1);
    Data().DiscoveredWeapons.Set("0:6", 1);
    Data().DiscoveredWeapons.Set("4:5", 1);

    // The rewrite has to happen during this read, since the checks of the stored texts below rely
    // on it.
    const std::vector<WeaponInstance> owned = Weapons::Owned();

    EXPECT_EQ(owned[0], (WeaponInstance{1, G::C, T::Projectile}));
    EXPECT_EQ(Stored(), (Texts{"1|1|0", " 2|4|5"}));
    EXPECT_FALSE(Weapons::IsDiscovered(G::C, T::Missile));
    // The mark "0:6" has no owned weapon behind it and does not become a D Projectile mark. C
    // Projectile, which weapon 1 now is, does count as discovered.
    EXPECT_FALSE(Weapons::IsDiscovered(G::D, T::ThreeAttack));
    EXPECT_TRUE(Weapons::IsDiscovered(G::C, T::Projectile));
    EXPECT_TRUE(Weapons::IsDiscovered(G::S, T::Laser));
    EXPECT_FALSE(Weapons::IsDiscovered(G::D, T::Projectile));
    // The rewritten data is saved, but no Changed event tells listeners about it.
    EXPECT_EQ(journal_, Texts{"save"});
}

TEST_F(WeaponsTest, DiscoveryAtLeastAGradeCountsLowGradesOnlyAsProjectiles) {
    // Grade 3 is A, so this one mark satisfies B and A but not S.
    Data().DiscoveredWeapons.Set("3:2", 1);
    EXPECT_TRUE(Weapons::HasDiscoveredAtLeast(G::B));
    EXPECT_TRUE(Weapons::HasDiscoveredAtLeast(G::A));
    EXPECT_FALSE(Weapons::HasDiscoveredAtLeast(G::S));

    // Grades have to be compared as numbers: as text, "10" would sort before "3".
    Data().DiscoveredWeapons.Set("10:0", 1);
    EXPECT_TRUE(Weapons::HasDiscoveredAtLeast(G::Z));
}

TEST_F(WeaponsTest, AFullInventoryCanStillMergeTwoUnequippedWeaponsOfAGrade) {
    // No cell is free, but two of the fifteen D weapons can be merged, which takes two out of the
    // grid and puts one back.
    FillInventory(1, 15);
    Own(20, G::ZZZ, T::Laser, 15);
    EXPECT_TRUE(Weapons::CanEventuallyCreateOrMerge());

    Data().OwnedWeapons.Clear();
    for (int grade = 0; grade < 12; ++grade) Own(30 + grade, static_cast<G>(grade), T::Spread, grade);
    // These fill the last four cells. They share a grade but cannot be merged, because no grade is
    // above ZZZ.
    for (int cell = 12; cell < 16; ++cell) Own(30 + cell, G::ZZZ, T::Laser, cell);
    Own(50, G::D);
    SetSlots({"50"});
    EXPECT_FALSE(Weapons::CanEventuallyCreateOrMerge());  // one of each grade but ZZZ, and the D is equipped
}

TEST_F(WeaponsTest, InventoryMovesStoreCellsOfUnequippedWeaponsOnly) {
    Own(1, G::D, T::Projectile, 2);
    Own(2);
    Own(3);
    SetSlots({"3"});

    // The index is clamped to the last cell, 15.
    ASSERT_TRUE(Weapons::MoveToInventoryIndex(1, 40));
    EXPECT_EQ(Cell(1), 15);
    // Weapon 2 has no saved cell, so the swap gives it cell 15 and leaves weapon 1 without one.
    ASSERT_TRUE(Weapons::SwapInventory(1, 2));
    EXPECT_EQ(Cell(1), -1);
    EXPECT_EQ(Cell(2), 15);
    // Weapon 3 is equipped, which also rules out the swap below, and weapon 9 is not owned.
    EXPECT_FALSE(Weapons::MoveToInventoryIndex(3, 0));
    EXPECT_FALSE(Weapons::SwapInventory(1, 3));
    EXPECT_FALSE(Weapons::MoveToInventoryIndex(9, 0));
    EXPECT_EQ(journal_, (Texts{"Changed", "save", "Changed", "save"}));
}

}  // namespace
