/*
 * Exercises the medal system from configuration to inventory: a roll picks a grade, the grade
 * picks a table row, and the new medal is stored in the player data with its own id. Draws, grants
 * and merges share that save, the star balance and a limit on owned medals, so most tests check
 * both the returned value and what was left untouched. Events and saves land in one journal, which
 * lets a test assert their order. Table, configuration and clock are installed before each test,
 * since the draw code reads them through static services.
 */
#include "progression/Medals.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/currency/Stars.h"
#include "core/data/rows/MedalRow.h"
#include "core/save/ProcessPlayerData.h"
#include "core/shop/ServiceRootShop.h"
#include "core/shop/ShopManager.h"
#include "core/time/ServerTime.h"
#include "engine/core/Engine.h"
#include "engine/json/JsonText.h"
#include "game/progression/EquipmentItemsTest.h"
#include "progression/DrawConfigError.h"
#include "progression/GrowthDrawConfig.h"
#include "progression/SeasonPass.h"
#include "support/FakeServerTime.h"

namespace quorbit {
namespace {

constexpr std::int64_t ChristmasNoon = 1798200000;      // 2026-12-25 12:00:00 UTC
// Twelve hours after the other constant and the first second of the next UTC day, so moving the
// clock here crosses exactly one daily reset.
constexpr std::int64_t BoxingDayMidnight = 1798243200;  // 2026-12-26 00:00:00 UTC

// D has two rows, so a D draw may give either and two different D medals can merge. C has one row,
// which makes the result of a D merge predictable. There is no SS row, so S medals have nothing to
// merge into, and ZZZ is the top grade. The negative multiplier lets a sum fall below zero.
constexpr const char* kMedals =
    "Name,Localize,Grade,CritChance,CritMultiplier\n"
    "PawD,k,D,40,10\nClawD,k,D,50,-20\nPawC,k,C,30,5\nPawS,k,S,1,1\nPawZZZ,k,ZZZ,1,1\n";

// The free odds are fixed at 70 to 30, while the premium odds can be replaced, which lets a test
// inject a grade without a row or a total other than 100. The default of 100 percent D makes a
// star draw's grade certain.
std::string Config(int maxOwned, const std::string& premium = R"([{"_grade":"D","_percent":100}])") {
    return R"({"_medal":{"_dailyFreeDrawLimit":2,"_starCost":50,"_maxOwned":)" + std::to_string(maxOwned) +
           R"(,"_freeProbabilities":[{"_grade":"D","_percent":70},{"_grade":"C","_percent":30}],)"
           R"("_premiumProbabilities":)" +
           premium + "}}";
}

class MedalsTest : public testing_support::EquipmentItemsTest {
protected:
    void SetUp() override {
        EquipmentItemsTest::SetUp();
        SetTable<MedalRow>("Medal", kMedals);
        SetDrawConfig(Config(4));
        clock_->now = ChristmasNoon;
        ServerTime::SetSource(clock_);
        SeasonPass::RefreshDailyState();  // the pass opens its season and day before draws report to it
        // Setup work may already have written entries, so the journal is emptied before the
        // listeners are added and each test sees its own events alone.
        journal_.clear();
        Record(Medals::Changed(), "Changed");
        Medals::Drawn().Add([this](bool free) { journal_.push_back(free ? "Drawn free" : "Drawn stars"); });
    }

    static std::vector<std::string> OwnedNames() {
        std::vector<std::string> names;
        for (const MedalInstance& medal : Medals::Owned()) names.push_back(medal.Name);
        return names;
    }
    // Free draws are counted through the shop service, so a test that expects one to succeed must
    // call this first. The fixture owns the manager and the service root gets a plain pointer to
    // it.
    void OpenShop() {
        shop_ = std::make_unique<ShopManager>();
        ServiceRootShop::Set(shop_.get());
    }

    // The same object is handed to the time service, so a later write to its time is seen by the
    // next read without installing a source again.
    std::shared_ptr<testing_support::FakeServerTime> clock_ = std::make_shared<testing_support::FakeServerTime>();
    std::unique_ptr<ShopManager> shop_;
};

// The walk adds up percentages in listed order: D covers 0 to 69 and C covers 70 to 99. A roll of
// 100 or -1 falls outside the odds and gives no grade, not the nearest one.
TEST_F(MedalsTest, TheOddsWalkGivesEachGradeItsShareOfRolls) {
    const MedalDrawConfig medal = GrowthDrawConfig::FromJson(engine::ParseJsonText<nlohmann::json>(Config(4))).Medal();
    const struct {
        int roll;
        std::optional<WeaponGrade> grade;
    } cases[] = {{0, WeaponGrade::D},  {69, WeaponGrade::D}, {70, WeaponGrade::C},
                 {99, WeaponGrade::C}, {100, std::nullopt},  {-1, std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(medal.GradeForRoll(MedalDrawType::Free, c.roll), c.grade) << c.roll;
    EXPECT_EQ(medal.GradeForRoll(MedalDrawType::Premium, 99), WeaponGrade::D);
}

// One draw at a price of 50 takes 120 stars to 70. Both D names are accepted because the choice
// within a grade is random.
TEST_F(MedalsTest, AStarDrawSpendsThenAddsAMedalOfTheRolledGrade) {
    Stars::Add(120);
    ASSERT_TRUE(Medals::DrawWithStars());
    EXPECT_EQ(Stars::Amount(), 70);
    const std::vector<std::string> names = OwnedNames();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(names[0] == "PawD" || names[0] == "ClawD") << names[0];
    // The change is announced before the save, and the draw event comes last, so its listeners run
    // when the medal is already stored.
    EXPECT_EQ(journal_, (std::vector<std::string>{"Changed", "save", "Drawn stars"}));
    EXPECT_EQ(Medals::InventorySlotOf(1), -1);  // placed by the next layout
    // Asking for the layout is what assigns cells: before this call medal 1 has no cell and reads
    // -1, and afterwards it holds the first free one, 0.
    EXPECT_EQ(Medals::InventorySlots(4)[0].Id, 1);
    EXPECT_EQ(Medals::InventorySlotOf(1), 0);

    journal_.clear();
    ASSERT_TRUE(Medals::GrantDrawn());  // the price was taken elsewhere, no Drawn
    EXPECT_EQ(journal_, (std::vector<std::string>{"Changed", "save"}));
    EXPECT_EQ(Stars::Amount(), 70);
}

// Covers draws that have enough stars and room but fail later. The balance must stay at 80 and no
// medal may appear, so the price can't be taken before the outcome is known.
TEST_F(MedalsTest, AStarDrawThatFailsAfterItsChecksCostsNothing) {
    Stars::Add(80);
    const struct {
        std::string premium;
        const char* error;
    } cases[] = {
        {R"([{"_grade":"SS","_percent":100}])",
         "Medal draw config Premium selected grade SS, but Medal data has no matching row."},
        {R"([{"_grade":"D","_percent":90}])", "Medal draw config Premium probability total must be 100, but was 90."},
    };
    for (const auto& c : cases) {
        SetDrawConfig(Config(4, c.premium));
        EXPECT_EQ(ErrorOf<DrawConfigError>([] { Medals::DrawWithStars(); }), c.error);
        EXPECT_EQ(Stars::Amount(), 80);
        EXPECT_TRUE(Medals::Owned().empty());
    }
    // Neither failed draw used up an id, since the counter has not moved.
    EXPECT_EQ(ProcessPlayerData().MedalNextId.Value(), 0);

    SetDrawConfig(Config(4));
    // At the largest 32-bit value the next id would overflow, so the draw is refused with false
    // instead of throwing, and the stars stay.
    ProcessPlayerData().MedalNextId.SetValue(std::numeric_limits<std::int32_t>::max());  // no id left
    EXPECT_FALSE(Medals::DrawWithStars());
    EXPECT_EQ(Stars::Amount(), 80);
    ProcessPlayerData().MedalNextId.SetValue(0);
    ASSERT_TRUE(Medals::DrawWithStars());
    EXPECT_FALSE(Medals::DrawWithStars());  // 30 stars left
    EXPECT_EQ(Stars::Amount(), 30);
    EXPECT_EQ(Medals::Owned().size(), 1u);
}

// Four medals meet the limit of four, so every way of adding one is refused, although there are
// stars and free draws left. A refusal must cost neither.
TEST_F(MedalsTest, AFullInventoryRefusesEveryDrawAndGrantUntilAMerge) {
    OpenShop();
    Stars::Add(500);
    OwnMedals({"PawD", "ClawD", "PawC", "PawS"});
    EXPECT_TRUE(Medals::IsFull());
    EXPECT_FALSE(Medals::DrawFree());
    EXPECT_FALSE(Medals::DrawWithStars());
    EXPECT_FALSE(Medals::GrantDrawn());
    EXPECT_FALSE(Medals::Grant("PawD"));
    EXPECT_FALSE(Medals::CanDrawWithStars());
    EXPECT_TRUE(Medals::CanEventuallyDraw());  // the two D medals merge
    EXPECT_EQ(Stars::Amount(), 500);
    EXPECT_EQ(Medals::FreeDrawsUsedToday(), 0);

    // Two D medals become one C medal, leaving three of four places taken, so the next grant fits.
    ASSERT_TRUE(Medals::Merge(1, 2));
    EXPECT_TRUE(Medals::Grant("PawD"));
}

TEST_F(MedalsTest, FreeDrawsStopAtTheDailyLimitAndComeBackTheNextDay) {
    OpenShop();
    EXPECT_EQ(Medals::FreeDrawsRemaining(), 2);
    ASSERT_TRUE(Medals::DrawFree());
    EXPECT_EQ(journal_.back(), "Drawn free");
    ASSERT_TRUE(Medals::DrawFree());
    EXPECT_FALSE(Medals::HasFreeDraw());
    EXPECT_EQ(Medals::FreeDrawsRemaining(), 0);
    EXPECT_FALSE(Medals::DrawFree());
    EXPECT_EQ(Medals::Owned().size(), 2u);

    // Only the clock changes. The count of used draws must be tied to the day when it is read,
    // because nothing here triggers a reset.
    clock_->now = BoxingDayMidnight;
    EXPECT_TRUE(Medals::HasFreeDraw());
    EXPECT_EQ(Medals::FreeDrawsRemaining(), 2);
}

TEST_F(MedalsTest, AFailedFreeRollIsNotCounted) {
    OpenShop();
    // With just an S row in the table, either outcome of the free odds lacks a row, so the draw
    // throws whatever the roll is.
    SetTable<MedalRow>("Medal", "Name,Localize,Grade\nPawS,k,S\n");  // neither D nor C has a row
    EXPECT_THROW(Medals::DrawFree(), DrawConfigError);
    EXPECT_EQ(Medals::FreeDrawsUsedToday(), 0);
    EXPECT_TRUE(Medals::Owned().empty());
}

// With no shop to keep the count, the used draws read as the full limit: 2 used of 2 leaves 0.
// Callers then see an exhausted allowance and need no special case.
TEST_F(MedalsTest, WithoutAShopThereIsNoFreeDraw) {
    EXPECT_FALSE(Medals::HasFreeDraw());
    EXPECT_EQ(Medals::FreeDrawsUsedToday(), 2);
    EXPECT_EQ(Medals::FreeDrawsRemaining(), 0);
    EXPECT_FALSE(Medals::DrawFree());
}

TEST_F(MedalsTest, MergesNeedOneGradeBelowTheCeilingAndARowAbove) {
    OwnMedals({"PawZZZ", "PawZZZ", "PawS", "PawS", "PawD", "PawC"});
    // Raises the limit to ten, so the six medals fit and the cells run from 0 to 9.
    SetDrawConfig(Config(10));
    journal_.clear();
    EXPECT_FALSE(Medals::Merge(1, 2));  // ZZZ is the top
    EXPECT_FALSE(Medals::Merge(3, 4));  // no SS row
    EXPECT_FALSE(Medals::Merge(5, 6));  // grades differ
    // A medal can't be merged with itself, even though its grade trivially matches.
    EXPECT_FALSE(Medals::Merge(5, 5));
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(ProcessPlayerData().MedalNextId.Value(), 6);

    OwnMedals({"ClawD"});
    // Ids 5 and 7 are both D, so they give a C medal with the next id, 8. The requested cell 99 is
    // limited to the last one, 10 - 1 = 9.
    ASSERT_TRUE(Medals::Merge(5, 7, 99));
    EXPECT_EQ(Medals::Owned().back(), (MedalInstance{8, "PawC"}));
    EXPECT_EQ(Medals::InventorySlotOf(8), 9);
    EXPECT_EQ(journal_, (std::vector<std::string>{"Changed", "save"}));
}

TEST_F(MedalsTest, CellsMoveAndSwapOnlyBetweenPlacedMedals) {
    OwnMedals({"PawD", "ClawD", "PawC"});
    // Cell 40 is limited to 3, the last of the four cells the configuration allows.
    ASSERT_TRUE(Medals::MoveToInventoryIndex(1, 40));
    EXPECT_EQ(Medals::InventorySlotOf(1), 3);
    EXPECT_FALSE(Medals::SwapInventory(1, 2));  // 2 has no cell yet
    ASSERT_TRUE(Medals::MoveToInventoryIndex(2, 0));
    // Both medals now have a cell, 3 and 0, so they can trade places.
    ASSERT_TRUE(Medals::SwapInventory(1, 2));
    EXPECT_EQ(Medals::InventorySlotOf(1), 0);
    EXPECT_EQ(Medals::InventorySlotOf(2), 3);
    EXPECT_FALSE(Medals::MoveToInventoryIndex(9, 0));
}

TEST_F(MedalsTest, ALegacySaveMovesOverOnTheFirstRead) {
    PlayerData& data = ProcessPlayerData();
    // Legacy entries hold an id and a row name separated by a bar, and the separate counter holds
    // the last id given out.
    data.OwnedCollections.Add(std::string("3|PawD"));
    data.OwnedCollections.Add(std::string("5|PawC"));
    data.CollectionNextId.SetValue(5);
    data.DiscoveredCollections.Set("PawD", 1);

    EXPECT_EQ(OwnedNames(), (std::vector<std::string>{"PawD", "PawC"}));
    EXPECT_TRUE(data.DiscoveredMedals.ContainsKey("PawD"));
    ASSERT_TRUE(Medals::Grant("ClawD"));
    // The id counter moved over too: it continues from 5, so the new medal gets 6 and can't clash
    // with a migrated id.
    EXPECT_EQ(Medals::Owned().back().Id, 6);
    EXPECT_EQ(data.OwnedCollections.Count(), 2u);  // left as it was
}

TEST_F(MedalsTest, DiscoveryIsByRowNameReadThroughTheMigrationAndOutlivesTheMedal) {
    const struct {
        const char* name;
        std::vector<std::string> discovered;
        std::vector<std::string> legacy;
        const char* asked;
        bool expected;
    } cases[] = {
        {"discovered", {"PawD"}, {}, "PawD", true},
        {"another row", {"PawD"}, {}, "PawC", false},
        {"other case", {"PawD"}, {}, "pawd", false},
        {"empty name", {"PawD"}, {}, "", false},
        {"legacy only", {}, {"PawC"}, "PawC", true},
        {"legacy behind newer discoveries", {"PawD"}, {"PawC"}, "PawC", false},
    };
    PlayerData& data = ProcessPlayerData();
    // All cases share one save, so both lists are emptied first. Legacy names are taken over when
    // the new list is empty; in the last case it already holds PawD, so the legacy PawC stays
    // undiscovered.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data.DiscoveredMedals.Clear();
        data.DiscoveredCollections.Clear();
        for (const std::string& name : c.discovered) data.DiscoveredMedals.Set(name, 1);
        for (const std::string& name : c.legacy) data.DiscoveredCollections.Set(name, 1);
        EXPECT_EQ(Medals::IsDiscovered(c.asked), c.expected);
    }

    data.DiscoveredMedals.Clear();
    data.DiscoveredCollections.Clear();
    SetDrawConfig(Config(10));
    ASSERT_TRUE(Medals::Grant("PawD"));
    ASSERT_TRUE(Medals::Grant("ClawD"));
    // Consumes both D medals. Their names must stay discovered although nothing owned carries them
    // any more.
    ASSERT_TRUE(Medals::Merge(1, 2));
    EXPECT_EQ(OwnedNames(), std::vector<std::string>{"PawC"});
    EXPECT_TRUE(Medals::IsDiscovered("PawD"));
    EXPECT_TRUE(Medals::IsDiscovered("ClawD"));
}

TEST_F(MedalsTest, MedalsWithoutARowAreRemovedWithTheirCellsWhileTheTableHasRows) {
    OwnMedals({"PawD", "Retired", "PawC"});
    // An entry that can't be parsed as a medal is dropped by the same read that drops the one
    // without a row.
    ProcessPlayerData().OwnedMedals.Add(std::string("junk"));
    ProcessPlayerData().MedalInventorySlots.Set("2", 5);
    EXPECT_EQ(OwnedNames(), (std::vector<std::string>{"PawD", "PawC"}));
    EXPECT_EQ(ProcessPlayerData().OwnedMedals.Count(), 2u);
    EXPECT_FALSE(ProcessPlayerData().MedalInventorySlots.ContainsKey("2"));
    // The cleanup is written back once, and no change is announced for it.
    EXPECT_EQ(journal_, std::vector<std::string>{"save"});

    OwnMedals({"Retired"});
    // A table with no rows says nothing about which medals are retired, so the read must keep them
    // all. Otherwise a table that failed to fill would wipe the inventory.
    SetTable<MedalRow>("Medal", "Name,Localize,Grade\n");
    EXPECT_EQ(OwnedNames(), (std::vector<std::string>{"PawD", "PawC", "Retired"}));
}

// Chance adds up to 120 and is held at 100, while the multiplier adds up to -5 and is held at 0.
TEST_F(MedalsTest, CriticalSumsAreLimitedAndFollowChanges) {
    SetDrawConfig(Config(10));
    EXPECT_EQ(Medals::CritChance(), 0);
    OwnMedals({"PawD", "ClawD", "PawC"});
    EXPECT_EQ(Medals::CritChance(), 0);  // cached until a change is announced
    Medals::NotifyChanged();
    EXPECT_FLOAT_EQ(Medals::CritChance(), 100);    // 40 + 50 + 30
    EXPECT_FLOAT_EQ(Medals::CritMultiplier(), 0);  // 10 - 20 + 5
    // The grant announces the change itself, so the cached sum is renewed: 10 - 20 + 5 + 10 = 5.
    ASSERT_TRUE(Medals::Grant("PawD"));
    EXPECT_FLOAT_EQ(Medals::CritMultiplier(), 5);
}

}  // namespace
}  // namespace quorbit
