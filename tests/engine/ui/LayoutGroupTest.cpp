/*
 * Checks where the layout components put their children: horizontal, vertical and grid groups, the
 * content size fitter and the aspect ratio fitter. The fixture makes a 500 x 300 group under a
 * canvas, each test adds the components it needs and some children, and Frame runs the layout.
 * Results are read afterwards from world corners through Placed, or from the rects and groups
 * themselves, so a setting changed in the middle of a test needs another Frame before it is
 * checked.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneGraph.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::SceneGraph;
using engine::Vector2;
using testing_support::UiDriver;

class LayoutGroupTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        canvas_ = &UiDriver::CreateCanvas("Canvas");
        group_ = &UiDriver::CreateImage("Group", *canvas_, {0, 0}, {500, 300});
    }
    // The given size is a starting point: a group that controls a side overwrites it.
    RectTransform& Child(Vector2 size = {50, 40}) {
        return RectTransform::Of(UiDriver::CreateImage("Item", *group_, {0, 0}, size));
    }
    // The child's rect relative to the group's top-left corner, y growing downward: x, y, width, height.
    engine::Rect Placed(const RectTransform& child) const {
        // Corner 0 is bottom-left, 1 top-left and 2 top-right, with world y growing upward, so y
        // is flipped by subtracting the child's top from the group's.
        const auto groupCorners = RectTransform::Of(*group_).GetWorldCorners();
        const auto corners = child.GetWorldCorners();
        return {corners[1].x - groupCorners[1].x, groupCorners[1].y - corners[1].y, corners[2].x - corners[1].x,
                corners[1].y - corners[0].y};
    }

    GameObject* canvas_ = nullptr;
    GameObject* group_ = nullptr;
};

TEST_F(LayoutGroupTest, HorizontalGroupPlacesOwnSizedChildrenByAlignment) {
    auto& group = group_->AddComponent<engine::HorizontalLayoutGroup>();
    group.SetPadding({.left = 10, .right = 20, .top = 5, .bottom = 0});
    group.SetSpacing(15);
    // With control and forced expansion off in both directions, children keep their own sizes and
    // alignment alone decides where the spare room goes.
    group.SetChildControlWidth(false);
    group.SetChildControlHeight(false);
    group.SetChildForceExpandWidth(false);
    group.SetChildForceExpandHeight(false);
    RectTransform& a = Child({50, 40});
    RectTransform& b = Child({80, 60});
    GameObject& hidden = UiDriver::CreateImage("Hidden", *group_, {0, 0}, {999, 999});
    // An inactive child takes neither width nor spacing: c starts at 10 + 50 + 15 + 80 + 15 = 170,
    // as if the hidden one were absent.
    hidden.SetActive(false);
    RectTransform& c = Child({30, 20});
    Frame();

    EXPECT_EQ(Placed(a), (engine::Rect{10, 5, 50, 40}));
    EXPECT_EQ(Placed(b), (engine::Rect{75, 5, 80, 60}));
    EXPECT_EQ(Placed(c), (engine::Rect{170, 5, 30, 20}));
    EXPECT_FLOAT_EQ(group.PreferredWidth(), 10 + 50 + 15 + 80 + 15 + 30 + 20);
    // Across the row the tallest child counts, not the sum: 60 plus the top padding of 5.
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 5 + 60);

    group.SetChildAlignment(engine::TextAnchor::MiddleCenter);
    Frame();
    // 190 used of the 470 inside: the row starts 140 further in; each child is centred in the 295 inside.
    EXPECT_EQ(Placed(a), (engine::Rect{150, 5 + (295 - 40) / 2.0f, 50, 40}));
}

TEST_F(LayoutGroupTest, VerticalGroupSharesRoomByMinPreferredAndFlexibleSizes) {
    auto& group = group_->AddComponent<engine::VerticalLayoutGroup>();
    group.SetSpacing(10);
    group.SetChildForceExpandHeight(false);
    RectTransform& header = Child();
    auto& headerElement = header.GetGameObject().AddComponent<engine::LayoutElement>();
    headerElement.SetMinHeight(40);
    headerElement.SetPreferredHeight(60);
    RectTransform& body = Child();
    auto& bodyElement = body.GetGameObject().AddComponent<engine::LayoutElement>();
    bodyElement.SetPreferredHeight(100);
    bodyElement.SetFlexibleHeight(1);
    RectTransform& ignored = Child({70, 70});
    // An ignored child takes no share of the column and no gap, and keeps its 70 x 70.
    ignored.GetGameObject().AddComponent<engine::LayoutElement>().SetIgnoreLayout(true);
    Frame();

    // Preferred 60 + 10 + 100 = 170 of 300: the flexible body takes the other 130.
    EXPECT_EQ(Placed(header), (engine::Rect{0, 0, 500, 60}));
    EXPECT_EQ(Placed(body), (engine::Rect{0, 70, 500, 230}));
    EXPECT_EQ(ignored.SizeDelta(), Vector2(70, 70));

    RectTransform::Of(*group_).SetSizeDelta({500, 130});
    Frame();
    // Between the minimums (40 + 10 + 0) and the preferred sizes: 80 of 120 extra.
    EXPECT_NEAR(Placed(header).height, 40 + 20 * (80.0f / 120.0f), 1e-3f);
    // The body has no minimum, so its share is 66.7; with the header's 53.3 and the gap of 10 that
    // fills the 130.
    EXPECT_NEAR(Placed(body).height, 100 * (80.0f / 120.0f), 1e-3f);
    // The preferred size comes from the children and does not follow the smaller rect.
    EXPECT_FLOAT_EQ(engine::LayoutUtility::GetPreferredSize(RectTransform::Of(*group_), RectTransform::Axis::Vertical),
                    170);
}

TEST_F(LayoutGroupTest, GridFillsRowsOfFixedColumnsAndReportsItsHeight) {
    auto& grid = group_->AddComponent<engine::GridLayoutGroup>();
    grid.SetCellSize({100, 50});
    grid.SetSpacing({10, 5});
    grid.SetPadding({.left = 4, .right = 4, .top = 6, .bottom = 8});
    grid.SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(4);
    for (int i = 0; i < 5; ++i) Child();
    Frame();

    const std::vector<engine::GameObject*> children(group_->Children().begin(), group_->Children().end());
    EXPECT_EQ(Placed(RectTransform::Of(*children[0])), (engine::Rect{4, 6, 100, 50}));
    // Cells step by 110 across and 55 down: the fourth starts at 4 + 3 * 110 = 334, and the fifth
    // wraps to 6 + 55 = 61.
    EXPECT_EQ(Placed(RectTransform::Of(*children[3])), (engine::Rect{334, 6, 100, 50}));
    EXPECT_EQ(Placed(RectTransform::Of(*children[4])), (engine::Rect{4, 61, 100, 50}));
    EXPECT_FLOAT_EQ(grid.PreferredHeight(), 2 * 50 + 6 + 8 + 5);

    grid.SetConstraint(engine::GridLayoutGroup::Constraint::Flexible);
    Frame();  // (500 - 8 + 10) / 110: four fit
    EXPECT_EQ(Placed(RectTransform::Of(*children[4])), (engine::Rect{4, 61, 100, 50}));
    RectTransform::Of(*group_).SetSizeDelta({300, 300});
    Frame();  // two fit
    // (300 - 8 + 10) / 110 is 2.7, rounded down to two columns, so the third child now opens the
    // second row.
    EXPECT_EQ(Placed(RectTransform::Of(*children[2])), (engine::Rect{4, 61, 100, 50}));
}

TEST_F(LayoutGroupTest, ContentFitterGrowsAListBeforeItsRowsAreLaidOut) {
    auto& column = group_->AddComponent<engine::VerticalLayoutGroup>();
    column.SetSpacing(10);
    // Added after the group: it still sizes the rect before the group shares it out, so the rows get
    // their preferred height in the same frame instead of being squeezed into the old 300.
    group_->AddComponent<engine::ContentSizeFitter>().SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    for (int i = 0; i < 6; ++i) {
        auto& row = Child().GetGameObject().AddComponent<engine::LayoutElement>();
        row.SetMinHeight(50);
        row.SetPreferredHeight(100);
    }
    Frame();

    // Six rows of 100 and five gaps of 10 make 650, and the last row starts at 5 * 110 = 550.
    EXPECT_FLOAT_EQ(RectTransform::Of(*group_).GetRect().height, 6 * 100 + 5 * 10);
    EXPECT_EQ(Placed(RectTransform::Of(*group_->Child(5))), (engine::Rect{0, 550, 500, 100}));
}

TEST_F(LayoutGroupTest, AspectRatioFitterKeepsTheRatioByItsMode) {
    using Mode = engine::AspectRatioFitter::AspectMode;
    struct Case {
        Mode mode;
        Vector2 size;  // in the 500 x 300 group, starting from 100 x 100
    };
    // The ratio 2 is width over height. Fitting takes the largest such rect inside 500 x 300,
    // which is 500 x 250; enveloping takes the smallest that covers it, 600 x 300.
    const Case cases[] = {
        {Mode::None, {100, 100}},
        {Mode::WidthControlsHeight, {100, 50}},
        {Mode::HeightControlsWidth, {200, 100}},
        {Mode::FitInParent, {500, 250}},
        {Mode::EnvelopeParent, {600, 300}},
    };
    for (const Case& c : cases) {
        RectTransform& rect = Child({100, 100});
        auto& fitter = rect.GetGameObject().AddComponent<engine::AspectRatioFitter>();
        fitter.SetAspectRatio(2);
        fitter.SetAspectMode(c.mode);
        Frame();
        EXPECT_EQ(rect.GetRect().Size(), c.size) << static_cast<int>(c.mode);
        SceneGraph::Destroy(&rect.GetGameObject());
        Frame();
    }
}

}  // namespace
