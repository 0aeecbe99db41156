/*
 * Checks the pool that spawns inventory buttons from a template, by writing variants of that
 * template and looking at the children that appear under the grid. A test calls ItemTemplate first
 * and Pool second, so that the pool finds the wanted variant when it spawns. The variants leave
 * out the canvas group, which is tolerated, or the drag handle, which is not.
 */
#include "ui/equipment/InventoryButtonPool.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "game/ui/equipment/EquipmentLookFixture.h"
#include "support/UiDriver.h"
#include "ui/drag/DragMergeRegistry.h"

namespace quorbit {
namespace {

using engine::GameObject;
using testing_support::UiDriver;

// The rect values differ from a full stretch, so a test can see the pool overwrite them. The two
// placeholders have to be replaced before the text is valid JSON.
constexpr const char* kItem = R"({"components": [
  {"type": "RectTransform", "fields": {"anchorMin": [0.2, 0.2], "sizeDelta": [40, 40], "anchoredPosition": [5, 5]}},
  {"type": "Image"}, {"type": "Button"}, {"type": "UI_Button"}, %CANVAS% %DRAG%],
  "children": [{"name": "txtLabel", "components": [{"type": "Text"}, {"type": "UI_Text"}]}]})";

class InventoryButtonPoolTest : public testing_support::EquipmentLookFixture {
protected:
    void SetUp() override {
        EquipmentLookFixture::SetUp();
        ServiceRootUI::Set(&ui_);
        grid_ = &UiDriver::CreateImage("Grid", UiDriver::CreateCanvas("Canvas"));
    }
    void ItemTemplate(bool canvasGroup, bool drag) const {
        std::string text = kItem;
        // The 8 is the length of the placeholder. The replacement brings its own comma, so leaving
        // the component out leaves no stray one behind.
        text.replace(text.find("%CANVAS%"), 8, canvasGroup ? R"({"type": "CanvasGroup"},)" : "");
        // This is the last entry of the list and has no comma after it, so something must stand
        // here; a UI_Image fills the place when the drag handle is left out.
        text.replace(text.find("%DRAG%"), 6, drag ? R"({"type": "DragMergeItem"})" : R"({"type": "UI_Image"})");
        Write("Prefabs/UI/Component/UI_InventoryItem.json", text);
    }
    InventoryButtonPool Pool() {
        return InventoryButtonPool(grid_->GetComponent<engine::RectTransform>(), "Item_", {1, 0, 0, 1},
                                   [this](int id, std::optional<DragMergeTarget>) { dropped_.push_back(id); });
    }

    UIManager ui_;
    GameObject* grid_ = nullptr;
    std::vector<int> dropped_;
};

TEST_F(InventoryButtonPoolTest, SpawnedButtonsAreStretchedTintedCaptionedAndRegisteredByItem) {
    ItemTemplate(true, true);
    InventoryButtonPool pool = Pool();
    // Filling index 1 of an empty pool also spawns index 0, hence two children. The filled one is
    // named after its item, 42, not after its index.
    pool.Set(1, 42, "Blaster");

    ASSERT_EQ(grid_->ChildCount(), 2);
    GameObject& first = *grid_->Child(0);
    GameObject& second = *grid_->Child(1);
    EXPECT_EQ(first.Name(), "Item_0");
    EXPECT_EQ(second.Name(), "Item_42");
    // The template's anchor of 0.2, size of 40 and offset of 5 all have to give way to a full
    // stretch.
    auto& rect = *second.GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect.AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect.SizeDelta(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect.AnchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(second.GetComponent<halvicorn::UI_Button>()->Color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(second.GetComponent<halvicorn::UI_Button>()->Text(), "Blaster");
    // These buttons are found by item alone, so slot and cell both stay at -1.
    EXPECT_EQ(DragMergeRegistry::Find(&second), (DragMergeTarget{.SlotIndex = -1, .ItemId = 42, .CellIndex = -1}));
    EXPECT_EQ(pool.GetOrCreate(1)->Drag->id, 42);

    // Hiding starts at the given index, so index 0 stays visible, and the hidden button also loses
    // its registration as a drop target.
    pool.HideFrom(1);
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());
    EXPECT_FALSE(DragMergeRegistry::Find(&second));
}

TEST_F(InventoryButtonPoolTest, AnItemWithoutACanvasGroupIsLoggedAndStillUsed) {
    engine::LogCapture log;
    ItemTemplate(false, true);
    InventoryButtonPool pool = Pool();
    // The missing group is only logged; the entry is still handed out.
    EXPECT_NE(pool.GetOrCreate(0), nullptr);
    EXPECT_TRUE(log.Contains("[InventoryButtonPool] UI_InventoryItem is missing CanvasGroup."));
}

TEST_F(InventoryButtonPoolTest, AnItemWithoutADragHandleIsRefused) {
    engine::LogCapture log;
    ItemTemplate(true, false);
    InventoryButtonPool pool = Pool();
    EXPECT_EQ(pool.GetOrCreate(0), nullptr);
    EXPECT_TRUE(log.Contains("[InventoryButtonPool] UI_InventoryItem is missing DragMergeItem."));
    // Set has to cope with an entry that could not be created, also when it is asked again for the
    // same index.
    pool.Set(0, 3, "x");
    pool.Set(0, 3, "x");
    UiDriver::Frames(1);
    int shown = 0;
    // Only active children count, so a refused button may still exist as long as it is not
    // visible.
    for (const GameObject* child : grid_->Children()) shown += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, 0);
}

}  // namespace
}  // namespace quorbit
