/*
 * Checks how a RectTransform turns anchors, offsets, pivot and size into a world rectangle, and
 * how it reacts when its parent, size or transform changes. Tests hang rects on a fresh canvas,
 * mostly below a centred panel, and read the world corners back as the outcome. Outside the
 * notched-screen test, the expected numbers rest on a canvas centre of (540, 960), so a 400 x 300
 * panel runs from (340, 810) to (740, 1110). The last two tests cover the safe area, whose anchors
 * are fractions of the screen.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/SafeArea.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using testing_support::UiDriver;

class RectTransformTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = &UiDriver::CreateCanvas("Canvas");
    }
    // A centred panel of the size on the canvas.
    RectTransform& Panel(Vector2 size) {
        return RectTransform::Of(UiDriver::CreateImage("Panel", *canvas_, Vector2::Zero(), size));
    }
    // Corner 0 is the lower left and corner 2 the upper right, which makes them minimum and
    // maximum as long as the rect is not rotated.
    static Vector2 WorldMin(const RectTransform& rect) { return rect.GetWorldCorners()[0].XY(); }
    static Vector2 WorldMax(const RectTransform& rect) { return rect.GetWorldCorners()[2].XY(); }

    GameObject* canvas_ = nullptr;
};

TEST_F(RectTransformTest, StretchedChildFollowsItsParentAndReportsTheSizeChange) {
    RectTransform& panel = Panel({400, 300});
    RectTransform& child = RectTransform::Of(GameObject::Create("Child", &panel.GetGameObject()));
    child.SetAnchorMin({0, 0});
    child.SetAnchorMax({1, 1});
    child.SetOffsetMin({10, 20});
    child.SetOffsetMax({-30, -40});
    // Counting starts after the anchors and offsets are set, so their own size changes are left
    // out and the panel's resize must raise exactly one.
    int changes = 0;
    child.DimensionsChanged().Add([&] { ++changes; });

    // The offsets eat into the parent's size: 400 - 10 - 30 = 360 wide and 300 - 20 - 40 = 240
    // high.
    EXPECT_EQ(child.GetRect().Size(), Vector2(360, 240));
    EXPECT_TRUE(NearlyEqual(WorldMin(child), {340 + 10, 810 + 20}));

    panel.SetSizeDelta({600, 500});

    EXPECT_EQ(child.GetRect().Size(), Vector2(560, 440));
    EXPECT_TRUE(NearlyEqual(WorldMin(child), {240 + 10, 710 + 20}));
    EXPECT_TRUE(NearlyEqual(WorldMax(child), {840 - 30, 1210 - 40}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(child.OffsetMin(), Vector2(10, 20));
    EXPECT_EQ(child.OffsetMax(), Vector2(-30, -40));
}

// A size handler that resizes the parent while the parent places its children: the children placed
// after it follow the parent's new size, not the one it had when it began.
TEST_F(RectTransformTest, ChildrenPlacedAfterASizeHandlerResizedTheirParentFollowItsNewSize) {
    RectTransform& panel = Panel({200, 300});
    RectTransform& stretched = RectTransform::Of(GameObject::Create("Stretched", &panel.GetGameObject()));
    stretched.SetAnchorMin({0, 0});
    stretched.SetAnchorMax({1, 1});
    stretched.SetSizeDelta({0, 0});
    // Created after Stretched, so it is placed after it, when the handler below has already
    // changed the panel.
    RectTransform& corner = RectTransform::Of(GameObject::Create("Corner", &panel.GetGameObject()));
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({20, 20});
    corner.SetAnchoredPosition({0, 0});
    stretched.DimensionsChanged().Add([&] {
        // The condition ends the recursion: the panel goes from 400 to 300, and a notification
        // caused by that finds 300, which is not above the limit.
        if (panel.SizeDelta().x > 300) panel.SetSizeDelta({300, panel.SizeDelta().y});
    });

    panel.SetSizeDelta({400, 300});

    EXPECT_EQ(panel.GetRect().Size(), Vector2(300, 300));
    EXPECT_TRUE(NearlyEqual(WorldMax(corner), WorldMax(panel)));
    EXPECT_TRUE(NearlyEqual(WorldMax(stretched), WorldMax(panel)));
}

TEST_F(RectTransformTest, AnchorsPivotAndPositionPlaceTheRectInItsParent) {
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Vector2 localMin, localMax;  // in the 400 x 300 parent, from its lower-left corner
    };
    // In the second row the anchor is the parent's corner (400, 300); the position moves the
    // pivot, here the upper-right corner, to (390, 290), and a size of 100 x 50 puts the minimum
    // at (290, 240). In the fourth row the anchors span the full width, so the x size is a
    // difference: 400 - 20 = 380, centred from 10 to 390, while the height of 80 hangs from the
    // top edge, 220 to 300.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 125}, {250, 175}},
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {290, 240}, {390, 290}},
        {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {20, 20}, {5, 5}, {25, 25}},
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-20, 80}, {10, 220}, {390, 300}},
    };
    RectTransform& panel = Panel({400, 300});
    for (const Case& c : cases) {
        RectTransform& rect = RectTransform::Of(GameObject::Create("Rect", &panel.GetGameObject()));
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.size);
        rect.SetAnchoredPosition(c.position);
        // Subtracting the panel's corner turns world corners into the parent-relative ones of the
        // table.
        const Vector2 parentMin = WorldMin(panel);
        EXPECT_TRUE(NearlyEqual(WorldMin(rect) - parentMin, c.localMin)) << c.localMin.x << "," << c.localMin.y;
        EXPECT_TRUE(NearlyEqual(WorldMax(rect) - parentMin, c.localMax)) << c.localMax.x << "," << c.localMax.y;
    }
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlaceAndThenFollowsTheNewParent) {
    RectTransform& a = Panel({400, 300});
    RectTransform& b = RectTransform::Of(UiDriver::CreateImage("B", *canvas_, {0, 400}, {200, 200}));
    RectTransform& item = RectTransform::Of(UiDriver::CreateImage("Item", a.GetGameObject(), {50, 0}, {40, 40}));
    int parentChanges = 0;
    item.ParentChanged().Add([&] { ++parentChanges; });
    const Vector2 before = WorldMin(item);

    item.GetGameObject().SetParent(&b.GetGameObject());

    EXPECT_EQ(parentChanges, 1);
    EXPECT_TRUE(NearlyEqual(WorldMin(item), before));
    // Item's centre stays at (590, 960) and B's is at (540, 1360), so the position relative to B
    // becomes (50, -400).
    EXPECT_TRUE(NearlyEqual(item.AnchoredPosition(), {50, -400}));
    // B drops from 400 to 300, which must carry Item down by the same 100.
    b.SetAnchoredPosition({0, 300});
    EXPECT_TRUE(NearlyEqual(WorldMin(item), before - Vector2(0, 100)));
}

TEST_F(RectTransformTest, WritingTheTransformMovesTheAnchoredPosition) {
    RectTransform& panel = Panel({400, 300});
    panel.GetTransform().SetPosition({600, 1000, 0});

    EXPECT_TRUE(NearlyEqual(panel.AnchoredPosition(), {60, 40}));
    // The transform position is that of the pivot, so a resize spreads the rect around it and
    // leaves the position as written.
    panel.SetSizeDelta({100, 100});
    EXPECT_TRUE(NearlyEqual(panel.GetTransform().Position().XY(), {600, 1000}));
}

TEST_F(RectTransformTest, SafeAreaAnchorsFitANotchedScreen) {
    engine::Screen::SetSize(1080, 2400);
    // Given as x, y, width and height from the lower edge: 132 / 2400 = 0.055 and (132 + 2100) /
    // 2400 = 0.93, which leaves 2400 - 2232 = 168 at the top.
    engine::Screen::SetSafeArea({0, 132, 1080, 2100});
    Frame();
    const engine::AnchorRange anchors = engine::SafeArea::Anchors();
    EXPECT_TRUE(NearlyEqual(anchors.min, {0, 0.055f}));
    EXPECT_TRUE(NearlyEqual(anchors.max, {1, 0.93f}));
    EXPECT_FLOAT_EQ(engine::SafeArea::TopInset(), 168);
    EXPECT_FLOAT_EQ(engine::SafeArea::BottomInset(), 132);

    RectTransform& safe = RectTransform::Of(GameObject::Create("SafeArea", canvas_));
    safe.SetAnchorMin(anchors.min);
    safe.SetAnchorMax(anchors.max);
    safe.SetOffsetMin(Vector2::Zero());
    safe.SetOffsetMax(Vector2::Zero());
    // The anchors are float fractions scaled back up by 2400, so the comparison allows a hundredth
    // of a unit.
    EXPECT_TRUE(NearlyEqual(WorldMin(safe), {0, 132}, 1e-2f));
    EXPECT_TRUE(NearlyEqual(WorldMax(safe), {1080, 2232}, 1e-2f));
}

TEST_F(RectTransformTest, AScreenWithoutInsetsGivesTheWholeRange) {
    const engine::AnchorRange anchors = engine::SafeArea::Anchors();
    EXPECT_EQ(anchors.min, Vector2::Zero());
    EXPECT_EQ(anchors.max, Vector2::One());
    EXPECT_EQ(engine::SafeArea::TopInset(), 0);
    EXPECT_EQ(engine::SafeArea::BottomInset(), 0);
}

}  // namespace
