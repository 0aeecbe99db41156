/*
 * Drives drags with simulated pointers and checks what the dragged item reports, what travels with
 * the finger and what remains afterwards. A typical test builds a cell with Draggable, subscribes
 * through Record, lets a frame pass, calls DragTo and then lifts the pointer. Drop targets come
 * from DragMergeRegistry, which links an object to an item id and a cell index. Whether a ghost or
 * the cell itself travels depends on useDragGhost and on a CanvasGroup being present on the object
 * the ghost is made from.
 */
#include "ui/drag/DragMergeItem.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Templates.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/drag/DragMergeRegistry.h"

namespace quorbit {
namespace {

using engine::GameObject;
using engine::Input;
using engine::Vector2;
using testing_support::UiDriver;

class DragMergeItemTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = &UiDriver::CreateCanvas("Canvas");
    }

    // The id 42 comes back in the recorded drops, where it marks the dragged item as opposed to
    // the target's item. Leaving out the CanvasGroup builds a cell that refuses to be dragged.
    static DragMergeItem& Draggable(GameObject& cell, bool withGroup = true) {
        if (withGroup) cell.AddComponent<engine::CanvasGroup>();
        auto& item = cell.AddComponent<DragMergeItem>();
        item.id = 42;
        return item;
    }
    // What the item reports, in order.
    static std::vector<std::string>& Record(DragMergeItem& item) {
        // One list serves the whole test program, so the handlers can keep writing to it however
        // long an item lives. A further call to Record empties it, and references returned earlier
        // see that too.
        static std::vector<std::string> events;
        events.clear();
        item.DragStarted().Add([] { events.push_back("started"); });
        item.DragCanceled().Add([] { events.push_back("canceled"); });
        item.DragEnded().Add([] { events.push_back("ended"); });
        // An empty target means the finger was lifted over no registered object, recorded as
        // "dropped 42 nowhere". With a target the entry reads, for example, "dropped 42 cell 3
        // item 7".
        item.Dropped().Add([](int id, std::optional<DragMergeTarget> target) {
            events.push_back(
                "dropped " + std::to_string(id) +
                (target ? " cell " + std::to_string(target->CellIndex) + " item " + std::to_string(target->ItemId)
                        : " nowhere"));
        });
        return events;
    }
    // Presses at `from` and moves to `to` in a few frames, past the drag threshold at the first.
    static void DragTo(Vector2 from, Vector2 to, int pointer = 0) {
        Input::PointerDown(pointer, from);
        Frames(1);
        // Moves in four equal steps, so a way of 300 passes through 75, 150, 225 and 300. The
        // pointer stays down at the end, and the caller decides when to lift it.
        for (int step = 1; step <= 4; ++step) {
            const float t = static_cast<float>(step) / 4;
            Input::PointerMove(pointer, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            Frames(1);
        }
    }

    GameObject* canvas_ = nullptr;
};

TEST_F(DragMergeItemTest, InAVerticalListASwipeAtLeastAsVerticalAsHorizontalScrollsAndAnyOtherDrags) {
    // The rule compares absolute distances and gives a tie to the list: 30 against 30 scrolls in
    // both directions, while 31 sideways against 30 already drags, to the left as well as to the
    // right.
    const struct {
        float dx, dy;
        bool scrolls;
    } cases[] = {
        {30, 30, true}, {30, -30, true}, {0, 40, true}, {31, 30, false}, {-31, 30, false}, {40, 0, false},
    };
    for (const auto& c : cases) {
        GameObject& view = UiDriver::CreateImage("List", *canvas_, {0, 0}, {600, 800});
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        // With sideways scrolling off the list is a vertical one, the kind for which the swipe's
        // direction decides between scrolling and dragging.
        scroll.SetHorizontal(false);
        GameObject& content = UiDriver::CreateImage("Content", view, {0, 0}, {600, 2000});
        scroll.SetContent(content.GetComponent<engine::RectTransform>());
        DragMergeItem& item = Draggable(UiDriver::CreateImage("Cell", content, {0, 0}, {150, 150}));
        const std::vector<std::string>& events = Record(item);
        Frames(1);

        const Vector2 start = UiDriver::CenterOf(item.GetGameObject());
        Input::PointerDown(0, start);
        Frames(1);
        Input::PointerMove(0, {start.x + c.dx, start.y + c.dy});
        Frames(1);
        const std::string label = std::to_string(c.dx) + ", " + std::to_string(c.dy);
        // The gesture belongs to exactly one of the two: while the list scrolls the item must not
        // drag, and the other way round.
        EXPECT_EQ(scroll.IsDragging(), c.scrolls) << label;
        EXPECT_EQ(item.IsDragging(), !c.scrolls) << label;

        Input::PointerUp(0, {start.x + c.dx, start.y + c.dy});
        Frames(1);
        EXPECT_FALSE(scroll.IsDragging()) << label << ": the list hears the release";
        // A swipe taken by the list leaves no trace in the item's reports, not even after the
        // release.
        EXPECT_EQ(events.empty(), c.scrolls) << label;
        // The next round builds its list at the same place, where a leftover one could catch the
        // pointer.
        engine::SceneGraph::Destroy(&view);
        Frames(1);
    }
}

TEST_F(DragMergeItemTest, ASecondFingerCancelsTheDragAndNothingIsDropped) {
    GameObject& cell = UiDriver::CreateImage("Cell", *canvas_, {-200, 0}, {150, 150});
    DragMergeItem& item = Draggable(cell);
    const std::vector<std::string>& events = Record(item);
    Frames(1);
    const engine::Vector3 home = cell.GetTransform().Position();
    const Vector2 start = UiDriver::CenterOf(cell);

    DragTo(start, {start.x + 300, start.y});
    ASSERT_TRUE(item.IsDragging());
    // The second pointer goes down away from the cell. It ends the drag by its mere presence, not
    // by touching the item.
    Input::PointerDown(1, {100, 100});
    Frames(1);

    EXPECT_EQ(events, (std::vector<std::string>{"canceled", "ended"}));
    EXPECT_FALSE(item.IsDragging());
    EXPECT_EQ(cell.GetTransform().Position(), home);
    // Both fingers lift after the drag is over, and neither release may count as a drop.
    Input::PointerUp(0, {start.x + 300, start.y});
    Input::PointerUp(1, {100, 100});
    Frames(2);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(DragMergeItemTest, AGhostDroppedOnACellsIconReportsTheCellAndTheClickAfterwardsIsRecent) {
    GameObject& source = UiDriver::CreateImage("Source", *canvas_, {-300, 0}, {150, 150});
    DragMergeItem& item = Draggable(source);
    item.useDragGhost = true;
    const std::vector<std::string>& events = Record(item);
    GameObject& cell = UiDriver::CreateImage("Cell", *canvas_, {200, 0}, {150, 150});
    GameObject& icon = UiDriver::CreateImage("imgIcon", cell, {0, 0}, {90, 90});
    // The cell is registered, not its icon. The finger is released over the icon, so the target
    // has to be found by going up from the object that was hit to its registered parent.
    DragMergeRegistry::Register(&cell, {.ItemId = 7, .CellIndex = 3});
    Frames(1);
    const engine::Vector3 home = source.GetTransform().Position();

    DragTo(UiDriver::CenterOf(source), UiDriver::CenterOf(icon));
    GameObject* ghost = canvas_->FindChild("Source_DragGhost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->GetTransform().Position().XY(), UiDriver::CenterOf(icon)) << "follows the finger";
    EXPECT_EQ(source.GetTransform().Position(), home) << "the cell stays in place";
    EXPECT_FALSE(item.IsRecentDragClick());

    Input::PointerUp(0, UiDriver::CenterOf(icon));
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "dropped 42 cell 3 item 7", "ended"}));
    EXPECT_EQ(canvas_->FindChild("Source_DragGhost"), nullptr);
    // The source takes touches again once the drag is over; otherwise it could not be picked up a
    // second time, as happens below.
    EXPECT_TRUE(source.GetComponent<engine::CanvasGroup>()->BlocksRaycasts());
    // A click that arrives with the drop or one frame later can still be recognised as part of the
    // drag. After the second frame it counts as a click of its own.
    EXPECT_TRUE(item.IsRecentDragClick());
    Frames(1);
    EXPECT_TRUE(item.IsRecentDragClick()) << "the frame after the drop";
    Frames(1);
    EXPECT_FALSE(item.IsRecentDragClick());

    DragTo(UiDriver::CenterOf(source), {100, 1800});
    Input::PointerUp(0, {100, 1800});
    Frames(1);
    // The first drag left entries 0 to 2. The second adds "started" at 3 and its drop at 4, with
    // no target because nothing is registered at that point.
    EXPECT_EQ(events.at(4), "dropped 42 nowhere");
}

TEST_F(DragMergeItemTest, WithoutCanvasGroupsTheDragDoesNotStartOrRunsWithoutAGhost) {
    engine::LogCapture log;
    GameObject& bare = UiDriver::CreateImage("Bare", *canvas_, {-300, 300}, {150, 150});
    // This cell has no CanvasGroup itself, so its drag is refused. The next one has a group but
    // takes its ghost from a template without one, so it is still dragged, just without a ghost.
    DragMergeItem& refused = Draggable(bare, false);
    GameObject& cell = UiDriver::CreateImage("Cell", *canvas_, {-300, -300}, {150, 150});
    DragMergeItem& item = Draggable(cell);
    item.useDragGhost = true;
    GameObject& look = UiDriver::CreateImage("Look", *canvas_, {300, 600}, {100, 100});
    item.dragGhostTemplate = &look;
    Frames(1);

    DragTo(UiDriver::CenterOf(bare), {700, 1500});
    EXPECT_FALSE(refused.IsDragging());
    Input::PointerUp(0, {700, 1500});
    Frames(1);

    // The carried cell, a registered target drawn above the one it is dropped on, must not hide it.
    DragMergeRegistry::Register(&cell, {.ItemId = -1, .CellIndex = 0});
    GameObject& under = UiDriver::CreateImage("Under", *canvas_, {300, -300}, {150, 150});
    DragMergeRegistry::Register(&under, {.ItemId = 7, .CellIndex = 3});
    // Moves the target behind its siblings, so at the drop point the carried cell lies above it.
    // The search must pass over the dragged item's own entry and reach cell 3; stopping at the
    // topmost one would report cell 0.
    under.SetSiblingIndex(0);
    std::vector<std::string>& events = Record(item);
    Frames(1);
    const engine::Vector3 home = cell.GetTransform().Position();
    const Vector2 drop = UiDriver::CenterOf(under);
    DragTo(UiDriver::CenterOf(cell), drop);
    EXPECT_TRUE(item.IsDragging());
    EXPECT_EQ(cell.GetTransform().Position().XY(), drop) << "the cell itself follows";
    Input::PointerUp(0, drop);
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "dropped 42 cell 3 item 7", "ended"}));
    // Without a ghost it is the cell that travels, so after a successful drop too it has to return
    // to its old position and parent.
    EXPECT_EQ(cell.GetTransform().Position(), home);
    EXPECT_EQ(cell.Parent(), canvas_);
    // One error is logged per failed attempt, in the order of the two drags, and it names the
    // object lacking the group: the cell in the first case, the ghost's template in the second.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"[DragMergeItem] 'Bare' is missing its CanvasGroup.",
                                        "[DragMergeItem] Drag source 'Look' is missing its CanvasGroup."}));
}

TEST_F(DragMergeItemTest, ACellTemplateNamesItsGhostPrefabAndAMissingOneIsLoggedAndLeavesACopy) {
    testing_support::AssetFolder assets;
    assets.Use();
    // Look gets the CanvasGroup that a ghost source needs. The other path, Gone, is given no
    // asset, so loading it fails.
    assets.Set("Prefabs/UI/Look", R"({"components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}]})", ".json");
    const struct {
        const char* cell;
        const char* prefab;
        const char* ghost;
        std::vector<std::string> logged;
    } cases[] = {
        {"Kept", "Prefabs/UI/Look", "Look_DragGhost", {}},
        {"Lost", "Prefabs/UI/Gone", "Lost_DragGhost", {"[DragMergeItem] Missing drag ghost prefab 'Prefabs/UI/Gone'."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        // A fresh capture for each round keeps the missing prefab's message out of the other
        // round's comparison.
        engine::LogCapture log;
        const std::string path = std::string("Prefabs/UI/") + c.cell;
        // The cell's own template names the ghost prefab by its path, which the component gets as
        // a plain field when the cell is instantiated.
        assets.Set(path,
                   R"({"components": [{"type": "RectTransform", "fields": {"sizeDelta": [150, 150]}},
                       {"type": "Image", "fields": {"raycastTarget": true}}, {"type": "CanvasGroup"},
                       {"type": "DragMergeItem", "fields": {"dragGhostPrefab": ")" +
                       std::string(c.prefab) + R"("}}]})",
                   ".json");
        GameObject& cell = engine::Instantiate(*engine::Templates::Load(path), canvas_);
        DragMergeItem& item = *cell.GetComponent<DragMergeItem>();
        item.useDragGhost = true;
        // Cells are also cloned from live ones, so the path has to survive copying an instance and
        // not just loading the template. The clone is destroyed before the drag because it lies on
        // the same spot and could take the press.
        GameObject& copy = engine::Instantiate(cell, canvas_);
        EXPECT_EQ(copy.GetComponent<DragMergeItem>()->dragGhostPrefab, item.dragGhostPrefab) << "a copy keeps it";
        engine::SceneGraph::Destroy(&copy);
        Frames(1);

        DragTo(UiDriver::CenterOf(cell), {700, 500});
        // The ghost is named after the object it was made from: Look_DragGhost when the prefab
        // loads, and Lost_DragGhost when the cell itself has to be copied.
        EXPECT_NE(canvas_->FindChild(c.ghost), nullptr);
        Input::PointerUp(0, {700, 500});
        Frames(1);
        // Compares the whole log, so the round with a working prefab must stay silent and the
        // other must report the missing path exactly once.
        EXPECT_EQ(log.Messages(), c.logged);
        engine::SceneGraph::Destroy(&cell);
        Frames(1);
    }
}

}  // namespace
}  // namespace quorbit
