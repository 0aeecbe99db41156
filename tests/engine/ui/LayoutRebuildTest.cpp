/*
 * Checks when the UI layout is run again, and that a frame's relayout gives the same result as a
 * full one. The first fixture puts a counting probe on a column of three rows, so tests can tell
 * how many layout passes a change caused. The second builds a column of sixty mixed rows, changes
 * something, runs a frame, and compares the corners of the rects with those after a forced rebuild
 * of the list. The order of those steps matters: the frame's result must be recorded before the
 * forced rebuild places everything anew.
 */
#include <array>
#include <functional>
#include <span>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutProtocol.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using engine::GameObject;
using engine::LayoutElement;
using engine::RectTransform;
using engine::Vector2;
using testing_support::UiDriver;

// Counts the layout passes that reach its object; it gives no sizes of its own.
class LayoutProbe final : public engine::Component, public engine::ILayoutElement {
public:
    int passes = 0;

    // Counted here and not in the vertical call, so that a pass which makes both calls counts
    // once.
    void CalculateLayoutInputHorizontal() override { ++passes; }
    void CalculateLayoutInputVertical() override {}
    // The negative sizes leave the column's own figures in force, so the probe does not alter the
    // layout it watches.
    float MinWidth() const override { return -1; }
    float PreferredWidth() const override { return -1; }
    float FlexibleWidth() const override { return -1; }
    float MinHeight() const override { return -1; }
    float PreferredHeight() const override { return -1; }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }
};

// A canvas-wide column of rows 100 high, laid out once.
class LayoutRebuildTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = &UiDriver::CreateCanvas("Canvas");
        list_ = &UiDriver::CreateImage("List", *canvas_);
        column_ = &list_->AddComponent<engine::VerticalLayoutGroup>();
        // Without forced expansion the rows keep their 100, which gives the tops 0, 100 and 200
        // that later tests expect.
        column_->SetChildForceExpandHeight(false);
        probe_ = &list_->AddComponent<LayoutProbe>();
        for (int i = 0; i < 3; ++i) AddRow(*list_, 100);
        Frame();
    }

    // The row's 50 x 50 rect is not what places the ones below it: the column uses the preferred
    // height set here.
    static LayoutElement& AddRow(GameObject& parent, float height) {
        auto& row = UiDriver::CreateImage("Row", parent, {0, 0}, {50, 50}).AddComponent<LayoutElement>();
        row.SetPreferredHeight(height);
        return row;
    }
    GameObject& Row(int index) const { return *list_->Child(index); }
    LayoutElement& RowElement(int index) const { return *Row(index).GetComponent<LayoutElement>(); }
    // Distance from the parent's top edge to the object's.
    static float Top(GameObject& object) {
        // World y grows upward, so parent top minus object top is positive downward. The object
        // needs a parent with a RectTransform.
        return RectTransform::Of(*object.Parent()).GetWorldCorners()[1].y -
               RectTransform::Of(object).GetWorldCorners()[1].y;
    }

    GameObject* canvas_ = nullptr;
    GameObject* list_ = nullptr;
    engine::VerticalLayoutGroup* column_ = nullptr;
    LayoutProbe* probe_ = nullptr;
};

TEST_F(LayoutRebuildTest, AnUnchangedCanvasIsNotLaidOutAgainUnlessForced) {
    const int laidOut = probe_->passes;
    ASSERT_GT(laidOut, 0);

    Frames(5);
    EXPECT_EQ(probe_->passes, laidOut);

    // Both calls lay out at once and even with nothing changed: one pass each, with no frame in
    // between.
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(probe_->passes, laidOut + 1);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(*list_));
    EXPECT_EQ(probe_->passes, laidOut + 2);
}

TEST_F(LayoutRebuildTest, EachKindOfChangeLaysTheGroupOutOnceOnTheNextFrame) {
    struct Case {
        const char* name;
        std::function<void()> change;
        int frames = 1;  // until the change has reached the UI pass
    };
    // The cases run in order on one list and build on each other: the added fourth row is the
    // Row(3) that is reordered, the row moved out becomes the canvas's second child and is the one
    // moved back in, and the fitter mode needs the fitter added earlier. Moving or removing a case
    // can break later ones. The minimum of 160 lies above the preferred 150, so it really changes
    // the row's height.
    const Case cases[] = {
        {"preferred height", [&] { RowElement(0).SetPreferredHeight(150); }},
        {"min height", [&] { RowElement(0).SetMinHeight(160); }},
        {"flexible height", [&] { RowElement(1).SetFlexibleHeight(1); }},
        {"ignore layout", [&] { RowElement(2).SetIgnoreLayout(true); }},
        {"element disabled", [&] { RowElement(2).SetEnabled(false); }},
        {"row size",
         [&] {
             RectTransform::Of(Row(0)).SetSizeDelta({10, 10});
         }},
        {"row pivot",
         [&] {
             RectTransform::Of(Row(0)).SetPivot({0, 0});
         }},
        {"row anchors",
         [&] {
             RectTransform::Of(Row(0)).SetAnchorMin({0, 0});
         }},
        {"row deactivated", [&] { Row(1).SetActive(false); }},
        {"row activated", [&] { Row(1).SetActive(true); }},
        {"row added", [&] { AddRow(*list_, 100); }},
        {"row reordered", [&] { Row(3).SetSiblingIndex(0); }},
        {"row moved out", [&] { Row(0).SetParent(canvas_); }},
        {"row moved in", [&] { canvas_->Child(1)->SetParent(list_); }},
        {"row destroyed", [&] { engine::SceneGraph::Destroy(&Row(0)); }, 2},
        {"spacing", [&] { column_->SetSpacing(8); }},
        {"padding", [&] { column_->SetPadding({.top = 20}); }},
        {"alignment", [&] { column_->SetChildAlignment(engine::TextAnchor::LowerRight); }},
        {"child control", [&] { column_->SetChildControlWidth(false); }},
        {"force expand", [&] { column_->SetChildForceExpandWidth(false); }},
        {"group resized",
         [&] {
             RectTransform::Of(*list_).SetSizeDelta({-100, 0});
         }},
        {"screen resized", [&] { engine::Screen::SetSize(1080, 2400); }},
        {"fitter added", [&] { list_->AddComponent<engine::ContentSizeFitter>(); }},
        {"row fitter added and set", [&] { Row(0).AddComponent<engine::AspectRatioFitter>().SetAspectRatio(2); }},
        {"fitter mode",
         [&] {
             list_->GetComponent<engine::ContentSizeFitter>()->SetVerticalFit(
                 engine::ContentSizeFitter::FitMode::PreferredSize);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = probe_->passes;
        c.change();
        Frames(c.frames);
        // One pass exactly: none would mean the change went unnoticed, two that it was laid out
        // twice. The further frame shows that the pass itself did not mark the group as changed
        // again.
        EXPECT_EQ(probe_->passes, before + 1);
        Frame();
        EXPECT_EQ(probe_->passes, before + 1);
    }
}

TEST_F(LayoutRebuildTest, RepeatedSettingsAndOtherLayoutsLeaveTheGroupAlone) {
    GameObject& other = UiDriver::CreateImage("Other", *canvas_);
    other.AddComponent<engine::VerticalLayoutGroup>();
    auto& otherProbe = other.AddComponent<LayoutProbe>();
    LayoutElement& otherRow = AddRow(other, 100);
    // A row's own child is no layout group, so what sits inside it does not size the row.
    LayoutElement& inside = AddRow(Row(0), 40);
    Frame();
    const int before = probe_->passes;
    const int otherBefore = otherProbe.passes;

    // Three settings repeat the values already in force, 100, 0 and a zero size delta; the fourth
    // is a real change, but inside a row that passes no size up from it.
    RowElement(0).SetPreferredHeight(100);
    column_->SetSpacing(0);
    RectTransform::Of(*list_).SetSizeDelta({0, 0});
    inside.SetPreferredHeight(70);
    Frame();
    EXPECT_EQ(probe_->passes, before);

    // The other column shares the canvas, yet its change must not reach this list.
    otherRow.SetPreferredHeight(120);
    Frame();
    EXPECT_EQ(otherProbe.passes, otherBefore + 1);
    EXPECT_EQ(probe_->passes, before);
}

TEST_F(LayoutRebuildTest, AChangeInANestedGroupLaysOutTheOuterGroup) {
    auto& row = Row(0).AddComponent<engine::HorizontalLayoutGroup>();
    row.SetChildForceExpandHeight(false);
    auto& rowProbe = Row(0).AddComponent<LayoutProbe>();
    Row(0).GetComponent<LayoutElement>()->SetEnabled(false);  // the row's height comes from its cells
    LayoutElement& cell = AddRow(Row(0), 50);
    Frame();
    ASSERT_FLOAT_EQ(Top(Row(1)), 50);
    const int outerBefore = probe_->passes;
    const int rowBefore = rowProbe.passes;

    cell.SetPreferredHeight(80);
    Frame();

    EXPECT_FLOAT_EQ(Top(Row(1)), 80);
    // The change climbs from the cell through the row to the column, and one pass covers both
    // levels.
    EXPECT_EQ(probe_->passes, outerBefore + 1);
    EXPECT_EQ(rowProbe.passes, rowBefore + 1);
}

TEST_F(LayoutRebuildTest, ADeactivatedOrDestroyedChildDropsOutOfTheLayout) {
    ASSERT_FLOAT_EQ(Top(Row(2)), 200);

    Row(1).SetActive(false);
    Frame();
    // Row(2) is still the third child; the inactive one above it just takes no room.
    EXPECT_FLOAT_EQ(Top(Row(2)), 100);

    Row(1).SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(Top(Row(2)), 200);

    engine::SceneGraph::Destroy(&Row(0));
    Frames(2);
    // After the removal the indexes move down, so Row(1) is the former third row, now under a
    // single row of 100.
    EXPECT_FLOAT_EQ(Top(Row(1)), 100);
}

TEST_F(LayoutRebuildTest, ForcedRebuildsGiveTheNewSizesAtOnce) {
    RowElement(0).SetPreferredHeight(150);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(*list_));
    EXPECT_FLOAT_EQ(Top(Row(1)), 150);

    column_->SetSpacing(10);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(Top(Row(1)), 160);
}

TEST_F(LayoutRebuildTest, ACanvasThatBecomesARootSpansTheScreenOnTheNextFrame) {
    GameObject& inner = UiDriver::CreateImage("Inner", *canvas_, {0, 0}, {300, 200});
    // While the outer canvas is enabled this one is nested and keeps its image's 300 x 200.
    auto& canvas = inner.AddComponent<engine::Canvas>();
    Frame();
    ASSERT_EQ(RectTransform::Of(inner).GetRect().Size(), Vector2(300, 200));

    // With the outer canvas off, the inner one has no enabled canvas above it, becomes a root and
    // takes the screen's size in the next frame.
    canvas_->GetComponent<engine::Canvas>()->SetEnabled(false);
    Frame();
    EXPECT_TRUE(canvas.IsRootCanvas());
    EXPECT_EQ(RectTransform::Of(inner).GetRect().Size(), Vector2(1080, 1920));
}

}  // namespace

namespace {

// A long column of rows of mixed sizes, every fifth one a row of two cells, laid out once; one row then
// changes and the frame's layout must place everything where a layout of the whole list would.
class LongListRelayoutTest : public testing_support::EngineTest {
protected:
    static constexpr int kRows = 60;
    // Row 20 divides by both 4 and 5, so the row that gets changed is flexible and holds two
    // cells; the cases on a nested cell and on flexible height depend on that.
    static constexpr int kChanged = 20;

    struct Case {
        const char* name;
        bool controlHeight;
        bool forceExpandHeight;
        engine::TextAnchor alignment;
        std::function<void(GameObject& row)> change;
        std::function<void(GameObject& list)> prepare = nullptr;  // adds to the list before its first layout
    };

    void Build(const Case& c) {
        GameObject& canvas = UiDriver::CreateCanvas("Canvas");
        // The preferred heights set on the rows add up to 1200; with 59 gaps of 3 and 10 of
        // padding that is 1387 of the 1500, so the plain column has 113 to spare.
        list_ = &UiDriver::CreateImage("List", canvas, {0, 0}, {600, 1500});
        auto& column = list_->AddComponent<engine::VerticalLayoutGroup>();
        column.SetSpacing(3);
        column.SetPadding({.left = 4, .right = 6, .top = 8, .bottom = 2});
        column.SetChildControlHeight(c.controlHeight);
        column.SetChildForceExpandHeight(c.forceExpandHeight);
        column.SetChildAlignment(c.alignment);
        for (int i = 0; i < kRows; ++i) {
            // The rect height follows a different cycle from the preferred height, so a column
            // that controls heights and one that leaves them alone give different positions.
            GameObject& row = UiDriver::CreateImage("Row", *list_, {0, 0}, {300, 10.0f + static_cast<float>(i % 7)});
            auto& element = row.AddComponent<LayoutElement>();
            element.SetMinHeight(5.0f + static_cast<float>(i % 3));
            element.SetPreferredHeight(12.0f + static_cast<float>(i % 5) * 4);
            if (i % 4 == 0) element.SetFlexibleHeight(1);
            if (i % 5 == 0) {
                row.AddComponent<engine::HorizontalLayoutGroup>().SetSpacing(2);
                UiDriver::CreateImage("Cell", row).AddComponent<LayoutElement>().SetPreferredWidth(40);
                UiDriver::CreateImage("Cell", row).AddComponent<LayoutElement>().SetFlexibleWidth(1);
            }
        }
        // Extras must be in place before the first layout, so that the frame under test sees the
        // single change and not a newly built branch.
        if (c.prepare) c.prepare(*list_);
        Frame();
    }

    // Every rect under the list, in hierarchy order, in world space.
    std::vector<std::array<engine::Vector3, 4>> Corners() const {
        std::vector<std::array<engine::Vector3, 4>> corners;
        list_->ForEachComponentInChildren<RectTransform>(
            [&](const RectTransform& rect) { corners.push_back(rect.GetWorldCorners()); });
        return corners;
    }

    using Step = std::pair<const char*, std::function<void(GameObject& list)>>;

    // Builds the plain list, then makes each change in a frame of its own; after each, the frame's layout
    // must place everything where a layout of the whole list would.
    void PlaceStepByStep(std::span<const Step> steps) {
        Build({"taller row", true, false, engine::TextAnchor::UpperLeft, nullptr});
        for (const auto& [name, change] : steps) {
            SCOPED_TRACE(name);
            change(*list_);
            Frame();
            // Taken before the forced rebuild, which moves the rects to their full-layout places
            // and would hide a difference.
            const auto relaidOut = Corners();
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(*list_));
            EXPECT_EQ(relaidOut, Corners());
        }
    }

    GameObject* list_ = nullptr;
};

TEST_F(LongListRelayoutTest, OneChangedRowIsPlacedAsAWholeLayoutPlacesIt) {
    // Row 20 prefers 12 to begin with; 41 brings the column to 1416, which still fits in 1500.
    const auto taller = [](GameObject& row) { row.GetComponent<LayoutElement>()->SetPreferredHeight(41); };
    // Every row of a column that is too short shrinks with a taller one.
    const auto squeezing = [](GameObject& row) { row.GetComponent<LayoutElement>()->SetPreferredHeight(900); };
    // The squeezing cases raise the preferred total to 2275 against a height of 1500. Where they
    // add something to row 33, it lies below the changed row 20 and is affected through the shared
    // squeeze alone.
    const Case cases[] = {
        {"taller row", true, false, engine::TextAnchor::UpperLeft, taller},
        {"taller row sharing flexible room", true, true, engine::TextAnchor::UpperLeft, taller},
        {"taller row in a column that is too short", true, false, engine::TextAnchor::UpperLeft, squeezing},
        {"squeezed row holding a stretched column", true, false, engine::TextAnchor::UpperLeft, squeezing,
         [](GameObject& list) {
             // Anchored to both corners with no extra size, the inner column follows row 33's
             // height, so it must be laid out again when a change in row 20 squeezes row 33.
             auto& inner = RectTransform::Of(UiDriver::CreateImage("Inner", *list.Child(33)));
             inner.SetAnchorMin({0, 0});
             inner.SetAnchorMax({1, 1});
             inner.SetSizeDelta({0, 0});
             inner.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
             for (const float height : {4.0f, 9.0f})
                 UiDriver::CreateImage("Cell", inner.GetGameObject())
                     .AddComponent<LayoutElement>()
                     .SetPreferredHeight(height);
         }},
        {"squeezed row sized by its own fitter", true, false, engine::TextAnchor::UpperLeft, squeezing,
         [](GameObject& list) {
             // Here the column and the row's own fitter both have a say in row 33's height, and
             // the frame's layout has to settle it as the full one does.
             list.Child(33)->AddComponent<engine::ContentSizeFitter>().SetVerticalFit(
                 engine::ContentSizeFitter::FitMode::PreferredSize);
         }},
        {"own-sized row growing, centred", false, false, engine::TextAnchor::MiddleCenter,
         [](GameObject& row) {
             // The column does not control heights in this case, so the rect's own height counts:
             // 16 becomes 70.
             RectTransform::Of(row).SetSizeDelta({300, 70});
         }},
        {"row taken out", true, false, engine::TextAnchor::LowerRight, [](GameObject& row) { row.SetActive(false); }},
        {"row ignoring the layout", true, true, engine::TextAnchor::UpperLeft,
         [](GameObject& row) { row.GetComponent<LayoutElement>()->SetIgnoreLayout(true); }},
        {"cell of a nested row wider", true, false, engine::TextAnchor::UpperLeft,
         [](GameObject& row) { row.Child(0)->GetComponent<LayoutElement>()->SetPreferredWidth(90); }},
        {"flexible row no longer flexible", true, false, engine::TextAnchor::UpperLeft,
         [](GameObject& row) { row.GetComponent<LayoutElement>()->SetFlexibleHeight(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c);
        const auto before = Corners();
        c.change(*list_->Child(kChanged));
        Frame();
        const auto relaidOut = Corners();
        // Guards the comparison below: if the change had moved nothing, equal corners would prove
        // nothing.
        EXPECT_NE(relaidOut, before);

        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform::Of(*list_));
        EXPECT_EQ(relaidOut, Corners());
        engine::SceneGraph::Destroy(list_->Parent());
        Frame();
    }
}

// The list keeps what changed from frame to frame; after each change the frame's layout must still place
// everything where a layout of the whole list would.
TEST_F(LongListRelayoutTest, ChangesFrameAfterFrameArePlacedAsAWholeLayoutPlacesThem) {
    const auto element = [](GameObject& row) -> LayoutElement& { return *row.GetComponent<LayoutElement>(); };
    const Step steps[] = {
        {"two rows taller, the later one first",
         [&](GameObject& list) {
             // The later row is changed first, so the relayout has to start from row 10, the
             // topmost change, and not from the first one it heard of.
             element(*list.Child(40)).SetPreferredHeight(50);
             element(*list.Child(10)).SetPreferredHeight(33);
         }},
        {"cells of two nested rows wider, the later row first",
         [&](GameObject& list) {
             element(*list.Child(35)->Child(1)).SetPreferredWidth(70);
             element(*list.Child(5)->Child(0)).SetPreferredWidth(60);
         }},
        {"row taken out", [](GameObject& list) { list.Child(kChanged)->SetActive(false); }},
        {"row put back", [](GameObject& list) { list.Child(kChanged)->SetActive(true); }},
        {"row ignoring the layout", [&](GameObject& list) { element(*list.Child(30)).SetIgnoreLayout(true); }},
        {"row back in the layout", [&](GameObject& list) { element(*list.Child(30)).SetIgnoreLayout(false); }},
        {"changed row moved to the front",
         [&](GameObject& list) {
             element(*list.Child(45)).SetPreferredHeight(60);
             list.Child(45)->SetSiblingIndex(0);
         }},
        {"changed row moved out of the list",
         [&](GameObject& list) {
             GameObject& row = *list.Child(12);
             element(row).SetPreferredHeight(70);
             row.SetParent(list.Parent());
         }},
        {"nested row's cell wider and the row taller",
         [&](GameObject& list) {
             // Index 15 is again the row built as number 15, which has cells: moving row 45 to the
             // front pushed it to 16, and taking out index 12 brought it back.
             GameObject& row = *list.Child(15);
             element(*row.Child(0)).SetPreferredWidth(80);
             element(row).SetPreferredHeight(44);
         }},
        {"same row changed again", [&](GameObject& list) { element(*list.Child(15)).SetPreferredHeight(20); }},
    };
    PlaceStepByStep(steps);
}

// Changes at either end of the column and inside its nested rows of cells, frame after frame: the rows
// before the first change keep their place, so changes where there are none before or none after them,
// and rows joining or leaving a nested row, must still come out as a layout of the whole list.
TEST_F(LongListRelayoutTest, ChangesAtTheEndsAndInNestedRowsArePlacedAsAWholeLayoutPlacesThem) {
    const auto element = [](GameObject& row) -> LayoutElement& { return *row.GetComponent<LayoutElement>(); };
    // Counts inactive children as well, so putting the last row back finds the same one that was
    // taken out.
    const auto last = [](GameObject& list) -> GameObject& { return *list.Child(list.ChildCount() - 1); };
    const Step steps[] = {
        {"first row taller", [&](GameObject& list) { element(*list.Child(0)).SetPreferredHeight(47); }},
        {"last row taller", [&](GameObject& list) { element(last(list)).SetPreferredHeight(39); }},
        {"last row taken out", [&](GameObject& list) { last(list).SetActive(false); }},
        {"last row put back", [&](GameObject& list) { last(list).SetActive(true); }},
        {"first and last rows flexible",
         [&](GameObject& list) {
             // Row 0 was built with flexible height 1 and row 59 with none, so the spare room is
             // divided anew at both ends.
             element(*list.Child(0)).SetFlexibleHeight(2);
             element(last(list)).SetFlexibleHeight(3);
         }},
        {"cell of a nested row taken out", [](GameObject& list) { list.Child(25)->Child(0)->SetActive(false); }},
        {"cell of a nested row put back, wider",
         [&](GameObject& list) {
             GameObject& cell = *list.Child(25)->Child(0);
             cell.SetActive(true);
             element(cell).SetPreferredWidth(75);
         }},
        {"last cell of a nested row ignoring the layout",
         [&](GameObject& list) { element(*list.Child(50)->Child(1)).SetIgnoreLayout(true); }},
        {"rows changed in place without new sizes",
         [&](GameObject& list) {
             // A minimum width of 1 is far below the width the column gives these rows, so they
             // count as changed while their rects stay as they were.
             element(*list.Child(8)).SetMinWidth(1);
             element(last(list)).SetMinWidth(1);
         }},
    };
    PlaceStepByStep(steps);
}

}  // namespace
