/*
 * Exercises the static UI registry from opening to closing: reuse and ordering of views, the
 * events around them, clearing, failures, and a reset followed by a new initialisation. A view
 * comes from the template provider through the spawner into the registry, and goes back to the
 * spawner when its close ends, where despawnedKeys records it. UiFixture has already initialised
 * UI when a test starts, so the tests of the set-up itself begin with UI::Reset.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestViews.h"
#include "engine/core/Log.h"
#include "framework/ui/UI.h"

namespace ui_test {
namespace {

using halvicorn::UI;
using halvicorn::UI_Panel;
using halvicorn::UI_Popup;

using UISystemTest = UiFixture;

TEST_F(UISystemTest, PopupsOpenNewInstancesWhilePanelsAreReusedAndBroughtToTheFront) {
    int panelOpened = 0;
    UI::OnPanelOpened().Add([&](UI_Panel&) { ++panelOpened; });

    TestPanel* panel = UI::OpenPanel<TestPanel>();
    StillPanel* still = UI::OpenPanel<StillPanel>();
    ASSERT_TRUE(panel && still);
    // Panels count up from 10 and popups from 100, each with a counter of their own, so the three
    // panel orders used here do not shift the first popup.
    EXPECT_EQ(panel->Order(), 10);
    EXPECT_EQ(still->Order(), 11);

    EXPECT_EQ(UI::OpenPanel<TestPanel>(), panel);
    EXPECT_EQ(panel->Order(), 12) << "a reused panel takes the next order";
    // The list runs from bottom to top, so the reused panel has moved behind the still one instead
    // of keeping its old place.
    EXPECT_EQ(UI::Panels(), (std::vector<UI_Panel*>{still, panel}));
    EXPECT_EQ(UI::GetLatestPanel(), panel);
    // Three calls opened two objects. The reusing call only moves the panel, so it raises no event
    // and runs no opening hook.
    EXPECT_EQ(panelOpened, 2) << "reuse is no opening";
    EXPECT_EQ(panel->hooks.beforeOpen, 1);

    TestPopup* first = UI::OpenPopup<TestPopup>();
    TestPopup* second = UI::OpenPopup<TestPopup>();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Order(), 100);
    EXPECT_EQ(second->Order(), 101);
    EXPECT_EQ(UI::GetPopup<TestPopup>(), first) << "the first from the bottom";
    EXPECT_EQ(UI::GetLatestPopup(), second);
}

TEST_F(UISystemTest, EventsComeInTheirOrder) {
    std::vector<std::string> journal;
    // This event reports only the change between no view and some view, so opening the popup over
    // the panel adds no second entry.
    UI::OnUIOpenedStateChanged().Add([&](bool open) { journal.push_back(open ? "ui open" : "ui empty"); });
    UI::OnPanelOpened().Add([&](UI_Panel&) { journal.push_back("panel opened"); });
    UI::OnPanelClosed().Add([&](UI_Panel&) { journal.push_back("panel closed"); });
    UI::OnPopupOpened().Add([&](UI_Popup&) { journal.push_back("popup opened"); });
    UI::OnPopupClosed().Add([&](UI_Popup&) { journal.push_back("popup closed"); });

    StillPanel* panel = UI::OpenPanel<StillPanel>();
    TestPopup* popup = UI::OpenPopup<TestPopup>();
    // Setting the journals after the opening is early enough, because the views write to them only
    // when they are released.
    panel->journal = &journal;
    popup->journal = &journal;
    panel->OnClosed().Add([&] { journal.push_back("panel OnClosed"); });
    popup->OnClosed().Add([&] { journal.push_back("popup OnClosed"); });

    popup->Close();
    // The popup has to finish its closing motion before the panel closes, or their entries would
    // mix. StillPanel needs no such wait, as it closes within the call.
    Seconds(0.5);
    panel->Close();

    // A closing view runs its own OnClosed first, then the registry's event, then its release. The
    // registry reports itself empty only after the last view is released, while it reports itself
    // open after the first view's opened event.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"panel opened", "ui open", "popup opened", "popup OnClosed", "popup closed",
                                        "release", "panel OnClosed", "panel closed", "release", "ui empty"}));
    EXPECT_EQ(spawner_->despawnedKeys, (std::vector<std::string>{"TestPopup", "StillPanel"}));
    EXPECT_FALSE(UI::UIOpened());
    panel->journal = popup->journal = nullptr;  // the pooled objects outlive the journal
}

TEST_F(UISystemTest, ClosingAViewTheRegistryNoLongerHoldsDoesNothing) {
    int closed = 0;
    UI::OnPanelClosed().Add([&](UI_Panel&) { ++closed; });
    StillPanel* panel = UI::OpenPanel<StillPanel>();

    // StillPanel leaves the registry within this first call. The second call then passes a view
    // that is no longer listed and the third passes null; neither may raise the event or give the
    // object back twice.
    UI::ClosePanel(panel);
    UI::ClosePanel(panel);
    UI::ClosePanel(nullptr);

    EXPECT_EQ(closed, 1);
    EXPECT_EQ(spawner_->despawnedKeys.size(), 1u);
}

TEST_F(UISystemTest, ClearClosesEveryPopupAndPanelThroughTheirAnimations) {
    UI::OpenPanel<TestPanel>();
    UI::OpenPanel<StillPanel>();
    UI::OpenPopup<TestPopup>();
    UI::OpenPopup<TestPopup>();

    // Clear starts ordinary closes instead of dropping the views, so those with a motion stay
    // listed until it ends. The 0.5 s wait outlasts the fades.
    UI::Clear();
    EXPECT_EQ(UI::Panels().size(), 1u) << "the still panel left at once, the other is fading";
    EXPECT_EQ(UI::Popups().size(), 2u);
    Seconds(0.5);

    EXPECT_TRUE(UI::Panels().empty());
    EXPECT_TRUE(UI::Popups().empty());
    EXPECT_FALSE(UI::UIOpened());
}

TEST_F(UISystemTest, FailuresAreLoggedAndGiveNone) {
    engine::LogCapture log;

    // An explicit key replaces the type name, and no template has this one. Nothing is spawned for
    // it, which is why the list of returned keys below holds a single entry.
    EXPECT_EQ(UI::OpenPanel<TestPanel>("Missing"), nullptr);
    EXPECT_TRUE(log.Contains("[Halvicorn.UI] Instantiate<TestPanel>('Missing'): prefab not found."));

    // This template exists but carries a TestPanel. The missing component is noticed only after
    // the object was spawned, so the object has to go back to the spawner or it would be left in
    // the scene.
    EXPECT_EQ(UI::OpenPopup<TestPopup>("TestPanel"), nullptr);
    EXPECT_TRUE(
        log.Contains("[Halvicorn.UI] Instantiate<TestPopup>('TestPanel'): TestPopup component missing on prefab."));
    EXPECT_EQ(spawner_->despawnedKeys, std::vector<std::string>{"TestPanel"}) << "the stray object is taken back";

    spawner_->refuse = true;
    // The messages of the first two failures are dropped, so that the log shows only what the
    // refused spawn adds.
    log.Clear();
    EXPECT_EQ(UI::OpenPanel<TestPanel>(), nullptr);
    EXPECT_TRUE(log.Entries().empty()) << "a spawner that makes nothing is its own to report";
    EXPECT_FALSE(UI::UIOpened());
}

TEST_F(UISystemTest, ResetForgetsTheServicesAndStartsTheOrdersAgain) {
    UI::OpenPanel<StillPanel>();
    UI::OpenPopup<TestPopup>();
    // Both views are still open at this point, so the reset has to cope with a registry that is
    // not empty. The reference resolution returns to its default as well.
    UI::Reset();
    EXPECT_FALSE(UI::IsInitialized());
    EXPECT_EQ(UI::ReferenceResolution(), (engine::Vector2{1080, 1920}));

    engine::LogCapture log;
    EXPECT_EQ(UI::Instantiate<TestPanel>(nullptr, "", false), nullptr);
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[Halvicorn.UI] Cannot create TestPanel — "
                                       "UI.Initialize has not been called."});

    UI::Initialize(provider_, spawner_, halvicorn::UISettings{.referenceResolution = {720, 1280}});
    EXPECT_EQ(UI::ReferenceResolution(), (engine::Vector2{720, 1280}));
    // Motions begun before the reset have had time to run out by now. The orders still start at 10
    // and 100, so the old views leave no trace in the new registry.
    Seconds(0.5);
    EXPECT_EQ(UI::OpenPanel<StillPanel>()->Order(), 10);
    EXPECT_EQ(UI::OpenPopup<TestPopup>()->Order(), 100);
}

TEST_F(UISystemTest, InitializeRefusesMissingServices) {
    // Without the reset, UI would still be initialised by the fixture, and the check after the two
    // refused calls would say nothing about them.
    UI::Reset();
    EXPECT_THROW(UI::Initialize(nullptr, spawner_), std::invalid_argument);
    EXPECT_THROW(UI::Initialize(provider_, nullptr), std::invalid_argument);
    EXPECT_FALSE(UI::IsInitialized());
    EXPECT_EQ(UI::Instantiate<StillPanel>(nullptr, "", false), nullptr);
    // A refused call must not keep the one service that was valid, so the provider is never asked
    // for a template.
    EXPECT_EQ(provider_->requests, 0);
}

TEST_F(UISystemTest, AnEmptyKeyIsTheTypeNameAndViewsLiveUnderThePersistentRoot) {
    StillPanel* panel = UI::Instantiate<StillPanel>(nullptr, "", true);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->PoolKey(), "StillPanel");
    engine::GameObject* root = panel->GetGameObject().Parent();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Name(), "@UI_Root");
    EXPECT_TRUE(root->IsPersistent());
    // The second view gets the same parent, so the root is created once and then shared. Both
    // views are made by Instantiate alone, which leaves the panel and popup lists untouched.
    EXPECT_EQ(UI::Instantiate<StillPanel>(nullptr, "", true)->GetGameObject().Parent(), root);
    EXPECT_FALSE(UI::UIOpened()) << "instantiating registers nothing";
}

TEST_F(UISystemTest, TheRootIsAnExistingActiveObjectOfThatName) {
    UI::Reset();
    // The object exists before the first view is opened. Comparing addresses shows that the view
    // hangs under this very object and not under a new one of the same name.
    engine::GameObject& existing = engine::GameObject::Create("Canvas Root");
    UI::Initialize(provider_, spawner_, halvicorn::UISettings{.rootName = "Canvas Root"});
    EXPECT_EQ(UI::OpenPanel<StillPanel>()->GetGameObject().Parent(), &existing);
}

TEST_F(UISystemTest, SceneViewsTakeOrderZeroOutsideTheStacks) {
    // Both handlers add to one counter, so a final zero rules out the panel event and the state
    // event together. Order 0 also lies below the first panel order of 10.
    int events = 0;
    UI::OnPanelOpened().Add([&](UI_Panel&) { ++events; });
    UI::OnUIOpenedStateChanged().Add([&](bool) { ++events; });

    StillPanel* view = UI::OpenSceneUI<StillPanel>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Order(), 0);
    EXPECT_TRUE(UI::Panels().empty());
    EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace ui_test
