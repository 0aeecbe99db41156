/*
 * Drives an EngineInventoryCellPool over a grid built in code and checks the text it writes into a
 * cell and the warning it logs. SetUp loads a one-row Engine table, and each test places its cells
 * under the grid before it builds the pool over them.
 */
#include "ui/equipment/EngineInventoryCellPool.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/data/rows/EngineRow.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Text.h"
#include "game/progression/EquipmentItemsTest.h"
#include "game/ui/equipment/PlacedCell.h"
#include "support/UiDriver.h"
#include "ui/drag/DragMergeItem.h"

namespace quorbit {
namespace {

using engine::GameObject;
using testing_support::UiDriver;

class EngineInventoryCellPoolTest : public testing_support::EquipmentItemsTest {
protected:
    void SetUp() override {
        EquipmentItemsTest::SetUp();
        // The test engine has to match this row by kind and grade; its 5.5 and 2 come back on
        // screen as "+5.5%" and "+2%".
        SetTable<EngineRow>("Engine", "Name,Localize,Grade,GoldMultiplier,MoveSpeed\nA,engine_2,C,5.5,2\n");
        grid_ = &UiDriver::CreateImage("Grid", UiDriver::CreateCanvas("Canvas"));
    }
    GameObject& Cell(int index) {
        return testing_support::PlacedCell<UI_DexCell>(*grid_, "UI_DexCell" + std::to_string(index));
    }
    static halvicorn::UI_Text& Text(GameObject& parent, std::string name, std::string shown) {
        GameObject& object = GameObject::Create(std::move(name), &parent);
        engine::RectTransform::Of(object);
        object.AddComponent<engine::Text>();
        auto& text = object.AddComponent<halvicorn::UI_Text>();
        text.SetText(std::move(shown));
        return text;
    }
    engine::RectTransform* Grid() const { return grid_->GetComponent<engine::RectTransform>(); }

    GameObject* grid_ = nullptr;
};

TEST_F(EngineInventoryCellPoolTest, TheFirstStatTextShowsTheGoldBonusTheSecondTheSpeedAndTheThirdIsLeftAlone) {
    GameObject& cell = Cell(0);
    GameObject& info = GameObject::Create("Info", &cell);
    // A braced list is evaluated left to right, so the three texts named "txtAttack" become
    // children of "Info" in the order a, b, c. Only that order tells them apart.
    std::vector<halvicorn::UI_Text*> texts = {&Text(info, "txtAttack", "a"), &Text(cell, "txtOther", "o"),
                                              &Text(info, "txtAttack", "b"), &Text(info, "txtAttack", "c")};
    EngineInventoryCellPool pool(Grid(), {}, {});

    pool.Set(0, {4, WeaponGrade::C, EngineType::Engine2});

    std::vector<std::optional<std::string>> shown;
    for (halvicorn::UI_Text* text : texts) shown.push_back(text->Text());
    // GoldMultiplier 5.5 fills the first "txtAttack" and MoveSpeed 2 the second; "o" is kept
    // because of its name, "c" because it is the third.
    EXPECT_EQ(shown, (std::vector<std::optional<std::string>>{"+5.5%", "o", "+2%", "c"}));
    EXPECT_EQ(pool.EntryAt(0)->Drag->id, 4);
}

TEST_F(EngineInventoryCellPoolTest, AShortGridIsWarnedInTheEnginePoolsOwnWords) {
    for (int i = 0; i < 12; ++i) Cell(i);
    EngineInventoryCellPool pool(Grid(), {}, {});
    engine::LogCapture log;
    // Both arguments lie past the 12 placed cells, so no cell is emptied and only the shortage, 12
    // of 16, is left to report.
    pool.ShowEmptyFrom(16, 16);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{
                  "[EngineInventoryCellPool] Grid has 12/16 placed UI_DexCell entries. Add the missing cells to the prefab."});
}

}  // namespace
}  // namespace quorbit
