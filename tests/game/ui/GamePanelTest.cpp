// The game's screen and popup bases through the interface manager: what their transitions move, how
// the generic shell closes, and the state a pooled view comes back in.
#include "ui/GamePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/math/Quaternion.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/GamePopup.h"
#include "ui/UI_Panel_Generic.h"
#include "ui/drag/DragMergeItem.h"

namespace quorbit {

// A generic screen that counts its finished openings and its releases. An opening that is cut
// short does not reach OnAfterOpen, so opened can lag behind the number of OpenPanel calls. The
// view is reused after release, which means the counters run on across reopenings.
class GenericScreen final : public UI_Panel_Generic {
public:
    int opened = 0;
    int released = 0;
    void OnRelease() override {
        UI_Panel_Generic::OnRelease();
        ++released;
    }
    void SetFields(const nlohmann::json&) {}

protected:
    void OnAfterOpen() override { ++opened; }
};

// A popup that counts its releases, so a double close shows up as a count above one. The base runs
// first, as it does the real clean-up of the view.
class FramedPopup final : public GamePopup {
public:
    int released = 0;
    void OnRelease() override {
        GamePopup::OnRelease();
        ++released;
    }
    void SetFields(const nlohmann::json&) {}
};

// Registration ties a class to the name by which component data can ask for it. Both classes
// therefore sit outside the unnamed namespace that holds the tests.
ENGINE_REGISTER_COMPONENT(GenericScreen, "GenericScreen");
ENGINE_REGISTER_COMPONENT(FramedPopup, "FramedPopup");

namespace {

using engine::GameObject;
using engine::RectTransform;
using testing_support::UiDriver;

// Waiting this long lets an opening or closing run to its end. It has to stay above the longest
// transition, or the checks after it would look at a view still in motion.
constexpr double kLongerThanAnyTransition = 0.6;

class GamePanelTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(std::string(QUORBIT_FIXTURES_DIR) + "/resources");
        ServiceRootUI::Set(&ui_);
        UiDriver::CreateCanvas("Input");  // brings the event system
        // The fixture root's safe area is a point; screens stretch over the whole screen here.
        auto& safeArea = *ui_.Root()->GetComponent<RectTransform>();
        // Full anchors with no size delta make the rect as large as its parent. The dim then
        // covers the screen, and the tap at (100, 100) lands on it beside the panel.
        safeArea.SetAnchorMin({0, 0});
        safeArea.SetAnchorMax({1, 1});
        safeArea.SetSizeDelta({0, 0});
    }

    static RectTransform& RectOf(GameObject& view, std::string_view path) {
        GameObject* found = view.FindChild(path);
        EXPECT_NE(found, nullptr) << path;
        return *found->GetComponent<RectTransform>();
    }
    // Press and release get a frame apiece, so the interface sees them as two steps of one tap at
    // the same point.
    static void Tap(engine::Vector2 point) {
        engine::Input::PointerDown(0, point);
        UiDriver::Frames(1);
        engine::Input::PointerUp(0, point);
        UiDriver::Frames(1);
    }
    // Position and scale are compared exactly, because a release has to restore the stored pose
    // and not merely come close to it. The rotation is compared by angle, with a little room for
    // rounding.
    static void ExpectAtRest(const RectTransform& rect, engine::Vector2 position, const std::string& label) {
        EXPECT_EQ(rect.AnchoredPosition(), position) << label;
        EXPECT_EQ(rect.LocalScale(), engine::Vector3::One()) << label;
        EXPECT_NEAR(engine::Quaternion::Angle(rect.LocalRotation(), engine::Quaternion::Identity()), 0, 1e-3) << label;
    }

    UIManager ui_;
};

TEST_F(GamePanelTest, TheDimClosesTheGenericScreenAtOnceAndItsFrameCloseButtonAnimates) {
    GenericScreen* screen = ui_.OpenPanel<GenericScreen>();
    ASSERT_NE(screen, nullptr);
    GameObject& view = screen->GetGameObject();
    EXPECT_EQ(screen->TransitionRoot(), view.FindChild("imgPanel"));
    EXPECT_EQ(screen->PanelRoot(), &RectOf(view, "imgPanel"));
    EXPECT_EQ(screen->ContentRoot(), &RectOf(view, "imgPanel/ContentRoot"));
    auto* group = view.GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->Interactable()) << "no input while opening";
    Seconds(kLongerThanAnyTransition);
    EXPECT_TRUE(group->Interactable());
    EXPECT_EQ(screen->opened, 1);

    // Just the two frames of the tap pass before the panel list is checked, too few for an
    // animated closing like the one of btnClose below.
    Tap({100, 100});  // outside the panel, on the dim
    EXPECT_TRUE(ui_.Panels().empty()) << "without a transition";
    EXPECT_EQ(screen->released, 1);

    // The manager hands back the same pooled object, so released goes on from 1 and reaches 2 at
    // the end of the test.
    ASSERT_EQ(ui_.OpenPanel<GenericScreen>(), screen);
    Seconds(kLongerThanAnyTransition);
    int closed = 0;
    screen->OnClosed().Add([&] { ++closed; });
    UiDriver().Click(*view.FindChild("imgPanel/btnClose"));
    EXPECT_TRUE(screen->IsClosing());
    // A closing screen stays in the manager's list until its transition is over; the release and
    // the closed event come after that.
    EXPECT_EQ(ui_.Panels().size(), 1u) << "still animating";
    Seconds(kLongerThanAnyTransition);
    EXPECT_TRUE(ui_.Panels().empty());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(screen->released, 2);
}

TEST_F(GamePanelTest, AScreenCutShortComesBackAtItsBasePoseAndOpensAgainFromIt) {
    GenericScreen* screen = ui_.OpenPanel<GenericScreen>();
    ASSERT_NE(screen, nullptr);
    RectTransform& panel = RectOf(screen->GetGameObject(), "imgPanel");
    auto* group = screen->GetGameObject().GetComponent<engine::CanvasGroup>();
    // Stops partway through the opening, where the panel has left its base position of (0, 100).
    Frames(6);
    EXPECT_NE(panel.AnchoredPosition(), (engine::Vector2{0, 100})) << "moving";

    screen->CloseImmediately();
    // Checked with no frame in between, so the pose, the alpha and the input state are reset
    // within CloseImmediately itself. The next opening starts from what is left here, and a
    // half-moved panel would otherwise come to rest in the wrong place.
    ExpectAtRest(panel, {0, 100}, "released");
    EXPECT_EQ(group->Alpha(), 1);
    EXPECT_TRUE(group->Interactable());
    EXPECT_FALSE(screen->IsClosing());

    ASSERT_EQ(ui_.OpenPanel<GenericScreen>(), screen);
    // The second opening is interrupted by Close after four frames, and that closing by
    // CloseImmediately after four more, so neither transition reaches its own end.
    Frames(4);
    screen->Close();
    Frames(4);
    screen->CloseImmediately();
    ASSERT_EQ(ui_.OpenPanel<GenericScreen>(), screen);
    Seconds(kLongerThanAnyTransition);
    ExpectAtRest(panel, {0, 100}, "reopened");
    // Of the three openings just the last ran to its end, which gives 1.
    EXPECT_EQ(screen->opened, 1) << "the openings cut short never finished";
}

TEST_F(GamePanelTest, APopupClosedWhileOpeningAnimatesItsFrameBackAndIsReleasedOnce) {
    FramedPopup* popup = ui_.OpenPopup<FramedPopup>();
    ASSERT_NE(popup, nullptr);
    GameObject& view = popup->GetGameObject();
    EXPECT_EQ(popup->TransitionRoot(), view.FindChild("Popup/FrameHost/Holder/Frame"))
        << "the frame below the single-child chain, not FrameHost";
    int closed = 0;
    popup->OnClosed().Add([&] { ++closed; });
    Frames(5);

    // The second call arrives while the popup is already closing and must have no effect, so the
    // counts of releases and closed events below stay at 1.
    popup->Close();
    popup->Close();
    EXPECT_TRUE(popup->IsClosing());
    Seconds(kLongerThanAnyTransition);

    EXPECT_TRUE(ui_.Popups().empty());
    EXPECT_EQ(popup->released, 1);
    EXPECT_EQ(closed, 1);
    // A closing ends with the popup out of sight, yet the released view is back at its base
    // position and at full alpha, ready to be opened again.
    ExpectAtRest(RectOf(view, "Popup/FrameHost/Holder/Frame"), {0, 40}, "frame");
    EXPECT_EQ(view.GetComponent<engine::CanvasGroup>()->Alpha(), 1);
}

TEST_F(GamePanelTest, ClosingAScreenMidDragPutsTheCellBackBeforeTheTransitionStarts) {
    GenericScreen* screen = ui_.OpenPanel<GenericScreen>();
    ASSERT_NE(screen, nullptr);
    Seconds(kLongerThanAnyTransition);
    GameObject& content = *screen->GetGameObject().FindChild("imgPanel/ContentRoot");
    GameObject& cell = *content.FindChild("Cell");
    auto* item = cell.GetComponent<DragMergeItem>();
    ASSERT_NE(item, nullptr);
    std::vector<std::string> events;
    item->DragCanceled().Add([&] { events.push_back("canceled"); });
    item->DragEnded().Add([&] { events.push_back("ended"); });
    item->Dropped().Add([&](int, std::optional<DragMergeTarget>) { events.push_back("dropped"); });
    // The world position is kept because the drag moves the cell to another parent, where a local
    // position would mean something else.
    const engine::Vector3 home = cell.GetTransform().Position();

    const engine::Vector2 start = UiDriver::CenterOf(cell);
    engine::Input::PointerDown(0, start);
    Frames(1);
    // The first move is mostly sideways, 80 against 10, and gets the drag going. The second
    // carries the cell further from home, so its return can be seen.
    engine::Input::PointerMove(0, {start.x + 80, start.y + 10});
    Frames(1);
    engine::Input::PointerMove(0, {start.x + 200, start.y + 20});
    Frames(1);
    ASSERT_TRUE(item->IsDragging());
    ASSERT_NE(cell.Parent(), &content) << "the dragged cell is drawn on top";

    screen->Close();
    // No frame has run since Close, so the cancel happens inside that call. If the transition
    // began first, the cell would go back into a panel that was already moving.
    EXPECT_EQ(events, (std::vector<std::string>{"canceled", "ended"}));
    EXPECT_EQ(cell.Parent(), &content);
    // The place among the siblings is restored as well as the parent, since it decides the drawing
    // order and the cell's slot in a layout.
    EXPECT_EQ(cell.SiblingIndex(), 1);
    EXPECT_EQ(cell.GetTransform().Position(), home);
    EXPECT_TRUE(screen->IsClosing());
    // The finger lifts after the drag was cancelled. The two events recorded so far must remain
    // the whole list, with no "dropped" added.
    engine::Input::PointerUp(0, {start.x + 200, start.y + 20});
    Seconds(kLongerThanAnyTransition);
    EXPECT_EQ(events.size(), 2u) << "the release after the cancel drops nothing";
}

}  // namespace
}  // namespace quorbit
