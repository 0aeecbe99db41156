// The layout components under a canvas on a 1080 x 2400 screen, laid out by the UI pass of a frame.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "engine/scene/Template.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "store/StoreEntitlements.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/layout/AspectLayoutElement.h"
#include "ui/layout/ResponsiveGridLayoutGroup.h"
#include "ui/layout/UI_BoundedVerticalAspectLayout.h"
#include "ui/layout/UI_NestedScrollRectLock.h"
#include "ui/layout/UI_ScrollbarOnlyScrollRect.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

// Tests build small trees from JSON, let a frame lay them out, and then read the resulting rects
// by path.
class LayoutComponentsTest : public testing_support::EngineTest {
protected:
    // The screen size is set before the canvas is created, so the canvas is first laid out at 1080
    // x 2400.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(1080, 2400);
        canvas_ = &UiDriver::CreateCanvas("Canvas");
        Frame();
    }

    // Under the canvas unless told otherwise.
    engine::GameObject& Build(const std::string& json, bool underCanvas = true) {
        const std::optional<engine::Template> source = engine::Template::Parse("", "Built", json);
        EXPECT_TRUE(source.has_value());
        // With a null parent the object becomes a root of its own, outside the canvas and its
        // layout.
        engine::GameObject& built = engine::Instantiate(*source, underCanvas ? canvas_ : nullptr);
        // The frame runs the layout, so callers can read final rects right after the call.
        Frame();
        return built;
    }

    // The result is dereferenced unchecked, so the path must name an object that has a
    // RectTransform.
    static engine::RectTransform& Rect(std::string_view path) {
        return *UiDriver::Require(path).GetComponent<engine::RectTransform>();
    }

    engine::GameObject* canvas_ = nullptr;
};

// A rect of the size, anchored at the centre, carrying the components.
std::string Node(std::string_view name, float width, float height, std::string_view components,
                 std::string_view children = "") {
    // The RectTransform always comes first and the given text is spliced in behind it. Components
    // and children are therefore passed as comma-separated JSON objects without a leading comma,
    // and an empty string adds nothing.
    return R"({"name": ")" + std::string(name) +
           R"(", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [)" + std::to_string(width) + ", " +
           std::to_string(height) + "]}}" + (components.empty() ? "" : ", " + std::string(components)) +
           R"(], "children": [)" + std::string(children) + "]}";
}

// The height is the width divided by the ratio, then limited: 888 / 2 = 444 is capped to 300, and
// 888 / 20 = 44.4 is raised to 80. A maximum of -1 means no cap.
TEST_F(LayoutComponentsTest, TheAspectElementsHeightFollowsTheAvailableWidthUpToItsMaximum) {
    struct Case {
        const char* name;
        float ownWidth;
        float parentWidth;
        const char* fields;
        float height;
        // Only the reference-width case turns this off. With its own and its parent's width both
        // 0, the element falls back to 600 / 2 = 300.
        bool underCanvas = true;
    };
    const Case cases[] = {
        {"CappedAtTheMaximum", 888, 500, R"({"aspectRatio": 2, "maxHeight": 300})", 300},
        {"NoMaximum", 888, 500, R"({"aspectRatio": 2, "maxHeight": -1})", 444},
        {"ANarrowRectReadsItsParent", 1, 500, R"({"aspectRatio": 2})", 250},
        {"NoWideRectReadsTheReference", 0, 0, R"({"aspectRatio": 2, "referenceWidth": 600})", 300, false},
        {"NotBelowTheMinimum", 888, 500, R"({"aspectRatio": 20, "minHeight": 80})", 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& parent =
            Build(Node("Parent", c.parentWidth, 100, "",
                       Node("Element", c.ownWidth, 10,
                            std::string(R"({"type": "AspectLayoutElement", "fields": )") + c.fields + "}")),
                  c.underCanvas);
        const auto* element = parent.Child(0)->GetComponent<AspectLayoutElement>();
        EXPECT_NEAR(element->PreferredHeight(), c.height, 1e-3f);
        // Each case removes its tree and runs a frame, so the next one is built on an empty
        // canvas.
        engine::SceneGraph::Destroy(&parent);
        Frame();
    }
}

TEST_F(LayoutComponentsTest, TheGridShrinksToFitFourReferenceColumnsAndIsAsHighAsItsActiveRows) {
    const std::string cell = Node("Cell", 10, 10, "");
    std::string children = cell;
    for (int i = 0; i < 5; ++i) children += ", " + cell;
    engine::GameObject& grid = Build(Node("Grid", 700, 1500, R"({"type": "ResponsiveGridLayoutGroup"})", children));
    // Six cells were built; switching one off leaves five for the row count.
    grid.Child(5)->SetActive(false);
    Frame();

    auto& group = *grid.GetComponent<ResponsiveGridLayoutGroup>();
    // The screen gives min(1080 / 1080, 2400 / 1920) = 1; 4 columns need 4 x 218 + 3 x 35 = 977 units.
    const float scale = 700.0f / 977.0f;
    // The scale is about 0.7165, which makes a cell about 156.2 x 110.3 with gaps of 25.1. Four
    // cells and three gaps then fill the 700 units: 624.8 + 75.2.
    EXPECT_NEAR(group.FitScale(), scale, 1e-5f);
    EXPECT_NEAR(group.CellSize().x, 218 * scale, 1e-3f);
    EXPECT_NEAR(group.CellSize().y, 154 * scale, 1e-3f);
    EXPECT_NEAR(group.Spacing().x, 35 * scale, 1e-3f);
    EXPECT_EQ(group.ConstraintCount(), 4);
    // The cells were authored at 10 x 10, so this shows that the grid imposes its own size on
    // them.
    EXPECT_NEAR(Rect("Canvas/Grid/Cell").GetRect().width, 218 * scale, 1e-3f);
    // Five active children in four columns: two rows and one spacing.
    group.CalculateLayoutInputHorizontal();
    // The heights are read only after both passes have been run by hand, the horizontal one first.
    group.CalculateLayoutInputVertical();
    // The gap between rows is based on 30 units, not the 35 used between columns: 220.7 + 21.5 =
    // 242.2.
    EXPECT_NEAR(group.PreferredHeight(), 2 * 154 * scale + 30 * scale, 1e-3f);
    // The minimum equals the preferred height, so the grid asks for room for all its rows even
    // when space is short.
    EXPECT_NEAR(group.MinHeight(), group.PreferredHeight(), 1e-6f);
}

TEST_F(LayoutComponentsTest, TheGridScalesFromTheScreenAndRoundsItsPaddingHalvesToEven) {
    // A wide rect: only the screen scales, 540 / 1080 = 0.5 on a 540 x 1920 screen.
    engine::Screen::SetSize(540, 1920);
    // At a scale of 0.5 four columns need 977 x 0.5 = 488.5 units, well within 2000, so fitting to
    // the width changes nothing.
    engine::GameObject& grid = Build(Node("Grid", 2000, 2000,
                                          R"({"type": "ResponsiveGridLayoutGroup",
                                              "fields": {"referencePadding": [5, 7, 3, 1]}})"));
    const auto& group = *grid.GetComponent<ResponsiveGridLayoutGroup>();
    EXPECT_NEAR(group.CellSize().x, 109, 1e-4f);
    // The halves 2.5, 3.5, 1.5 and 0.5 go to the nearest even number: 2, 4, 2 and 0. Rounding
    // halves up would give 3, 4, 2 and 1.
    EXPECT_EQ(group.Padding(), (engine::RectOffset{.left = 2, .right = 4, .top = 2, .bottom = 0}));
}

// The height is divided by the number of children, but by no less than two, so a single item is
// 200 high and does not fill the 400. Four items get 100 each.
TEST_F(LayoutComponentsTest, TheBoundedStackSizesItemsForAtLeastTwoAndCentresThem) {
    struct Case {
        int children;
        float itemHeight;
    };
    // 1000 x 400: two slots are 200 high (the width would allow 370).
    for (const Case c : {Case{1, 200}, Case{2, 200}, Case{4, 100}}) {
        SCOPED_TRACE(c.children);
        std::string children = Node("Item", 10, 10, "");
        for (int i = 1; i < c.children; ++i) children += ", " + Node("Item", 10, 10, "");
        engine::GameObject& stack =
            Build(Node("Stack", 1000, 400, R"({"type": "UI_BoundedVerticalAspectLayout"})", children));
        const engine::Rect area = Rect("Canvas/Stack").GetRect();
        for (int i = 0; i < c.children; ++i) {
            const auto& item = *stack.Child(i)->GetComponent<engine::RectTransform>();
            EXPECT_NEAR(item.GetRect().height, c.itemHeight, 1e-3f);
            // The width follows from the height by a fixed ratio: 200 gives about 540.3 and 100
            // gives about 270.1. Both fit into the 1000-unit width.
            EXPECT_NEAR(item.GetRect().width, c.itemHeight * 2.7014334f, 1e-2f);
        }
        // The stack's middle is the group's middle.
        const auto first = stack.Child(0)->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const auto last = stack.Child(c.children - 1)->GetComponent<engine::RectTransform>()->GetWorldCorners();
        const auto group = Rect("Canvas/Stack").GetWorldCorners();
        // Corner 0 is the bottom left, 1 the top left and 3 the bottom right. The first child is
        // the topmost, so its top and the last child's bottom bound the stack. With one child,
        // both belong to the same item.
        EXPECT_NEAR((first[1].y + last[0].y) / 2, (group[0].y + group[1].y) / 2, 1e-2f);
        EXPECT_NEAR((first[0].x + first[3].x) / 2, (group[0].x + group[3].x) / 2, 1e-2f);
        // Sizing the items must leave the group's own height as it was authored.
        EXPECT_NEAR(area.height, 400, 1e-3f);
        engine::SceneGraph::Destroy(&stack);
        Frame();
    }
}

TEST_F(LayoutComponentsTest, TheMissionAreaReachesDownToTheVisibleViewportsBottom) {
    // A 600-unit page hung from the top of a 1000-unit viewport; the area fills the page as authored.
    Build(R"({"name": "ContentRoot", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [800, 1000]}}],
      "children": [{"name": "Page",
        "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                              "sizeDelta": [0, 600]}},
                       {"type": "UI_FillRemainingViewportLayoutElement"}],
        "children": [{"name": "SeasonPass_MissionArea", "components": [{"type": "RectTransform",
          "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]}]}]})");
    // Corner 0 is the bottom left. World coordinates make the area and the viewport comparable
    // although they have different parents.
    const auto bottomOf = [](std::string_view path) { return Rect(path).GetWorldCorners()[0].y; };
    EXPECT_NEAR(bottomOf("Canvas/ContentRoot/Page/SeasonPass_MissionArea"), bottomOf("Canvas/ContentRoot"), 1e-2f);
    // The page ends 400 units above the viewport's bottom (1000 - 600), so the area's lower edge
    // hangs 400 below the page it is anchored to.
    EXPECT_NEAR(Rect("Canvas/ContentRoot/Page/SeasonPass_MissionArea").OffsetMin().y, -400, 1e-2f);

    // The page stays 600 high, so the gap grows to 1200 - 600 = 600. A single frame has to be
    // enough for the area to follow.
    Rect("Canvas/ContentRoot").SetSizeDelta({800, 1200});
    Frame();
    EXPECT_NEAR(bottomOf("Canvas/ContentRoot/Page/SeasonPass_MissionArea"), bottomOf("Canvas/ContentRoot"), 1e-2f);
    EXPECT_NEAR(Rect("Canvas/ContentRoot/Page/SeasonPass_MissionArea").OffsetMin().y, -600, 1e-2f);
}

// A popup whose body sits low with its purchase part; the product is "pack".
std::string OwnedPopup(std::string_view iapPart) {
    // The argument names the child to use as the purchase part. "Buy" contains the purchase
    // button, while a name that matches no child leaves the reference unresolved.
    return R"({"name": "Popup", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1]}},
        {"type": "UI_OwnedIapPopupLayout", "fields": {"popupPart": "Body", "iapPart": ")" +
           std::string(iapPart) + R"("}}],
      "children": [
        {"name": "Body", "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.1, 0.2], "anchorMax": [0.9, 0.6],
                                                                              "anchoredPosition": [0, 50]}}]},
        {"name": "Buy", "components": [{"type": "RectTransform"}],
         "children": [{"name": "Button", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                                         {"type": "UI_IAPButton", "fields": {"skuId": "pack"}}]}]}]})";
}

TEST_F(LayoutComponentsTest, OwningThePopupsProductHidesItsPurchasePartAndCentresItsBodyAtOnce) {
    Build(OwnedPopup("Buy"));
    EXPECT_TRUE(UiDriver::IsActive("Canvas/Popup/Buy"));
    EXPECT_EQ(Rect("Canvas/Popup/Body").AnchorMin(), engine::Vector2(0.1f, 0.2f));

    // No frame follows before the checks: the popup has to react to the installed entitlements
    // during this call. Ownership is answered only for the SKU that the popup's button carries.
    StoreEntitlements::Install({.isOwned = [](std::string_view product) { return product == "pack"; }});

    EXPECT_FALSE(UiDriver::IsActive("Canvas/Popup/Buy"));
    EXPECT_NEAR(Rect("Canvas/Popup/Body").AnchorMin().x, 0.1f, 1e-6f);
    // The body keeps its height of 0.6 - 0.2 = 0.4 and is centred on 0.5, so its anchors become
    // 0.3 and 0.7. The horizontal anchors stay, and the authored offset of 50 is cleared.
    EXPECT_NEAR(Rect("Canvas/Popup/Body").AnchorMin().y, 0.3f, 1e-6f);
    EXPECT_NEAR(Rect("Canvas/Popup/Body").AnchorMax().y, 0.7f, 1e-6f);
    EXPECT_EQ(Rect("Canvas/Popup/Body").AnchoredPosition(), engine::Vector2(0, 0));
}

TEST_F(LayoutComponentsTest, AnOwnedPopupWithoutItsPurchaseButtonSaysWhatItNeeds) {
    // The capture has to exist before the popup is built, because the error is logged during the
    // build.
    engine::LogCapture log;
    Build(OwnedPopup("Missing"));
    // The whole list is compared, so the error must appear exactly once and with no other error
    // beside it.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"[UI_OwnedIapPopupLayout] 'Popup' requires Popup Part and IAP Part references, "
                                        "and IAP Part must contain UI_IAPButton."}));
    // Every product counts as owned here, yet the purchase part stays visible: a popup lacking its
    // references leaves its layout alone.
    StoreEntitlements::Install({.isOwned = [](std::string_view) { return true; }});
    EXPECT_TRUE(UiDriver::IsActive("Canvas/Popup/Buy"));
}

// An outer scroll view holding an inner one that locks it; the inner view's content is the child "Content".
std::string NestedScrolls(std::string_view innerType, bool locks) {
    // The Image gives the view something for the pointer to hit. The lock is optional and is given
    // no reference to the outer view.
    const std::string inner = std::string(R"({"type": "Image"}, {"type": ")") + std::string(innerType) + R"("})" +
                              (locks ? R"(, {"type": "UI_NestedScrollRectLock"})" : "");
    return Node("Outer", 800, 800, R"({"type": "Image"}, {"type": "ScrollRect"})",
                Node("Inner", 400, 400, inner, Node("Content", 400, 1200, "")));
}

TEST_F(LayoutComponentsTest, TouchingANestedScrollViewHoldsItsParentUntilTheRelease) {
    Build(NestedScrolls("ScrollRect", true));
    auto& outer = *UiDriver::Require("Canvas/Outer").GetComponent<engine::ScrollRect>();
    const engine::Vector2 point = UiDriver::CenterOf(UiDriver::Require("Canvas/Outer/Inner"));

    engine::Input::PointerDown(0, point);
    // The press alone must disable the outer view; no movement is needed.
    Frame();
    EXPECT_FALSE(outer.Enabled());
    engine::Input::PointerUp(0, point);
    Frame();
    EXPECT_TRUE(outer.Enabled());

    // A parent that was off stays off.
    outer.SetEnabled(false);
    engine::Input::PointerDown(0, point);
    Frame();
    engine::Input::PointerUp(0, point);
    Frame();
    // The lock puts back the state it found at the press. Simply enabling the parent on release
    // would switch on a view that was off on purpose.
    EXPECT_FALSE(outer.Enabled());
}

TEST_F(LayoutComponentsTest, AScrollbarOnlyViewIgnoresDragsAndTheWheel) {
    Build(NestedScrolls("UI_ScrollbarOnlyScrollRect", false));
    auto& inner = *UiDriver::Require("Canvas/Outer/Inner").GetComponent<UI_ScrollbarOnlyScrollRect>();
    // The template does not set the content. Without this line the view would have nothing to
    // move, and the comparison at the end would prove nothing.
    inner.SetContent(&Rect("Canvas/Outer/Inner/Content"));
    Frame();
    const engine::Vector2 before = Rect("Canvas/Outer/Inner/Content").AnchoredPosition();
    const engine::Vector2 point = UiDriver::CenterOf(UiDriver::Require("Canvas/Outer/Inner"));

    engine::Input::PointerDown(0, point);
    Frame();
    // The drag goes 200 units in five steps of 40, one per frame. The content is 800 units taller
    // than the view, so an ordinary scroll view would have room to follow it.
    for (int step = 1; step <= 5; ++step) {
        engine::Input::PointerMove(0, point + engine::Vector2{0, 40.0f * step});
        Frame();
    }
    engine::Input::PointerUp(0, point + engine::Vector2{0, 200});
    engine::Input::Scroll(point, {0, -3});
    // Ten frames leave time for any delayed movement from the drag or the wheel to show before the
    // position is compared.
    Frames(10);

    EXPECT_EQ(Rect("Canvas/Outer/Inner/Content").AnchoredPosition(), before);
    EXPECT_FALSE(inner.IsDragging());
}

}  // namespace
}  // namespace quorbit
