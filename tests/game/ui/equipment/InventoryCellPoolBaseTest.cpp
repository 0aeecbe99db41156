/*
 * Tests the shared cell pool through a minimal pool whose view just records the text it was given.
 * The first group covers which placed cells are collected, in what order, and how filled, empty
 * and surplus cells end up. The drag group then moves a simulated pointer over two cells and
 * checks the drop and click handlers. Cells have to be placed before a pool is built, because
 * collecting happens in its constructor. An entry's root carries the view, while its button is the
 * key under which the cell is registered as a drop target.
 */
#include "ui/equipment/InventoryCellPoolBase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Button.h"
#include "game/ui/equipment/PlacedCell.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/drag/DragMergeItem.h"
#include "ui/drag/DragMergeRegistry.h"

namespace quorbit {
namespace {

using engine::GameObject;
using testing_support::UiDriver;

class CellView : public halvicorn::UIBase {
public:
    std::string shown;
};

struct Item {
    int id;
};

class ItemPool final : public InventoryCellPoolBase<Item, CellView> {
public:
    ItemPool(engine::RectTransform* grid, DropHandler onDropped = {}, ClickHandler onClicked = {})
        : InventoryCellPoolBase(grid, std::move(onDropped), std::move(onClicked), "ItemPool", "CellView") {
        // In this constructor body virtual calls already reach the overrides below, which they
        // would not do while the base class is still being constructed.
        CollectPlacedCells();
    }

protected:
    // This id is what the tests find again on the drag handle, in the registry and in the reported
    // drops.
    int ItemId(const Item& item) const override { return item.id; }
    void ApplyItem(Entry& entry, const Item& item) override { entry.View->shown = std::to_string(item.id); }
    // A word can't be mistaken for an item's number, so a test can tell an emptied cell from one
    // that still shows its item.
    void ApplyEmptyView(Entry& entry) override { entry.View->shown = "empty"; }
};

class InventoryCellPoolBaseTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject& canvas = UiDriver::CreateCanvas("Canvas");
        grid_ = &UiDriver::CreateImage("Grid", canvas, {0, 0}, {1000, 1000});
    }

    static GameObject& Cell(GameObject& parent, std::string name, engine::Vector2 position = {0, 0}) {
        return testing_support::PlacedCell<CellView>(parent, std::move(name), position);
    }
    engine::RectTransform* Grid() const { return grid_->GetComponent<engine::RectTransform>(); }
    static std::vector<std::string> Roots(const ItemPool& pool) {
        std::vector<std::string> names;
        for (int i = 0; i < pool.Count(); ++i) names.push_back(pool.EntryAt(i)->Root->Name());
        return names;
    }
    // Returns the clickable child, not the cell's root; registry lookups and pointer positions
    // both need this object.
    static GameObject& ButtonOf(const ItemPool& pool, int index) {
        return pool.EntryAt(index)->Button->GetGameObject();
    }

    GameObject* grid_ = nullptr;
};

TEST_F(InventoryCellPoolBaseTest, CellsComeInSiblingPathOrderOncePerRootAndIncompleteOnesAreLeftOut) {
    // Authored out of name order and at different depths; "C" sits inside a row placed after "B".
    Cell(*grid_, "D");
    // The grid's children end up as D, Row, B, Frame, and Row holds A and C. Their sibling paths
    // 0, 1/0, 1/1 and 2 give D, A, C, B, although C is created last.
    GameObject& row = UiDriver::CreateImage("Row", *grid_);
    GameObject& nested = Cell(row, "A");
    // Root A already has a button, so this one must add neither a second entry nor an error.
    UiDriver::CreateImage("btnCell", nested);  // a second button under one root
    // An inactive cell is collected like the others.
    Cell(*grid_, "B").SetActive(false);
    Cell(row, "C");
    grid_->FindChild("Row")->SetSiblingIndex(1);
    GameObject& bare = UiDriver::CreateImage("Frame", *grid_);
    // Neither this button nor "Frame" has a CellView, so the errors name "btnCell" itself as the
    // root and the cell is left out.
    UiDriver::CreateImage("btnCell", bare).AddComponent<halvicorn::UI_Button>();

    // The errors are logged while the pool is constructed, so the capture has to be in place
    // before it.
    engine::LogCapture log;
    ItemPool pool(Grid());

    EXPECT_EQ(Roots(pool), (std::vector<std::string>{"D", "A", "C", "B"}));
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"[ItemPool] 'btnCell' is missing CellView.",
                                        "[ItemPool] 'btnCell' is missing DragMergeItem.",
                                        "[ItemPool] 'btnCell' is missing CanvasGroup."}))
        << "a button with no view above it is its own root";
}

TEST_F(InventoryCellPoolBaseTest, EveryMissingPartIsReportedAndTheGroupStillBlocksRaycasts) {
    GameObject& root = UiDriver::CreateImage("Cell", *grid_);
    root.AddComponent<CellView>();
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // Starts out switched off, so the last check can only pass if the pool turned it on, even
    // though it rejects this cell.
    group.SetBlocksRaycasts(false);
    // This button's root has a view and a group, so just two parts are missing: UI_Button,
    // reported under the button's name, and DragMergeItem, reported under the root's.
    UiDriver::CreateImage("btnCell", root);
    // With no view above it this button is its own root and lacks all four parts, which makes six
    // errors in total.
    UiDriver::CreateImage("btnCell", *grid_);

    engine::LogCapture log;
    ItemPool pool(Grid());

    EXPECT_EQ(pool.Count(), 0);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[ItemPool] 'btnCell' is missing UI_Button.", "[ItemPool] 'Cell' is missing DragMergeItem.",
                  "[ItemPool] 'btnCell' is missing CellView.", "[ItemPool] 'btnCell' is missing UI_Button.",
                  "[ItemPool] 'btnCell' is missing DragMergeItem.", "[ItemPool] 'btnCell' is missing CanvasGroup."}));
    EXPECT_TRUE(group.BlocksRaycasts());
}

TEST_F(InventoryCellPoolBaseTest, ShowEmptyFromShowsTheRequestedCellsAndWarnsWhenTheGridIsShort) {
    const struct {
        int placed;
        std::vector<bool> active;  // sampled at cells 0, 15, 16, 19
        std::string warning;
    } cases[] = {
        {20, {true, true, false, false}, ""},
        {12, {true}, "[ItemPool] Grid has 12/16 placed CellView entries. Add the missing cells to the prefab."},
    };
    for (const auto& c : cases) {
        // The new grid sits beside the fixture's own and not inside it, so the pool sees only the
        // cells placed here.
        GameObject& grid = UiDriver::CreateImage("Grid" + std::to_string(c.placed), *grid_->Parent());
        // Even cells start active and odd ones inactive. Cell 15 therefore has to be switched on
        // and cell 16 switched off to match the expected states.
        for (int i = 0; i < c.placed; ++i) Cell(grid, "Cell" + std::to_string(i)).SetActive(i % 2 == 0);
        ItemPool pool(grid.GetComponent<engine::RectTransform>());
        // Cell i gets id i + 1. In the grid of 12, indexes 12 to 15 do not exist and Set has to
        // ignore them.
        for (int i = 0; i < 16; ++i) pool.Set(i, {i + 1});

        engine::LogCapture log;
        // Cells 0 to 2 keep their items, 3 to 15 are shown empty, and from 16 on they are hidden.
        // So cell 2 still reads "3" and cell 3 no longer reads "4".
        pool.ShowEmptyFrom(3, 16);

        const std::string label = std::to_string(c.placed) + " cells";
        const int sampled[] = {0, 15, 16, 19};
        // The short case lists one state only, because cells 15, 16 and 19 do not exist there.
        for (std::size_t k = 0; k < c.active.size(); ++k)
            EXPECT_EQ(pool.EntryAt(sampled[k])->Root->ActiveSelf(), c.active[k]) << label << ", cell " << sampled[k];
        EXPECT_EQ(pool.EntryAt(2)->View->shown, "3") << label;
        EXPECT_EQ(pool.EntryAt(3)->View->shown, "empty") << label;
        EXPECT_EQ(pool.EntryAt(3)->Drag->id, -1) << label;
        EXPECT_FALSE(pool.EntryAt(3)->Drag->Enabled()) << label;
        // An empty cell can't be dragged but stays registered with item -1, so that something can
        // be dropped on it.
        EXPECT_EQ(DragMergeRegistry::Find(&ButtonOf(pool, 3)), (DragMergeTarget{.ItemId = -1, .CellIndex = 3}));
        if (c.placed > 16) {
            // A hidden cell is no drop target at all.
            EXPECT_EQ(DragMergeRegistry::Find(&ButtonOf(pool, 17)), std::nullopt) << label;
        }
        EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
                  c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    }
}

TEST_F(InventoryCellPoolBaseTest, AGridlessPoolDoesNothingButWarn) {
    // With a null grid the pool has no entries, and Set and SetEmpty must return without touching
    // one.
    ItemPool pool(nullptr);
    pool.Set(0, {1});
    pool.SetEmpty(0);
    engine::LogCapture log;
    pool.ShowEmptyFrom(0, 16);
    EXPECT_EQ(pool.Count(), 0);
    EXPECT_TRUE(log.Contains("[ItemPool] Grid has 0/16 placed CellView entries."));
}

// Adds two filled cells, 7 on the left and 9 on the right, and records what the pool's handlers
// report. The pool is held in an optional because it can't be built until SetUp has placed the
// cells.
class InventoryCellDragTest : public InventoryCellPoolBaseTest {
protected:
    void SetUp() override {
        InventoryCellPoolBaseTest::SetUp();
        // The centres are 600 apart and a cell is 150 wide, so the pointer is never over both.
        Cell(*grid_, "Left", {-300, 0});
        Cell(*grid_, "Right", {300, 0});
        pool_.emplace(
            Grid(), [this](int id, std::optional<DragMergeTarget> target) { drops_.push_back({id, target}); },
            [this](const Item& item) { clicks_.push_back(item.id); });
        pool_->Set(0, {7});
        pool_->Set(1, {9});
        // Both cells are filled, so nothing is emptied; asking for 2 keeps both visible.
        pool_->ShowEmptyFrom(2, 2);
        Frames(1);
    }
    // Leaves the pointer pressed over the target, so the caller decides whether the drag ends by a
    // release or a cancel.
    static void PressAndMove(const GameObject& from, const GameObject& to) {
        const engine::Vector2 start = UiDriver::CenterOf(from);
        const engine::Vector2 end = UiDriver::CenterOf(to);
        engine::Input::PointerDown(0, start);
        Frames(1);
        for (int step = 1; step <= 4; ++step) {
            // The cast keeps this from being an integer division, which would give 0 for the first
            // three steps. The steps run 0.25, 0.5, 0.75, 1, and the last lands on the target's
            // centre.
            const float t = static_cast<float>(step) / 4;
            engine::Input::PointerMove(0, {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t});
            Frames(1);
        }
    }

    struct Drop {
        int id;
        std::optional<DragMergeTarget> target;
        bool operator==(const Drop&) const = default;
    };
    std::optional<ItemPool> pool_;
    std::vector<Drop> drops_;
    std::vector<int> clicks_;
};

TEST_F(InventoryCellDragTest, ADropReportsTheCellUnderTheFingerAndItsOwnCellReadsEmpty) {
    const struct {
        int to;
        DragMergeTarget target;
    } cases[] = {{1, {.ItemId = 9, .CellIndex = 1}}, {0, {.ItemId = -1, .CellIndex = 0}}};
    for (const auto& c : cases) {
        // Cleared each round, so the comparison below also proves that one release reports exactly
        // one drop.
        drops_.clear();
        // The pointer goes to the other cell even when the drop is meant for cell 0, so that a
        // real drag is under way before it comes back.
        PressAndMove(ButtonOf(*pool_, 0), ButtonOf(*pool_, 1));
        engine::Input::PointerMove(0, UiDriver::CenterOf(ButtonOf(*pool_, c.to)));
        Frames(1);
        EXPECT_EQ(pool_->EntryAt(0)->View->shown, "empty") << "the carried cell looks vacated";
        engine::Input::PointerUp(0, UiDriver::CenterOf(ButtonOf(*pool_, c.to)));
        Frames(1);
        // The carried id 7 is still reported, while its own cell already answers as empty:
        // dropping it back on cell 0 gives item -1.
        EXPECT_EQ(drops_, (std::vector<Drop>{{7, c.target}})) << "to cell " << c.to;
        // The owner redraws after a drop.
        pool_->Set(0, {7});
        Frames(2);
    }
}

TEST_F(InventoryCellDragTest, ACancelledDragRestoresTheCellAndAClickRightAfterADragIsIgnored) {
    GameObject& left = ButtonOf(*pool_, 0);
    PressAndMove(left, ButtonOf(*pool_, 1));
    // The pointer is still down here; the cancel alone has to bring back the view, the
    // registration and the drag id.
    pool_->EntryAt(0)->Drag->CancelDrag();
    EXPECT_EQ(pool_->EntryAt(0)->View->shown, "7");
    EXPECT_EQ(DragMergeRegistry::Find(&left), (DragMergeTarget{.ItemId = 7, .CellIndex = 0}));
    EXPECT_EQ(pool_->EntryAt(0)->Drag->id, 7);
    // Fires the click event directly, since the pointer is still pressed and can't make a click of
    // its own.
    auto click = [&] { pool_->EntryAt(0)->Button->Button()->OnClick().Invoke(); };
    // This click falls in the frame the drag ended and the second one in the next frame; both are
    // swallowed. The third comes after another frame and counts.
    click();
    Frames(1);
    click();
    EXPECT_TRUE(clicks_.empty()) << "the frame the drag ended and the next";
    Frames(1);
    click();
    // Letting go after the cancel must not be taken for a drop.
    engine::Input::PointerUp(0, UiDriver::CenterOf(left));
    Frames(1);
    EXPECT_TRUE(drops_.empty());
    UiDriver().Click(ButtonOf(*pool_, 1));
    EXPECT_EQ(clicks_, (std::vector<int>{7, 9}));
}

}  // namespace
}  // namespace quorbit
