/*
 * Opens the engine dex from its shipped templates and checks which cells its grid lists and how a
 * discovered engine differs from an undiscovered one. The fixture copies the templates and
 * publishes its own UIManager through ServiceRootUI; each test then arranges table, save data or
 * template before OpenPanel, because the cells are read straight after opening. Cells are
 * identified by their object names, in grid order.
 */
#include "ui/panels/UI_Panel_EngineDex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/rows/EngineRow.h"
#include "core/save/PlayerData.h"
#include "core/save/ProcessPlayerData.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "game/ui/equipment/EquipmentLookFixture.h"
#include "progression/Engines.h"
#include "ui/equipment/UIGradePalette.h"
#include "ui/equipment/UI_DexCell.h"

namespace quorbit {
namespace {

class UI_Panel_EngineDexTest : public testing_support::EquipmentLookFixture {
protected:
    void SetUp() override {
        EquipmentLookFixture::SetUp();
        for (const char* file : {"Prefabs/UI/UI_Root.json", "Prefabs/UI/Panel/UI_Panel_EngineDex.json",
                                 "Prefabs/UI/Component/UI_DexCell.json"})
            CopyShipped(file);
        // The registered pointer refers to a member of this fixture, so TearDown clears it before
        // the member is destroyed.
        ServiceRootUI::Set(&ui_);
    }
    void TearDown() override {
        ServiceRootUI::Set(nullptr);
        EquipmentLookFixture::TearDown();
    }
    std::vector<std::string> CellNames(UI_Panel_EngineDex& panel) const {
        std::vector<std::string> names;
        for (const engine::GameObject* cell : panel.GetGameObject().FindDescendant("Grid")->Children())
            names.push_back(cell->Name());
        return names;
    }

    UIManager ui_;
};

// No engine table is set here, so the expected names come from the type numbers: Engine_1 to
// Engine_13.
TEST_F(UI_Panel_EngineDexTest, WithoutAnEngineTableThePanelListsTheThirteenTypes) {
    UI_Panel_EngineDex* panel = ui_.OpenPanel<UI_Panel_EngineDex>();
    ASSERT_NE(panel, nullptr);
    std::vector<std::string> expected;
    for (int n = 1; n <= 13; ++n) expected.push_back("Engine_" + std::to_string(n));
    EXPECT_EQ(CellNames(*panel), expected);
}

TEST_F(UI_Panel_EngineDexTest, RowsListInTableOrderAndOnlyDiscoveredOnesShowTheirGrade) {
    Sheet("Sprites/UI/Dex/UI_Panel_Small_0");
    Sheet("Sprites/UI/Dex/UI_Panel_Small_3");
    // The B row stands before the D row, so an order sorted by rising grade would fail the name
    // check.
    SetTable<EngineRow>("Engine", "Name,Localize,Grade,GoldMultiplier,MoveSpeed\n"
                                  "Piston_B,engine_2,B,1,1\nPiston_D,engine_1,D,1,1\n");
    // The key pairs grade B with Engine2, which matches the Piston_B row (engine_2, B). Piston_D
    // stays undiscovered and must show txtEmpty and the empty colour instead of its rank.
    ProcessPlayerData().DiscoveredEngines.Set(Engines::Key(WeaponGrade::B, EngineType::Engine2), 1);

    UI_Panel_EngineDex* panel = ui_.OpenPanel<UI_Panel_EngineDex>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(CellNames(*panel), (std::vector<std::string>{"Piston_B", "Piston_D"}));
    engine::GameObject& grid = *panel->GetGameObject().FindDescendant("Grid");
    engine::GameObject& found = *grid.Child(0);
    engine::GameObject& missing = *grid.Child(1);
    EXPECT_EQ(found.FindDescendant("txtRank")->GetComponent<halvicorn::UI_Text>()->Text(), "B");
    EXPECT_TRUE(found.FindDescendant("txtRank")->ActiveSelf());
    EXPECT_EQ(found.FindDescendant("btnCell")->GetComponent<halvicorn::UI_Image>()->Sprite()->name, "UI_Panel_Small_3");
    EXPECT_FALSE(missing.FindDescendant("txtRank")->ActiveSelf());
    EXPECT_TRUE(missing.FindDescendant("txtEmpty")->ActiveSelf());
    EXPECT_EQ(missing.FindDescendant("imgCell_F")->GetComponent<halvicorn::UI_Image>()->Color(),
              UIGradePalette::EmptyDexCell);
}

TEST_F(UI_Panel_EngineDexTest, ACellTemplateWithoutTheCellViewIsLoggedAndSkipped) {
    // Replaces the template copied in SetUp, before the panel opens. With no table the panel wants
    // thirteen cells, and each one logs the missing view, hence 13.
    Write("Prefabs/UI/Component/UI_DexCell.json", R"({"components": [{"type": "RectTransform"}]})");
    engine::LogCapture log;
    UI_Panel_EngineDex* panel = ui_.OpenPanel<UI_Panel_EngineDex>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(log.Count("[UI_Panel_DexBase] UI_DexCell prefab is missing UI_DexCell."), 13);
}

}  // namespace
}  // namespace quorbit
