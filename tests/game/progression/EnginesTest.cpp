/*
 * Exercises equipping, moving, merging and drawing engines against the save document. That
 * document holds the owned engines as id|grade|type texts, a map from id to inventory cell and a
 * gapless list of equipped ids; the fixture's helpers write these directly, past the Engines
 * calls. Results are judged by the return value, the document and the journal, where a successful
 * equip or merge logs Changed before the save and a refused one logs nothing. The table and the
 * draw prices are loaded in SetUp, before an engine is decoded or drawn.
 */
#include "progression/Engines.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/currency/EngineCoins.h"
#include "core/currency/Stars.h"
#include "core/data/rows/EngineRow.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progression/EquipmentItemsTest.h"
#include "progression/DrawConfigError.h"
#include "progression/NewEquipmentAcquisition.h"

namespace quorbit {
namespace {

// Grade D has two models, so draws pick one of them; B is the merge ceiling.
constexpr const char* kEngines =
    "Name,Localize,Grade,GoldMultiplier,MoveSpeed\n"
    "Spark_D,engine_1,D,10,4\nPiston_D,engine_2,D,5,2\nSpark_C,engine_1,C,20,6\nSpark_B,engine_1,B,40,8\n";

class EnginesTest : public testing_support::EquipmentItemsTest {
protected:
    void SetUp() override {
        EquipmentItemsTest::SetUp();
        SetTable<EngineRow>("Engine", kEngines);
        SetDrawConfig(R"({"_engine":{"_engineCoinCost":30,"_starCost":50}})");
        Record(Engines::Changed(), "Changed");
        Record(Engines::Upgraded(), "Upgraded");
        Record(Engines::EquippedChanged(), "EquippedChanged");
    }

    // Owned grade-D Spark engines with ids 1..count in cells 0..count-1; ids continue after them.
    // A fresh document and fresh listeners, for one case of a table.
    void Restart() {
        // The statics go first, because SetUp subscribes to the events again. Listeners left from
        // the previous case would write each entry twice.
        engine::Engine::ResetStatics();
        journal_.clear();
        SetUp();
    }

    // Grade and type are written as numbers, so the default gives texts such as 1|0|0, a grade-D
    // Engine1. EngineNextId holds the last id handed out: after a count of 3, the next new engine
    // gets id 4.
    static void OwnSparks(int count, const std::string& grade = "0") {
        PlayerData& data = ProcessPlayerData();
        for (int id = 1; id <= count; ++id) {
            data.OwnedEngines.Add(std::to_string(id) + "|" + grade + "|0");
            data.EngineInventorySlots.Set(std::to_string(id), id - 1);
        }
        data.EngineNextId.SetValue(count);
    }
    // An equipped engine holds no inventory cell, so the id leaves the cell map as it joins the
    // list. Its old cell is free afterwards, which several tests rely on.
    static void Equip(const std::vector<std::string>& ids) {
        for (const std::string& id : ids) {
            ProcessPlayerData().EquippedEngines.Add(id);
            ProcessPlayerData().EngineInventorySlots.Remove(id);
        }
    }
    static std::vector<std::string> EquippedIds() {
        std::vector<std::string> ids;
        // A null entry becomes an empty text instead of being dropped, so a hole in the list would
        // show up in a comparison.
        for (const auto& id : ProcessPlayerData().EquippedEngines) ids.push_back(id.value_or(""));
        return ids;
    }
};

TEST_F(EnginesTest, EquippingFillsReplacesOrMovesWithinTheCompactList) {
    // The slot is a position in a list without gaps. A slot past the end therefore appends, as
    // slot 1 of an empty list does, and a taken one swaps its engine out.
    const struct {
        std::vector<std::string> before;
        int slot;
        std::vector<std::string> after;
    } cases[] = {
        {{"1"}, 2, {"1", "9"}},       // a free slot appends
        {{"1", "2"}, 0, {"9", "2"}},  // replaces slot 0
        {{"1", "2", "3"}, 1, {"1", "9", "3"}},
        {{}, 1, {"9"}},
    };
    for (const auto& c : cases) {
        Restart();
        OwnSparks(9);
        Equip(c.before);
        journal_.clear();
        ASSERT_TRUE(Engines::EquipAtSlot(9, c.slot));
        EXPECT_EQ(EquippedIds(), c.after);
        EXPECT_EQ(Engines::InventorySlotOf(9), -1);
        EXPECT_EQ(journal_, (std::vector<std::string>{"Changed", "save", "EquippedChanged"}));
    }
}

TEST_F(EnginesTest, AReplacedEngineTakesTheCellTheNewOneLeft) {
    OwnSparks(9);
    Equip({"1", "2"});
    ASSERT_TRUE(Engines::EquipAtSlot(9, 0));
    // Engine 9 sat in cell 8, and that is where the replaced engine 1 goes.
    EXPECT_EQ(Engines::InventorySlotOf(1), 8);

    // Without a cell to take over, the first cell still empty once the full-width layout has placed it in cell 0.
    ProcessPlayerData().EngineInventorySlots.Remove("3");
    // Engine 1 is in cell 8 and engines 4 to 8 are in cells 3 to 7, so cells 0, 1 and 2 are free.
    // The layout gives engine 3 cell 0, and the replaced engine 9 gets cell 1.
    ASSERT_TRUE(Engines::EquipAtSlot(3, 0));
    EXPECT_EQ(EquippedIds(), (std::vector<std::string>{"3", "2"}));
    EXPECT_EQ(Engines::InventorySlotOf(9), 1);
}

TEST_F(EnginesTest, AReplacedEngineWithoutAFreeCellIsReported) {
    OwnSparks(16);
    Equip({"1"});
    // Sixteen engines fill the grid, and equipping engine 1 frees just cell 0. Engine 17 is owned
    // without a cell, so the layout puts it there and none is left for engine 1 at the moment of
    // the swap.
    ProcessPlayerData().OwnedEngines.Add(std::string("17|0|0"));
    engine::LogCapture log;

    // The swap still succeeds. The lack of a cell is logged and does not undo it.
    ASSERT_TRUE(Engines::EquipAtSlot(17, 0));

    EXPECT_EQ(EquippedIds(), (std::vector<std::string>{"17"}));
    EXPECT_TRUE(log.Contains("[Engines] Replaced equipped engine id=1, but no inventory slot was available."));
    EXPECT_EQ(Engines::InventorySlotOf(1), 0);  // the layout still placed it in the last free cell
}

TEST_F(EnginesTest, RefusedEquipsChangeNothing) {
    OwnSparks(4);
    Equip({"1", "2", "3"});
    journal_.clear();
    // The usable slots are 0 to 2, so 3 and -1 are both out of range. Engine 42 is not owned.
    EXPECT_FALSE(Engines::EquipAtSlot(4, 3));
    EXPECT_FALSE(Engines::EquipAtSlot(4, -1));
    EXPECT_FALSE(Engines::EquipAtSlot(42, 0));
    EXPECT_FALSE(Engines::EquipAtSlot(2, 1));  // already there
    EXPECT_EQ(EquippedIds(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_TRUE(journal_.empty());
}

TEST_F(EnginesTest, MovingAnEquippedEngineShiftsTheOthers) {
    OwnSparks(3);
    Equip({"1", "2", "3"});
    journal_.clear();
    // For an engine that is already equipped this is a move: 3 is taken out and put in at 0, which
    // pushes 1 and 2 back by one. The same engines stay equipped, so EquippedChanged is not
    // raised.
    ASSERT_TRUE(Engines::EquipAtSlot(3, 0));
    EXPECT_EQ(EquippedIds(), (std::vector<std::string>{"3", "1", "2"}));
    EXPECT_EQ(journal_, (std::vector<std::string>{"Changed", "save"}));

    ASSERT_TRUE(Engines::MoveEquippedToSlot(3, 2));
    EXPECT_EQ(EquippedIds(), (std::vector<std::string>{"1", "2", "3"}));
    Engines::Unequip(3);
    // Two engines remain, at positions 0 and 1. Unlike equipping, a move to a free slot past the
    // end is refused and not treated as an append.
    EXPECT_FALSE(Engines::MoveEquippedToSlot(1, 2));  // past the list
}

TEST_F(EnginesTest, TheLastEngineCanBeTakenOffAndOnlyEquippedEnginesCount) {
    OwnSparks(3);
    ProcessPlayerData().OwnedEngines.Set(1, "2|0|1");  // a Piston
    Equip({"1", "2"});
    // The table values are percentages that add up over the equipped engines: 10 + 5 makes 1.15
    // for gold, and 4 + 2 makes 1.06 for speed. Engine 3 is owned but not equipped; counting it
    // would give 1.25.
    EXPECT_FLOAT_EQ(Engines::GoldMultiplier(), 1.15f);
    EXPECT_FLOAT_EQ(Engines::MoveSpeedMultiplier(), 1.06f);

    ASSERT_TRUE(Engines::Unequip(2));
    ASSERT_TRUE(Engines::Unequip(1));
    EXPECT_TRUE(EquippedIds().empty());
    // Engines taken off go to the first free cell in the order they come off. Engine 3 holds cell
    // 2, so engine 2 gets cell 0 and engine 1 gets cell 1, the reverse of where they began.
    EXPECT_EQ(Engines::InventorySlotOf(2), 0);
    EXPECT_EQ(Engines::InventorySlotOf(1), 1);
    EXPECT_FLOAT_EQ(Engines::GoldMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(Engines::MoveSpeedMultiplier(), 1.0f);
    EXPECT_FALSE(Engines::Unequip(1));
}

TEST_F(EnginesTest, AMergeMakesOneEngineOfTheNextGradeInTheGivenCell) {
    OwnSparks(3);
    journal_.clear();
    // Cell 40 lies past the grid and is cut to the last one, 15. Both engines disappear, and the
    // result is appended behind engine 3 with the next id, 4.
    ASSERT_TRUE(Engines::Merge(1, 2, 40));
    const std::vector<EngineInstance> owned = Engines::Owned();
    ASSERT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[1], (EngineInstance{4, WeaponGrade::C, EngineType::Engine1}));
    EXPECT_EQ(Engines::InventorySlotOf(4), 15);
    EXPECT_EQ(Engines::InventorySlotOf(1), -1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"Changed", "save", "Upgraded"}));
    EXPECT_TRUE(Engines::IsDiscovered(WeaponGrade::C, EngineType::Engine1));
    EXPECT_EQ(NewEquipmentAcquisition::PendingCount(), 1);
}

TEST_F(EnginesTest, RefusedMergesChangeNothing) {
    OwnSparks(4);
    ProcessPlayerData().OwnedEngines.Set(2, "3|1|0");
    Equip({"4"});
    const std::string before = ProcessPlayerData().OwnedEngines[0].value_or("");
    journal_.clear();
    EXPECT_FALSE(Engines::Merge(1, 1));
    EXPECT_FALSE(Engines::Merge(1, 3));  // grades differ
    EXPECT_FALSE(Engines::Merge(1, 4));  // equipped
    EXPECT_FALSE(Engines::Merge(1, 42));
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(Engines::Owned().size(), 4u);
    // A refused merge must not use up an id either, so the counter stays at the 4 set by
    // OwnSparks.
    EXPECT_EQ(ProcessPlayerData().EngineNextId.Value(), 4);
}

TEST_F(EnginesTest, EnginesOfTheTablesHighestGradeDoNotMerge) {
    // Grade 2 is B, the highest in kEngines. The same pair merges into A further down, once the
    // table has no rows to set a ceiling.
    OwnSparks(2, "2");
    EXPECT_FALSE(Engines::Merge(1, 2));

    SetTable<EngineRow>("Engine", "Name,Localize,Grade\n");
    ASSERT_TRUE(Engines::Merge(1, 2));  // without rows the ceiling is XXX
    EXPECT_EQ(Engines::Owned()[0].Grade, WeaponGrade::A);
}

TEST_F(EnginesTest, ADrawSpendsItsPriceAndAddsAGradeDEngine) {
    EngineCoins::Add(100);
    Stars::Add(60);
    ASSERT_TRUE(Engines::DrawWithEngineCoins());
    ASSERT_TRUE(Engines::DrawWithStars());
    // The prices from SetUp are 30 coins and 50 stars: 100 - 30 leaves 70, and 60 - 50 leaves 10,
    // too little for another draw with stars.
    EXPECT_EQ(EngineCoins::Amount(), 70);
    EXPECT_EQ(Stars::Amount(), 10);
    const std::vector<EngineInstance> owned = Engines::Owned();
    ASSERT_EQ(owned.size(), 2u);
    for (const EngineInstance& engine : owned) {
        EXPECT_EQ(engine.Grade, WeaponGrade::D);
        EXPECT_TRUE(engine.Type == EngineType::Engine1 || engine.Type == EngineType::Engine2);
    }
    EXPECT_EQ(Engines::InventorySlotOf(1), 0);
    EXPECT_EQ(Engines::InventorySlotOf(1), 0);
    EXPECT_EQ(Engines::InventorySlotOf(2), 1);
    EXPECT_FALSE(Engines::DrawWithStars());  // 10 stars left
    EXPECT_EQ(Engines::Owned().size(), 2u);
}

TEST_F(EnginesTest, ADrawThatCannotGrantSpendsNothing) {
    EngineCoins::Add(100);
    // Sixteen engines leave no room. The coins would cover the price of 30, so a refusal has to
    // come before anything is spent.
    OwnSparks(16);
    EXPECT_FALSE(Engines::DrawWithEngineCoins());
    EXPECT_FALSE(Engines::GrantDrawn());
    EXPECT_TRUE(Engines::CanEventuallyUpgrade());  // two D engines below the ceiling
    EXPECT_EQ(EngineCoins::Amount(), 100);

    ProcessPlayerData().OwnedEngines.Clear();
    // There is room again, but the id counter stands at its largest value and another step would
    // overflow it.
    ProcessPlayerData().EngineNextId.SetValue(std::numeric_limits<std::int32_t>::max());  // no id left
    EXPECT_FALSE(Engines::DrawWithEngineCoins());
    EXPECT_EQ(EngineCoins::Amount(), 100);

    SetDrawConfig(R"({"_engine":{"_starCost":50}})");
    // The id counter is still used up, yet the call throws instead of returning false. So a
    // missing price is noticed before the lack of an id can refuse the draw.
    EXPECT_THROW(Engines::DrawWithEngineCoins(), DrawConfigError);
    EXPECT_EQ(EngineCoins::Amount(), 100);
    EXPECT_TRUE(Engines::Owned().empty());
}

}  // namespace
}  // namespace quorbit
