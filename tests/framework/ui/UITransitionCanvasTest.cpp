/*
 * Follows views through their opening and closing animations: when input is locked, when the hooks
 * and OnClosed run, and what happens when a close is repeated, interrupts the opening or is cut
 * off by a release. The tests alternate calls on a view with waits and read its state in between.
 * The length of a wait matters: 0.1 s lands inside an animation of TestPopup, while 0.3 s for the
 * slide of TestPanel and 0.5 s elsewhere lie past the end.
 */
#include <gtest/gtest.h>

#include "TestViews.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/UI.h"
#include "framework/ui/UI_Button.h"
#include "support/UiDriver.h"

namespace ui_test {
namespace {

using halvicorn::UI;
using testing_support::UiDriver;

using UITransitionCanvasTest = UiFixture;

TEST_F(UITransitionCanvasTest, InputIsLockedWhileTheOpenAndCloseAnimationsRun) {
    TestPanel* panel = UI::OpenPanel<TestPanel>();
    int clicks = 0;
    UiDriver::Require("@UI_Root/TestPanel/Content/btnOk").GetComponent<halvicorn::UI_Button>()->SetEvent([&] {
        ++clicks;
    });
    UiDriver driver;
    // The lock sits on the CanvasGroup of the view's own object and so covers the button below it.
    // The pointer is fetched once and read again after later steps.
    const engine::CanvasGroup* group = panel->GetGameObject().GetComponent<engine::CanvasGroup>();

    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());
    driver.Click("@UI_Root/TestPanel/Content/btnOk");
    EXPECT_EQ(clicks, 0) << "the slide is still running";
    EXPECT_EQ(panel->hooks.afterOpen, 0);

    // The slide takes 0.2 s, so its end has passed: the hook has run once and the same button now
    // takes the click.
    UiDriver::Seconds(0.3);
    EXPECT_EQ(panel->hooks.afterOpen, 1);
    EXPECT_TRUE(group->Interactable());
    driver.Click("@UI_Root/TestPanel/Content/btnOk");
    EXPECT_EQ(clicks, 1);

    // The lock returns within the call, before a frame has passed, so there is no gap in which a
    // click could still get through.
    panel->Close();
    EXPECT_FALSE(group->Interactable());
    driver.Click("@UI_Root/TestPanel/Content/btnOk");
    EXPECT_EQ(clicks, 1) << "the fade out is still running";
}

TEST_F(UITransitionCanvasTest, APanelWithoutMotionsOpensAndClosesAtOnce) {
    StillPanel* panel = UI::OpenPanel<StillPanel>();
    // No time passes between opening and these checks, so the hook and the unlocking are already
    // done when OpenPanel returns. The close below completes within its call in the same way.
    EXPECT_EQ(panel->hooks.afterOpen, 1);
    EXPECT_TRUE(panel->GetGameObject().GetComponent<engine::CanvasGroup>()->Interactable());

    int closed = 0;
    panel->OnClosed().Add([&] { ++closed; });
    panel->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(UI::Panels().empty());
}

TEST_F(UITransitionCanvasTest, ADoubleCloseRunsOnce) {
    int closed = 0;
    int registryClosed = 0;
    UI::OnPopupClosed().Add([&](halvicorn::UI_Popup&) { ++registryClosed; });
    TestPopup* popup = UI::OpenPopup<TestPopup>();
    popup->OnClosed().Add([&] { ++closed; });

    popup->Close();
    // The second close arrives a third of the way into the 0.3 s animation, while the popup is
    // still registered. It must neither restart the animation nor add a second completion.
    UiDriver::Seconds(0.1);
    popup->Close();
    EXPECT_TRUE(popup->IsClosing());
    UiDriver::Seconds(0.5);

    EXPECT_EQ(closed, 1);
    EXPECT_EQ(registryClosed, 1);
    // Returning the object twice would put it into the pool twice, and two later openings could
    // then share one popup.
    EXPECT_EQ(spawner_->despawnedKeys.size(), 1u);
}

TEST_F(UITransitionCanvasTest, OnClosedHandlersBelongToOneOpening) {
    TestPopup* popup = UI::OpenPopup<TestPopup>();
    int closed = 0;
    popup->OnClosed().Add([&] { ++closed; });
    popup->Close();
    UiDriver::Seconds(0.5);

    // The rest means something only for the same object. A pooled object keeps its state, so a
    // handler left over from the first opening would run again and bring the count to 2.
    ASSERT_EQ(UI::OpenPopup<TestPopup>(), popup) << "the same pooled object";
    UiDriver::Seconds(0.5);
    popup->Close();
    UiDriver::Seconds(0.5);
    EXPECT_EQ(closed, 1);
}

TEST_F(UITransitionCanvasTest, AClosingDuringTheOpeningSkipsOnAfterOpen) {
    TestPopup* popup = UI::OpenPopup<TestPopup>();
    // The opening is still running here. The close takes its place, so the end of the opening is
    // never reached and its hook stays at 0, yet the popup still leaves the registry.
    UiDriver::Seconds(0.1);
    popup->Close();
    UiDriver::Seconds(0.5);
    EXPECT_EQ(popup->hooks.afterOpen, 0);
    EXPECT_TRUE(UI::Popups().empty());
}

TEST_F(UITransitionCanvasTest, AReleaseDuringTheCloseLeavesTheViewReadyForItsNextUse) {
    TestPopup* popup = UI::OpenPopup<TestPopup>();
    // The opening is allowed to finish first, so that only the close can be running when the
    // release comes.
    UiDriver::Seconds(0.5);
    int closed = 0;
    popup->OnClosed().Add([&] { ++closed; });
    popup->Close();
    UiDriver::Seconds(0.1);

    // The release comes directly, 0.1 s into the close. It has to clear the closing state, unlock
    // input and stop the animation, or the next use would start with a locked view.
    popup->OnRelease();
    EXPECT_FALSE(popup->IsClosing());
    EXPECT_TRUE(popup->GetGameObject().GetComponent<engine::CanvasGroup>()->Interactable());
    // An animation that survived the release would end within this wait and raise OnClosed.
    UiDriver::Seconds(0.5);
    EXPECT_EQ(closed, 0) << "the killed close never completes";
}

TEST_F(UITransitionCanvasTest, TransitionRootsFollowTheTemplate) {
    TestPopup* popup = UI::OpenPopup<TestPopup>();
    EXPECT_EQ(popup->TransitionRoot(), popup->GetGameObject().FindChild("Popup"));
    TestPanel* panel = UI::OpenPanel<TestPanel>();
    EXPECT_EQ(panel->TransitionRoot(), panel->GetGameObject().FindChild("Content"));

    // A popup template without "Popup": the first child when it has its own canvas, else itself.
    auto withCanvas = [](bool canvas) -> TestPopup& {
        engine::GameObject& object = engine::GameObject::Create("Loose");
        // The object stays inactive until its canvas, rect and child are in place, so the view is
        // first enabled on a finished tree.
        object.SetActive(false);
        if (canvas) object.AddComponent<engine::Canvas>();
        engine::RectTransform::Of(object);
        engine::RectTransform::Of(engine::GameObject::Create("Body", &object));
        auto& view = object.AddComponent<TestPopup>();
        object.SetActive(true);
        return view;
    };
    TestPopup& canvasObject = withCanvas(true);
    EXPECT_EQ(canvasObject.TransitionRoot(), canvasObject.GetGameObject().Child(0));
    TestPopup& plainObject = withCanvas(false);
    EXPECT_EQ(plainObject.TransitionRoot(), &plainObject.GetGameObject());
}

}  // namespace
}  // namespace ui_test
