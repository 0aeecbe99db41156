/*
 * Tests how the panel binder looks up the inventory grid and named buttons below a panel, and what
 * it logs when they are absent or incomplete. Each case builds a small hierarchy, calls the binder
 * and compares both the result and the exact list of messages, so an extra message fails as well.
 * The context string passed in, "Panel", is the prefix of every message expected here.
 */
#include "ui/equipment/UIEquipmentPanelBinder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Button.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using engine::GameObject;
using testing_support::UiDriver;

class UIEquipmentPanelBinderTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        panel_ = &UiDriver::CreateImage("imgPanel", UiDriver::CreateCanvas("Canvas"));
    }
    // A "Grid" under a holder of its own, with that many cells and one unrelated child.
    GameObject& Grid(const std::string& holder, int cells) {
        GameObject& grid = UiDriver::CreateImage("Grid", UiDriver::CreateImage(holder, *panel_));
        // The names carry a number, as in "UI_DexCell (3)", so the binder can't be comparing whole
        // names with "UI_DexCell".
        for (int i = 0; i < cells; ++i) UiDriver::CreateImage("UI_DexCell (" + std::to_string(i) + ")", grid);
        // Must not be counted: a grid of 12 cells has 13 children and is still reported as 12/16.
        UiDriver::CreateImage("Title", grid);
        return grid;
    }

    GameObject* panel_ = nullptr;
};

TEST_F(UIEquipmentPanelBinderTest, TheGridWithTheMostCellsWinsTheFirstOnATieAndAShortOneIsWarned) {
    // A second count of -1 means that no second grid is built at all, unlike a grid with 0 cells.
    const struct {
        int first, second;
        bool firstWins;
        std::vector<std::string> warnings;
    } cases[] = {
        {16, 20, false, {}},
        {12, 12, true, {"[Panel] Selected Grid 'Grid' has 12/16 'UI_DexCell' entries."}},
        {0, -1, true, {"[Panel] Selected Grid 'Grid' has 0/16 'UI_DexCell' entries."}},
    };
    for (const auto& c : cases) {
        // Points panel_ at a new panel, so grids built for earlier cases are not below the one
        // being searched.
        SetUp();
        GameObject& first = Grid("A", c.first);
        GameObject* second = c.second >= 0 ? &Grid("B", c.second) : nullptr;
        // The second grid is inactive and still has to win with 20 cells against 16.
        if (second) second->SetActive(false);

        engine::LogCapture log;
        engine::RectTransform* grid = UIEquipmentPanelBinder::InventoryGrid(panel_, "UI_DexCell", 16, "Panel");

        const std::string label = std::to_string(c.first) + " vs " + std::to_string(c.second);
        // A case without a second grid must expect the first to win, or a null pointer would be
        // used here.
        EXPECT_EQ(grid, (c.firstWins ? &first : second)->GetComponent<engine::RectTransform>()) << label;
        EXPECT_EQ(log.Messages(engine::LogLevel::Warning), c.warnings) << label;
    }
}

TEST_F(UIEquipmentPanelBinderTest, WithoutAGridNoneIsChosenAndTheErrorNamesTheContext) {
    // The casts give both list entries the same type, which the loop needs to deduce its list. A
    // panel without a grid and a null panel have to end in the same error.
    for (const GameObject* panel : {static_cast<const GameObject*>(panel_), static_cast<const GameObject*>(nullptr)}) {
        engine::LogCapture log;
        EXPECT_EQ(UIEquipmentPanelBinder::InventoryGrid(panel, "UI_DexCell", 16, "Panel"), nullptr);
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{"[Panel] Missing inventory Grid."});
    }
}

TEST_F(UIEquipmentPanelBinderTest, AButtonIsMissingLoudlyOnlyWhenRequiredAndAChildWithoutOneAlways) {
    UiDriver::CreateImage("btnDraw", *panel_).AddComponent<halvicorn::UI_Button>();
    UiDriver::CreateImage("btnPlain", *panel_);
    // "required" only decides whether an absent child is an error. A child that exists without a
    // UI_Button is logged even when the button is optional, as "btnPlain" shows.
    const struct {
        std::string name;
        bool required, found;
        std::vector<std::string> errors;
    } cases[] = {
        {"btnDraw", true, true, {}},
        {"btnGone", false, false, {}},
        {"btnGone", true, false, {"[Panel] Missing child 'btnGone' under 'imgPanel'."}},
        {"btnPlain", false, false, {"[Panel] 'btnPlain' is missing UI_Button."}},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(UIEquipmentPanelBinder::Button(panel_, c.name, "Panel", c.required) != nullptr, c.found) << c.name;
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), c.errors) << c.name;
    }
}

}  // namespace
}  // namespace quorbit
