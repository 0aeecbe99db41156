// The safe-area fitters on a notched phone: a 1080 x 2400 screen whose safe area (0, 132, 1080, 2100)
// leaves 168 pixels under the notch, drawn by a canvas scaled from 1080 x 1920 (factor 1.25).
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/safearea/UISafeArea.h"
#include "ui/safearea/UISafeAreaTopBarExtender.h"
#include "ui/safearea/UISafeAreaTopInset.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

constexpr float Scale = 2400.0f / 1920.0f;
// 168 / 1.25 = 134.4 canvas units. Anchored positions and offsets are in these units, while world
// corners are in screen pixels and use the plain 168.
constexpr float InsetUnits = 168 / Scale;

class SafeAreaTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(1080, 2400);
        engine::Screen::SetSafeArea({0, 132, 1080, 2100});
        canvas_ = &UiDriver::CreateCanvas("Canvas");
        // Screen size and safe area are set before the canvas is made, and one frame passes so
        // that it has its scale before a test builds anything under it.
        Frame();
    }

    // Builds the object tree of the JSON under the canvas, as a template would.
    engine::GameObject& Build(const std::string& json) {
        const std::optional<engine::Template> source = engine::Template::Parse("", "Built", json);
        EXPECT_TRUE(source.has_value());
        return engine::Instantiate(*source, canvas_);
    }

    // The path starts at the scene's root object, so it includes the canvas's own name.
    static engine::RectTransform& Rect(const std::string& path) {
        return *UiDriver::Require(path).GetComponent<engine::RectTransform>();
    }

    engine::GameObject* canvas_ = nullptr;
};

// Compares with a tolerance, since the expected values come from divisions such as 168 / 1.25.
void ExpectVector(engine::Vector2 actual, engine::Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// A header over the canvas whose top bar is stretched over the top 200 units, with content stretched over the
// bar and three children: one hung 10 units below the bar's top, one 10 units above its bottom, one
// stretched over the bar's height.
std::string TopBar(bool moveChildren) {
    // The switch has to appear in the JSON as a bare true or false, so it is joined in as text
    // between two raw strings.
    return R"({"name": "Header",
  "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                 {"type": "UISafeAreaTopBarExtender",
                  "fields": {"target": "Bar", "contentTarget": "Bar/Content", "moveChildrenWithInset": )" +
           std::string(moveChildren ? "true" : "false") + R"(}}],
  "children": [{"name": "Bar",
    "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                          "sizeDelta": [0, 200]}}],
    "children": [
      {"name": "Content", "components": [{"type": "RectTransform",
                                           "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]},
      {"name": "Top", "components": [{"type": "RectTransform",
                                       "fields": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
                                                  "anchoredPosition": [10, -10], "sizeDelta": [50, 50]}}]},
      {"name": "Bottom", "components": [{"type": "RectTransform",
                                          "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                                     "anchoredPosition": [10, 10], "sizeDelta": [50, 50]}}]},
      {"name": "Stretched", "components": [{"type": "RectTransform",
                                             "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]}
    ]}]})";
}

TEST_F(SafeAreaTest, TheFitterAnchorsToTheSafeAreaAndTheInsetMovesByTheNotchInCanvasUnits) {
    engine::GameObject& fitted = Build(R"({"name": "Fitted", "components": [{"type": "RectTransform"},
                                                                               {"type": "UISafeArea"}]})");
    engine::GameObject& moved = Build(R"({"name": "Moved", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [5, 40]}}, {"type": "UISafeAreaTopInset"}]})");

    const auto& rect = *fitted.GetComponent<engine::RectTransform>();
    // The anchors are the safe area as shares of the screen: 132 / 2400 = 0.055 at the bottom and
    // (132 + 2100) / 2400 = 0.93 at the top. With both offsets at 0 the rectangle fills exactly
    // that area.
    ExpectVector(rect.AnchorMin(), {0, 0.055f});
    ExpectVector(rect.AnchorMax(), {1, 0.93f});
    ExpectVector(rect.OffsetMin(), {0, 0});
    ExpectVector(rect.OffsetMax(), {0, 0});
    // Only y changes, from 40 to 40 - 134.4 = -94.4.
    ExpectVector(moved.GetComponent<engine::RectTransform>()->AnchoredPosition(), {5, 40 - InsetUnits});

    // Disabling has to give back the authored position, so the inset cannot simply be subtracted
    // and forgotten.
    moved.GetComponent<UISafeAreaTopInset>()->SetEnabled(false);
    ExpectVector(moved.GetComponent<engine::RectTransform>()->AnchoredPosition(), {5, 40});
}

TEST_F(SafeAreaTest, TheFitterLeavesTheEdgesItIsNotToldToFit) {
    engine::GameObject& fitted = Build(R"({"name": "Fitted", "components": [{"type": "RectTransform"},
        {"type": "UISafeArea", "fields": {"applyTop": false, "applyLeft": false}}]})");
    const auto& rect = *fitted.GetComponent<engine::RectTransform>();
    ExpectVector(rect.AnchorMin(), {0, 0.055f});
    // The top anchor stays at 1 instead of 0.93, while the bottom edge is still fitted.
    ExpectVector(rect.AnchorMax(), {1, 1});
}

TEST_F(SafeAreaTest, TheShippedRootFitsItsSafeAreaWhereTheManagerPutsViews) {
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    UIManager ui;
    ServiceRootUI::Set(&ui);
    ASSERT_TRUE(ui.Initialize());
    const auto& safeArea = *ui.Root()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(ui.Root()->Name(), "@SafeArea");
    ExpectVector(safeArea.AnchorMin(), {0, 0.055f});
    ExpectVector(safeArea.AnchorMax(), {1, 0.93f});
    // The manager is a local variable, so it is cleared and the global pointer reset before it
    // goes out of scope.
    ui.Clear();
    ServiceRootUI::Set(nullptr);
}

TEST_F(SafeAreaTest, TheBarGrowsUnderTheNotchWhileItsContentAndChildrenEndTheInsetLower) {
    engine::GameObject& header = Build(TopBar(true));
    Frame();

    // The bar hangs from the top of the canvas, so growing means moving its lower edge from -200
    // to -334.4; its upper edge stays under the notch.
    ExpectVector(Rect("Canvas/Header/Bar").OffsetMin(), {0, -200 - InsetUnits});
    ExpectVector(Rect("Canvas/Header/Bar/Content").OffsetMax(), {0, -InsetUnits});
    // Screen pixels: the canvas is 1920 units high; every child ends 168 pixels lower than authored.
    EXPECT_NEAR(Rect("Canvas/Header/Bar/Top").GetWorldCorners()[1].y, (1920 - 10) * Scale - 168, 1e-2f);
    // The lower edge was authored at 1920 - 200 + 10 = 1730 units, which is 2162.5 pixels, and
    // ends at 1994.5. Being anchored to the bar's bottom, this child moves with the grown bar,
    // unlike Top, which hangs from the edge that stays put.
    EXPECT_NEAR(Rect("Canvas/Header/Bar/Bottom").GetWorldCorners()[0].y, (1920 - 200 + 10) * Scale - 168, 1e-2f);
    EXPECT_NEAR(Rect("Canvas/Header/Bar/Stretched").GetWorldCorners()[1].y, 1920 * Scale - 168, 1e-2f);
    // The bar is now 334.4 high, but a child stretched over it keeps its authored 200 and is only
    // shifted down.
    EXPECT_NEAR(Rect("Canvas/Header/Bar/Stretched").GetRect().height, 200, 1e-3f);

    // Disabling must restore the bar, the content and each moved child to their authored values,
    // and drop the list of children it kept for this.
    header.GetComponent<UISafeAreaTopBarExtender>()->SetEnabled(false);
    ExpectVector(Rect("Canvas/Header/Bar").OffsetMin(), {0, -200});
    ExpectVector(Rect("Canvas/Header/Bar/Content").OffsetMax(), {0, 0});
    ExpectVector(Rect("Canvas/Header/Bar/Top").AnchoredPosition(), {10, -10});
    ExpectVector(Rect("Canvas/Header/Bar/Stretched").SizeDelta(), {0, 0});
    EXPECT_TRUE(header.GetComponent<UISafeAreaTopBarExtender>()->Children().empty());
}

TEST_F(SafeAreaTest, WithoutMovingChildrenOnlyTheBarsLowerEdgeAndTheContentMove) {
    Build(TopBar(false));
    ExpectVector(Rect("Canvas/Header/Bar").OffsetMin(), {0, -200 - InsetUnits});
    ExpectVector(Rect("Canvas/Header/Bar/Content").OffsetMax(), {0, -InsetUnits});
    // Top hangs from the bar's fixed upper edge and stays where it was. The stretched child keeps
    // a size delta of 0, which means it grows together with the bar.
    ExpectVector(Rect("Canvas/Header/Bar/Top").AnchoredPosition(), {10, -10});
    ExpectVector(Rect("Canvas/Header/Bar/Stretched").SizeDelta(), {0, 0});
}

TEST_F(SafeAreaTest, WithoutANotchNothingMoves) {
    // 132 + 2268 = 2400, so the area reaches the top of the screen and the inset is 0. The 132
    // pixels left free at the bottom must not move anything here.
    engine::Screen::SetSafeArea({0, 132, 1080, 2268});
    Build(TopBar(true));
    engine::GameObject& moved = Build(R"({"name": "Moved", "components": [
        {"type": "RectTransform", "fields": {"anchoredPosition": [5, 40]}}, {"type": "UISafeAreaTopInset"}]})");
    ExpectVector(Rect("Canvas/Header/Bar").OffsetMin(), {0, -200});
    ExpectVector(Rect("Canvas/Header/Bar/Content").OffsetMax(), {0, 0});
    ExpectVector(Rect("Canvas/Header/Bar/Top").AnchoredPosition(), {10, -10});
    ExpectVector(moved.GetComponent<engine::RectTransform>()->AnchoredPosition(), {5, 40});
}

TEST_F(SafeAreaTest, AChangedSafeAreaIsTakenUpWithinHalfASecondAndAnUnchangedOneNeverReapplies) {
    engine::GameObject& fitted = Build(R"({"name": "Fitted", "components": [{"type": "RectTransform"},
                                                                               {"type": "UISafeArea"}]})");
    auto& rect = *fitted.GetComponent<engine::RectTransform>();
    // Moved by hand: only a re-apply puts it back.
    rect.SetAnchorMin({0.2f, 0.2f});
    // Long enough for several half-second checks, none of which may write the anchors while the
    // safe area is the same.
    Seconds(1.5);
    ExpectVector(rect.AnchorMin(), {0.2f, 0.2f});

    // Turned to landscape.
    engine::Screen::SetSize(2400, 1080);
    // Size and area change together before any time passes, so no check sees one without the
    // other. The same 132 and 2100 now lie along the 2400-pixel width, which moves 0.055 and 0.93
    // from y to x.
    engine::Screen::SetSafeArea({132, 0, 2100, 1080});
    // Just past half a second, the longest a change may go unnoticed.
    Seconds(0.51);
    ExpectVector(rect.AnchorMin(), {0.055f, 0});
    ExpectVector(rect.AnchorMax(), {0.93f, 1});
}

}  // namespace
}  // namespace quorbit
