/*
 * Tests owning, buying and wearing skins against a small Skin table. Own writes names straight
 * into the save, while Purchase, Equip and GrantDefault go through the rules and leave their
 * events and saves in the journal in order. The bonuses depend on the owned list, whereas the
 * drawn row depends on the worn skin and on which rows have sprites. A saved name without a row is
 * an error for the bonuses and the drawn row.
 */
#include "progression/Skins.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/currency/Stars.h"
#include "core/data/GameDataRequirements.h"
#include "core/data/rows/SkinRow.h"
#include "core/save/ProcessPlayerData.h"
#include "game/progression/EquipmentItemsTest.h"

namespace quorbit {
namespace {

// Row "Plain" has no cat sprite, so it is drawn as the first row that has both sprites.
constexpr const char* kSkins =
    "Name,Localize,Cost,Damage,CoolDown,GoldMultiplier,CatIndex,FaceIndex\n"
    "Tabby,k,0,0,0,0,1,1\n"
    "Tux,k,300,10,4,20,2,2\n"
    "Calico,k,600,5,2,30,3,3\n"
    "Plain,k,0,0,0,0,0,0\n";

class SkinsTest : public testing_support::EquipmentItemsTest {
protected:
    // The base set-up runs first, then the table and the two events are added. The "save" entries
    // expected below come from the base fixture.
    void SetUp() override {
        EquipmentItemsTest::SetUp();
        SetTable<SkinRow>("Skin", kSkins);
        Record(Skins::Changed(), "Changed");
        Record(Skins::Purchased(), "Purchased");
    }

    // Skips the price, the row check and the events, so it can also plant a name that has no row,
    // such as "Gone".
    static void Own(const std::vector<std::string>& names) {
        for (const std::string& name : names) ProcessPlayerData().OwnedSkins.Add(name);
    }
    static std::vector<std::string> Owned() {
        std::vector<std::string> names;
        for (const auto& name : ProcessPlayerData().OwnedSkins) names.push_back(name.value_or(""));
        return names;
    }
};

TEST_F(SkinsTest, TheDefaultGrantOwnsAndWearsTheFirstRowOnceAndKeepsAWornSkin) {
    Skins::GrantDefault();
    EXPECT_EQ(Owned(), std::vector<std::string>{"Tabby"});
    EXPECT_EQ(Skins::Equipped(), "Tabby");
    EXPECT_EQ(journal_, (std::vector<std::string>{"Changed", "save"}));

    Own({"Tux"});
    ASSERT_TRUE(Skins::Equip("Tux"));
    // Tabby is already owned and Tux is worn, so the second grant must neither add a duplicate nor
    // take Tux off.
    Skins::GrantDefault();
    EXPECT_EQ(Owned(), (std::vector<std::string>{"Tabby", "Tux"}));
    EXPECT_EQ(Skins::Equipped(), "Tux");
}

TEST_F(SkinsTest, TheDefaultGrantNeedsRows) {
    // A table with a header but no rows: the grant throws, while the two lookups answer with null.
    SetTable<SkinRow>("Skin", "Name,Localize,Cost\n");
    EXPECT_EQ(ErrorOf<GameDataError>(&Skins::GrantDefault), "Missing required Skin table rows.");
    EXPECT_EQ(Skins::DefaultRow(), nullptr);
    EXPECT_EQ(Skins::EquippedRow(), nullptr);
}

TEST_F(SkinsTest, EveryOwnedSkinAddsItsBonusesWhicheverIsWorn) {
    EXPECT_FLOAT_EQ(Skins::DamageMultiplier(), 1.0f);
    Own({"Tux", "Calico"});
    // The percentages of all owned skins are summed, then added to 1: damage 10 + 5 gives 1.15,
    // cooldown 4 + 2 gives 1.06, gold 20 + 30 gives 1.5. Changing the worn skin must not move
    // them.
    for (const char* worn : {"Tux", "Calico"}) {
        ASSERT_TRUE(Skins::Equip(worn));
        EXPECT_FLOAT_EQ(Skins::DamageMultiplier(), 1.15f) << worn;
        EXPECT_FLOAT_EQ(Skins::AttackSpeedMultiplier(), 1.06f) << worn;
        EXPECT_FLOAT_EQ(Skins::GoldMultiplier(), 1.5f) << worn;
    }

    Own({"Gone"});
    EXPECT_EQ(ErrorOf<GameDataError>([] { Skins::GoldMultiplier(); }), "Missing required Skin row 'Gone'.");
}

TEST_F(SkinsTest, APurchaseSpendsOwnsReportsThenSaves) {
    Stars::Add(1000);
    Skins::GrantDefault();
    // Drops the entries of the default grant so that the list below belongs to the purchase alone.
    journal_.clear();

    ASSERT_TRUE(Skins::Purchase("Tux"));
    // 1000 - 300 for Tux. Tabby stays on, because a purchase changes the worn skin only when
    // nothing is worn.
    EXPECT_EQ(Stars::Amount(), 700);
    EXPECT_EQ(Skins::Equipped(), "Tabby");
    EXPECT_TRUE(Skins::IsOwned("Tux"));
    EXPECT_EQ(journal_, (std::vector<std::string>{"Purchased", "Changed", "save"}));
}

TEST_F(SkinsTest, APurchaseWithNothingWornWearsTheSkin) {
    Stars::Add(1000);
    ASSERT_TRUE(Skins::Purchase("Calico"));
    EXPECT_TRUE(Skins::IsEquipped("Calico"));
    ASSERT_TRUE(Skins::Purchase("Plain"));  // not for sale, so free
    // 1000 - 600 for Calico; Plain costs 0 and takes nothing.
    EXPECT_EQ(Stars::Amount(), 400);
    EXPECT_TRUE(Skins::IsEquipped("Calico"));
}

TEST_F(SkinsTest, RefusedPurchasesChangeNothing) {
    Stars::Add(500);
    Own({"Tux"});
    const struct {
        const char* name;
        const char* why;
    } cases[] = {{"Tux", "already owned"}, {"Nope", "no row"}, {"Calico", "too few stars"}};
    // Calico costs 600 and only 500 stars are there. Each refusal has to come before any spending,
    // so the balance is checked after every case.
    for (const auto& c : cases) {
        EXPECT_FALSE(Skins::Purchase(c.name)) << c.why;
        EXPECT_EQ(Stars::Amount(), 500) << c.why;
    }
    EXPECT_EQ(Owned(), std::vector<std::string>{"Tux"});
    EXPECT_TRUE(Skins::Equipped().empty());
    EXPECT_TRUE(journal_.empty());
}

TEST_F(SkinsTest, OnlyAnOwnedSkinCanBeWorn) {
    EXPECT_FALSE(Skins::Equip("Tux"));
    EXPECT_TRUE(journal_.empty());
    Own({"Tux"});
    EXPECT_TRUE(Skins::Equip("Tux"));
    EXPECT_TRUE(Skins::IsEquipped("Tux"));
    EXPECT_EQ(journal_, (std::vector<std::string>{"Changed", "save"}));
}

TEST_F(SkinsTest, TheDrawnRowFallsBackToTheFirstRowWithSprites) {
    // Ghost is a second row without sprites, placed last, so the fallback has to look past its own
    // position to Tabby at the top.
    SetTable<SkinRow>("Skin", std::string(kSkins) + "Ghost,k,0,0,0,0,0,0\n");
    Own({"Tux", "Plain", "Ghost"});
    ASSERT_TRUE(Skins::Equip("Tux"));
    EXPECT_EQ(Skins::EquippedRow()->Name, "Tux");
    ASSERT_TRUE(Skins::Equip("Plain"));
    EXPECT_EQ(Skins::EquippedRow()->Name, "Tabby");

    // Tabby and Tux are gone from the table, but the save still wears Plain.
    SetTable<SkinRow>("Skin",
                      "Name,Localize,Cost,Damage,CoolDown,GoldMultiplier,CatIndex,FaceIndex\n"
                      "Ghost,k,0,0,0,0,0,0\nPlain,k,0,0,0,0,0,0\n");
    EXPECT_EQ(Skins::EquippedRow()->Name, "Plain");  // no row has sprites: the worn one
    ProcessPlayerData().EquippedSkin.SetValue(std::string());
    EXPECT_EQ(Skins::EquippedRow()->Name, "Ghost");  // nothing worn: the first row

    // The sprite fallback does not cover a worn name without a row: that throws.
    ProcessPlayerData().EquippedSkin.SetValue(std::string("Tux"));
    EXPECT_EQ(ErrorOf<GameDataError>([] { Skins::EquippedRow(); }), "Missing required Skin row 'Tux'.");
}

TEST_F(SkinsTest, PurchasedCountAndOwnsAllCountOnlySkinsForSale) {
    Own({"Tabby", "Tux"});
    // Tabby costs 0 and is not counted, leaving Tux.
    EXPECT_EQ(Skins::PurchasedCount(), 1);
    EXPECT_FALSE(Skins::OwnsAllPurchasable());
    Own({"Calico"});
    EXPECT_EQ(Skins::PurchasedCount(), 2);
    // True although Plain is not owned, since a free skin is not for sale.
    EXPECT_TRUE(Skins::OwnsAllPurchasable());

    // With nothing for sale the answer is false, not true by default. The owned names Tux and
    // Calico now lack rows and are simply not counted.
    SetTable<SkinRow>("Skin", "Name,Localize,Cost\nTabby,k,0\n");
    EXPECT_FALSE(Skins::OwnsAllPurchasable());
    EXPECT_EQ(Skins::PurchasedCount(), 0);
}

}  // namespace
}  // namespace quorbit
