// The skin screen on its shipped template, over the real skin model.
#include "ui/panels/UI_Panel_Skin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/currency/Stars.h"
#include "core/data/rows/SkinRow.h"
#include "core/save/ProcessPlayerData.h"
#include "framework/ui/UI_Text.h"
#include "game/ui/panels/EquipmentScreenFixture.h"
#include "progression/Skins.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

class UI_Panel_SkinTest : public testing_support::EquipmentScreenFixture {
protected:
    void SetUp() override {
        EquipmentScreenFixture::SetUp();
        ShipAssets(assets_, {"Prefabs/UI/Panel/UI_Panel_Skin.json", "Prefabs/UI/Component/UI_SkinCell.json"});
        // The rows are out of order on purpose for the sorting test. Only Tux costs stars, and it
        // has all three bonuses, while "2" has damage alone, so their sum can be checked.
        SetTable<SkinRow>("Skin",
                          "Name,Localize,Cost,Damage,CoolDown,GoldMultiplier,CatIndex,FaceIndex\n"
                          "10,k,0,0,0,0,0,0\nTux,k,300,10,4,20,2,2\n2,k,0,1.5,0,0,0,0\n"
                          "1,k,0,0,0,0,0,0\nAbby,k,0,0,0,0,1,1\n");
    }

    static std::vector<std::string> CellNames(const UI_Panel_Skin& panel) {
        std::vector<std::string> names;
        engine::GameObject& content = Part(panel, "Content");
        for (int i = 0; i < content.ChildCount(); ++i) names.push_back(content.Child(i)->Name());
        return names;
    }
    // Reads the lock state from the cell's mask and also fails the test if the lock picture
    // disagrees with it.
    static bool Locked(const UI_Panel_Skin& panel, const std::string& cell) {
        engine::GameObject& view = Part(panel, cell);
        const bool mask = Part(view, "Mask").ActiveInHierarchy();
        EXPECT_EQ(Part(view, "imgLock").ActiveInHierarchy(), mask) << cell << ": mask and lock go together";
        return mask;
    }
    static std::string Stat(const UI_Panel_Skin& panel, const char* line) {
        return Part(Part(panel, line), "txtValue").GetComponent<halvicorn::UI_Text>()->Text().value_or("");
    }
    // Whether the check mark shows, centred on the cell's lock.
    static bool CheckOn(const UI_Panel_Skin& panel, const std::string& cell) {
        // The mark is searched from the panel and not from the cell, so its position tells which
        // skin it marks. A hidden mark returns false with no position check; a shown mark on the
        // wrong cell returns true but fails the test.
        engine::GameObject& check = Part(panel, "imgCheck");
        if (!check.ActiveInHierarchy()) return false;
        const engine::Vector2 mark = UiDriver::CenterOf(check);
        const engine::Vector2 lock = UiDriver::CenterOf(Part(Part(panel, cell), "imgLock"));
        EXPECT_NEAR(mark.x, lock.x, 0.5f) << cell;
        EXPECT_NEAR(mark.y, lock.y, 0.5f) << cell;
        return true;
    }
};

// Compared as text, "10" would come before "2". By value the order is 1, 2, 10, followed by the
// other names alphabetically, although the table lists Tux before Abby.
TEST_F(UI_Panel_SkinTest, NumericNamesListByValueBeforeTheOthers) {
    EXPECT_EQ(CellNames(Open<UI_Panel_Skin>()),
              (std::vector<std::string>{"Skin_1", "Skin_2", "Skin_10", "Skin_Abby", "Skin_Tux"}));
}

TEST_F(UI_Panel_SkinTest, ALocaleChangeRebuildsTheShownListOnly) {
    UI_Panel_Skin& panel = Open<UI_Panel_Skin>();
    // Replacing the table does not redraw the list by itself; the locale change that follows makes
    // the open panel read the new rows.
    SetTable<SkinRow>("Skin", "Name,Localize,Cost\nTux,k,300\n3,k,0\n");
    testing_support::SelectTestLocale("ko", "General", {});
    EXPECT_EQ(CellNames(panel), (std::vector<std::string>{"Skin_3", "Skin_Tux"}));

    // After closing, the same steps must leave the old list alone. Skin_3 is missing from the
    // newest table, so its cell still being there proves that no rebuild took place.
    panel.CloseImmediately();
    SetTable<SkinRow>("Skin", "Name,Localize,Cost\nTux,k,300\n");
    testing_support::SelectTestLocale("en", "General", {});
    EXPECT_EQ(CellNames(panel), (std::vector<std::string>{"Skin_3", "Skin_Tux"})) << "a pooled screen waits";
}

TEST_F(UI_Panel_SkinTest, ATappedCellAsksForTheSkinInfoPopup) {
    UI_Panel_Skin& panel = Open<UI_Panel_Skin>();
    driver_.Click(Part(panel, "Skin_Tux"));
    EXPECT_EQ(Opened("UI_Popup_Generic", "UI_Popup_Skin_Info"), 1);
}

TEST_F(UI_Panel_SkinTest, ABoughtSkinLosesItsMaskAndLockAndAddsItsBonuses) {
    // Skin "2" is owned but not worn, so its 1.5 damage counts towards the total while no check
    // mark shows.
    ProcessPlayerData().OwnedSkins.Add("2");
    UI_Panel_Skin& panel = Open<UI_Panel_Skin>();
    EXPECT_TRUE(Locked(panel, "Skin_Tux"));
    EXPECT_FALSE(Locked(panel, "Skin_2"));
    EXPECT_EQ(Stat(panel, "UI_Info_Stat_Attack"), "+1.5%");
    EXPECT_FALSE(CheckOn(panel, "Skin_Tux")) << "no skin is worn";

    // Exactly the price of Tux. Its 10 damage joins the 1.5 of skin "2" to give +11.5%, and its
    // CoolDown of 4 appears on the speed line.
    Stars::Add(300);
    ASSERT_TRUE(Skins::Purchase("Tux"));
    // The panel stays open and gets one frame to show the purchase.
    Frames(1);
    EXPECT_FALSE(Locked(panel, "Skin_Tux"));
    EXPECT_EQ(Stat(panel, "UI_Info_Stat_Attack"), "+11.5%");
    EXPECT_EQ(Stat(panel, "UI_Info_Stat_Speed"), "+4%");
    EXPECT_EQ(Stat(panel, "UI_Info_Stat_GoldGain"), "+20%");
    EXPECT_TRUE(CheckOn(panel, "Skin_Tux")) << "the bought skin is worn, as none was";
}

TEST_F(UI_Panel_SkinTest, TheCheckMarkSitsOnTheWornSkinsLockAlsoAfterReopening) {
    // Ownership is written straight to the save, so that Equip accepts the skin without a
    // purchase.
    ProcessPlayerData().OwnedSkins.Add("10");
    ASSERT_TRUE(Skins::Equip("10"));
    UI_Panel_Skin& panel = Open<UI_Panel_Skin>();
    EXPECT_TRUE(CheckOn(panel, "Skin_10"));

    // The second opening has to place the mark again, and CheckOn compares its centre with the
    // lock to within half a unit.
    panel.CloseImmediately();
    UI_Panel_Skin& again = Open<UI_Panel_Skin>();
    EXPECT_TRUE(CheckOn(again, "Skin_10"));
}

}  // namespace
}  // namespace quorbit
