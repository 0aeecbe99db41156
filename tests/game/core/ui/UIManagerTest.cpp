/*
 * Checks the interface manager: how it opens, stacks, closes and pools screens and popups, finds
 * templates, builds its root and tracks the HUD. Screens are numbered from 200 and popups from
 * 400, each in a stack of its own, listed from bottom to top. An opened view comes from the pool
 * or a template, and closing it runs a transition before it is released, so tests let
 * kCloseSeconds pass before they look at the result. The hook counters on the fixture's views tell
 * a reused object from a new one.
 */
#include "core/ui/UIManager.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UIManagerFixture.h"
#include "core/ui/UIUnlockGate.h"
#include "core/ui/UI_Hud.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "support/UiDriver.h"
#include "ui/popups/UI_Popup_Generic.h"

namespace quorbit::ui_manager_test {
namespace {

using testing_support::UiDriver;

// Gives the orders from the bottom of the stack to the top, so a correctly numbered stack reads as
// consecutive values.
std::vector<int> OrdersOf(const std::vector<halvicorn::UI_Panel*>& panels) {
    std::vector<int> orders;
    for (halvicorn::UI_Panel* panel : panels) orders.push_back(panel->Order());
    return orders;
}

std::vector<int> OrdersOf(const std::vector<halvicorn::UI_Popup*>& popups) {
    std::vector<int> orders;
    for (halvicorn::UI_Popup* popup : popups) orders.push_back(popup->Order());
    return orders;
}

TEST_F(UIManagerTest, AnOpenScreenIsReusedMovedToTheTopAndTheStackRenumbered) {
    ScreenA* a = ui_.OpenPanel<ScreenA>();
    ScreenB* b = ui_.OpenPanel<ScreenB>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(OrdersOf(ui_.Panels()), (std::vector<int>{200, 201}));

    // Reopening moves the screen from 200 to the top. The stack is renumbered, so b drops from 201
    // to 200 and a takes 201, while the next order stays 202 because nothing was added.
    EXPECT_EQ(ui_.OpenPanel<ScreenA>(), a);
    EXPECT_EQ(ui_.Panels(), (std::vector<halvicorn::UI_Panel*>{b, a}));
    EXPECT_EQ(b->Order(), 200);
    EXPECT_EQ(a->Order(), 201);
    EXPECT_EQ(ui_.NextPanelOrder(), 202);
    EXPECT_EQ(a->hooks.spawned, 1) << "a reused screen is not handed out again";
    EXPECT_EQ(ui_.GetLatestPanel(), a);
    EXPECT_EQ(ui_.GetPanel<ScreenB>(), b);

    b->SetPanelToFront();
    // The numbers look unchanged because renumbering always fills the same range; what changed is
    // which screen holds 201.
    EXPECT_EQ(OrdersOf(ui_.Panels()), (std::vector<int>{200, 201}));
    EXPECT_EQ(ui_.GetLatestPanel(), b);
}

TEST_F(UIManagerTest, PopupsOfOneTypeOpenTwiceAndClosingRenumbersOrGivesTheOrderBack) {
    NoticePopup* first = ui_.OpenPopup<NoticePopup>();
    NoticePopup* second = ui_.OpenPopup<NoticePopup>();
    NoticePopup* third = ui_.OpenPopup<NoticePopup>();
    ASSERT_TRUE(first && second && third);
    EXPECT_NE(first, second);
    EXPECT_EQ(OrdersOf(ui_.Popups()), (std::vector<int>{400, 401, 402}));
    EXPECT_EQ(ui_.GetPopup<NoticePopup>(), first) << "the first from the bottom";

    third->Close();
    // Close only starts the transition. Until it has ended, the popup still holds its place and
    // its order.
    Seconds(kCloseSeconds);
    // The next order was 403, and it steps back by one because no popup above the closed one needs
    // a new number.
    EXPECT_EQ(ui_.NextPopupOrder(), 402) << "the top gives its order back";
    NoticePopup* again = ui_.OpenPopup<NoticePopup>();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Order(), 402);

    first->Close();
    Seconds(kCloseSeconds);
    // With the bottom one gone, second falls from 401 to 400 and again from 402 to 401.
    EXPECT_EQ(ui_.Popups(), (std::vector<halvicorn::UI_Popup*>{second, again}));
    EXPECT_EQ(OrdersOf(ui_.Popups()), (std::vector<int>{400, 401})) << "a close below the top renumbers";
    EXPECT_EQ(ui_.NextPopupOrder(), 402);

    second->SetPopupToFront();
    EXPECT_EQ(ui_.Popups(), (std::vector<halvicorn::UI_Popup*>{again, second}));
    EXPECT_EQ(OrdersOf(ui_.Popups()), (std::vector<int>{400, 401}));

    ui_.CloseAllPopups();
    // Checked without letting time pass: closing all popups does not wait for their transitions.
    EXPECT_TRUE(ui_.Popups().empty());
    EXPECT_EQ(ui_.NextPopupOrder(), 400);
    // The pointer can still be read after the close because the object is kept in the pool.
    EXPECT_EQ(second->hooks.released, 1);
    EXPECT_FALSE(second->GetGameObject().ActiveSelf()) << "released to the pool, not destroyed";
}

TEST_F(UIManagerTest, ToggleOpensOrClosesAndClosingByTypeTakesEveryInstance) {
    ui_.TogglePanel<ScreenA>();
    ScreenA* a = ui_.GetPanel<ScreenA>();
    ASSERT_NE(a, nullptr);
    // The second toggle finds the screen open and closes it through its transition, so the time
    // has to pass here too.
    ui_.TogglePanel<ScreenA>();
    Seconds(kCloseSeconds);
    EXPECT_EQ(ui_.GetPanel<ScreenA>(), nullptr);
    EXPECT_EQ(a->hooks.released, 1);

    UniquePopup* unique = ui_.OpenPopup<UniquePopup>();
    ui_.OpenPopup<NoticePopup>();
    ui_.OpenPopup<NoticePopup>();
    ui_.ClosePopups<NoticePopup>();
    Seconds(kCloseSeconds);
    // Both notices go with one call. The other type sat below them at 400, so it keeps its order
    // and the next one is 401.
    EXPECT_EQ(ui_.Popups(), std::vector<halvicorn::UI_Popup*>{unique});
    EXPECT_EQ(unique->Order(), 400);
    EXPECT_EQ(ui_.NextPopupOrder(), 401);
}

TEST_F(UIManagerTest, APopupTypeWithoutDuplicatesIsReusedAndMovedToTheFront) {
    UniquePopup* unique = ui_.OpenPopup<UniquePopup>();
    NoticePopup* notice = ui_.OpenPopup<NoticePopup>();
    ASSERT_TRUE(unique && notice);

    EXPECT_EQ(ui_.OpenPopup<UniquePopup>(), unique);
    // Opening by template name must look for an open instance first as well, or it would get round
    // the ban on duplicates.
    EXPECT_EQ(ui_.OpenPopupPrefab<UniquePopup>("UniquePopup"), unique) << "the named opener reuses it too";
    EXPECT_EQ(ui_.Popups(), (std::vector<halvicorn::UI_Popup*>{notice, unique}));
    EXPECT_EQ(notice->Order(), 400);
    EXPECT_EQ(unique->Order(), 401);
    // Three open calls handed the object out once; the other two just moved it.
    EXPECT_EQ(unique->hooks.spawned, 1);
}

TEST_F(UIManagerTest, APopupOpensFromANamedTemplate) {
    NoticePopup* wide = ui_.OpenPopupPrefab<NoticePopup>("NoticePopup_Wide");
    ASSERT_NE(wide, nullptr);
    // The object is named after its template, not after its type.
    EXPECT_EQ(wide->GetGameObject().Name(), "NoticePopup_Wide");
    EXPECT_EQ(wide->Order(), 400);
    EXPECT_EQ(wide->hooks.initialized, 1);
    EXPECT_EQ(wide->GetGameObject().Parent(), ui_.Root());
}

TEST_F(UIManagerTest, GenericPopupsOpenOnePerRequest) {
    // Each call makes its own popup with its own request, so opening the second must leave the
    // content of the first alone.
    UI_Popup_Generic* first = UI_Popup_Generic::Open(ui_, PopupRequest{.contentPrefabName = "Cell"});
    UI_Popup_Generic* second = UI_Popup_Generic::Open(ui_, PopupRequest{.frameType = PopupFrameType::Medium});
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->Request().contentPrefabName, "Cell");
    EXPECT_EQ(second->Request().frameType, PopupFrameType::Medium);
    EXPECT_EQ(OrdersOf(ui_.Popups()), (std::vector<int>{400, 401}));
    EXPECT_EQ(UI_Popup_Generic::OpenPrefab(ui_, "NoticePopup"), nullptr) << "that template carries no generic popup";
}

TEST_F(UIManagerTest, WhatCannotBeMadeIsLoggedAndGivesNone) {
    struct Case {
        std::string name;
        // Returns true when the manager gave null, so that openers with different return types fit
        // in one table.
        std::function<bool(UIManager&)> gaveNone;
        std::string message;
    };
    const std::vector<Case> cases{
        {"no template", [](UIManager& ui) { return !ui.OpenPanel<ScreenUnknown>(); },
         "[UIManager] Instantiate<ScreenUnknown>(): prefab not found."},
        {"no view on the template", [](UIManager& ui) { return !ui.OpenPanel<ScreenBroken>(); },
         "[UIManager] Instantiate<ScreenBroken>(): prefab 'ScreenBroken' is missing component ScreenBroken."},
        {"no named template", [](UIManager& ui) { return !ui.OpenPopupPrefab<NoticePopup>("Nope"); },
         "[UIManager] OpenPopupPrefab<NoticePopup>('Nope'): prefab not found."},
        {"named template of another view",
         [](UIManager& ui) { return !ui.OpenPopupPrefab<UniquePopup>("NoticePopup"); },
         "[UIManager] OpenPopupPrefab<UniquePopup>('NoticePopup'): prefab is missing UniquePopup."},
        {"no fragment template", [](UIManager& ui) { return !ui.SpawnPrefab("Nope"); },
         "[UIManager] Prefab 'Nope' not found."},
        {"no layout template", [](UIManager& ui) { return !ui.SpawnLayout("Nope", "", nullptr, 350, 0.5f); },
         "[UIManager] Prefab 'Nope' not found."},
    };
    for (const Case& c : cases) {
        // A capture made per case holds that case's messages alone, so one exact line can be
        // expected.
        engine::LogCapture log;
        EXPECT_TRUE(c.gaveNone(ui_)) << c.name;
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{c.message}) << c.name;
        EXPECT_TRUE(ui_.Panels().empty() && ui_.Popups().empty()) << c.name;
        // A failed open must not use up an order, or later views would be numbered with gaps.
        EXPECT_EQ(ui_.NextPanelOrder(), 200) << c.name;
        EXPECT_EQ(ui_.NextPopupOrder(), 400) << c.name;
    }
    // The template was instantiated before its view was found to be missing, so there is an object
    // left to put away. It waits inactive under a holder named after the template.
    const engine::GameObject* pooled = ui_.Root()->FindChild("[Pool] ScreenBroken/ScreenBroken");
    ASSERT_NE(pooled, nullptr) << "an object without its view goes back to the pool";
    EXPECT_FALSE(pooled->ActiveSelf());
}

TEST_F(UIManagerTest, TemplatesAreSearchedInTheFoldersInOrderAndCached) {
    const auto a = UIManager::LoadUIPrefab("ScreenA");
    const auto b = UIManager::LoadUIPrefab("ScreenB");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Path(), "Prefabs/UI/Panel/ScreenA");
    EXPECT_EQ(b->Path(), "Prefabs/UI/ScreenB");
    // The same pointer shows that the second request was answered from the cache.
    EXPECT_EQ(UIManager::LoadUIPrefab("ScreenA"), a);
    // An empty name gives null and never matches a folder.
    EXPECT_EQ(UIManager::LoadUIPrefab(""), nullptr);
    EXPECT_EQ(UIManager::LoadUIPrefab("Cell")->Path(), "Prefabs/UI/Component/Cell");
}

TEST_F(UIManagerTest, ARefusedOpenerGivesNoneAndLeavesTheStacks) {
    // The first rule decides about screens and refuses ScreenB alone; the second decides about
    // popups and refuses them all.
    UIUnlockGate::SetRules([](const std::type_info& type) { return type != typeid(ScreenB); },
                           [](const std::type_info&) { return false; });
    ScreenA* a = ui_.OpenPanel<ScreenA>();
    ASSERT_NE(a, nullptr);
    engine::LogCapture log;

    EXPECT_EQ(ui_.OpenPanel<ScreenB>(), nullptr);
    EXPECT_EQ(ui_.OpenPopup<NoticePopup>(), nullptr);
    EXPECT_EQ(ui_.OpenPopupPrefab<NoticePopup>("NoticePopup"), nullptr);

    EXPECT_EQ(ui_.Panels(), std::vector<halvicorn::UI_Panel*>{a});
    EXPECT_TRUE(ui_.Popups().empty());
    // One order is in use, the one ScreenA took, so the refused screen left no gap.
    EXPECT_EQ(ui_.NextPanelOrder(), 201);
    EXPECT_EQ(ui_.NextPopupOrder(), 400);
    EXPECT_TRUE(log.Messages().empty()) << "a refusal is the gate's to explain";
}

TEST_F(UIManagerTest, AClosedScreenGoesBackToThePoolAndComesBackThroughItsHooks) {
    engine::Localization::AddLocale({.code = "ja-JP", .name = "Japanese"});
    engine::Localization::SelectLocale("ja-JP");

    ScreenA* a = ui_.OpenPanel<ScreenA>();
    ASSERT_NE(a, nullptr);
    engine::GameObject& object = a->GetGameObject();
    engine::Text* label = object.GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Font(), "QuorbitSansJP") << "a new object gets the locale's font";
    // Marks the label, so that a second font pass on reuse would show up as a changed name.
    label->SetFont("Own");
    EXPECT_EQ(object.Parent(), UiDriver::Find("@UIRoot/@SafeArea"));
    a->Close();
    Seconds(kCloseSeconds);
    EXPECT_TRUE(ui_.Panels().empty());
    EXPECT_EQ(a->hooks.released, 1);
    EXPECT_EQ(object.Parent(), UiDriver::Find("@UIRoot/@SafeArea/[Pool] ScreenA"));
    EXPECT_FALSE(object.ActiveSelf());

    // Changes the idle object, to see that reopening restores its scale and does not hand out
    // leftovers.
    object.GetTransform().SetLocalScale({2, 2, 2});
    EXPECT_EQ(ui_.OpenPanel<ScreenA>(), a) << "the pooled object is handed out again";
    EXPECT_TRUE(object.ActiveInHierarchy());
    EXPECT_EQ(object.Parent(), UiDriver::Find("@UIRoot/@SafeArea"));
    EXPECT_EQ(object.GetTransform().LocalScale(), engine::Vector3::One());
    // The spawn hook runs on each hand-out, while initialisation happens once in the object's
    // life.
    EXPECT_EQ(a->hooks.spawned, 2);
    EXPECT_EQ(a->hooks.initialized, 1);
    EXPECT_EQ(label->Font(), "Own") << "the locale's font is applied to new objects only";

    a->CloseImmediately();
    // If the second call put the object into the pool again, the next two requests would both
    // receive it, and two owners would share one screen.
    a->CloseImmediately();
    EXPECT_EQ(a->hooks.released, 2) << "a second removal of a released screen does nothing";
    ScreenA* fresh = ui_.OpenPanel<ScreenA>();
    ScreenA* copy = ui_.Instantiate<ScreenA>();
    EXPECT_EQ(fresh, a);
    EXPECT_NE(copy, a) << "an object is idle in the pool once, however often it is released";
}

TEST_F(UIManagerTest, AFragmentWithItsOwnCanvasUnderAParentIsWarnedAbout) {
    const std::string warning =
        "[UIManager] Fragment prefab 'CanvasFragment' has a root Canvas. Remove Canvas/CanvasScaler/GraphicRaycaster "
        "from child UI prefabs.";
    engine::GameObject& parent = engine::GameObject::Create("Host", ui_.Root());
    engine::LogCapture log;

    // With no parent given, the canvas at the top of the template is legitimate.
    engine::GameObject* loose = ui_.SpawnPrefab("CanvasFragment");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->Name(), "CanvasFragment");
    EXPECT_TRUE(log.Messages().empty()) << "without a parent it is a canvas of its own";

    // A given name replaces the template's, and the parent is what turns the canvas into a reason
    // to warn.
    engine::GameObject* child = ui_.SpawnPrefab("CanvasFragment", "Badge", &parent);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->Name(), "Badge");
    EXPECT_EQ(child->Parent(), &parent);
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>{warning});

    log.Clear();
    // A fragment without a canvas goes under the same parent without a message.
    EXPECT_NE(ui_.SpawnPrefab("Cell", "", &parent), nullptr);
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(UIManagerTest, ALayoutGetsItsOwnCanvasOrderAndScalerAndNamesWhatItLacks) {
    engine::LogCapture log;
    // The last two arguments end up as the canvas sorting order and the scaler's match value,
    // checked below.
    engine::GameObject* layout = ui_.SpawnLayout("TutorialLayout", "", nullptr, 350, 0.5f);
    ASSERT_NE(layout, nullptr) << "returned all the same";
    const auto* canvas = layout->GetComponent<engine::Canvas>();
    const auto* scaler = layout->GetComponent<engine::CanvasScaler>();
    EXPECT_EQ(canvas->SortingOrder(), 350);
    EXPECT_EQ(canvas->GetRenderMode(), engine::Canvas::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(scaler->UiScaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->ReferenceResolution(), engine::Vector2(1080, 1920));
    EXPECT_EQ(scaler->MatchWidthOrHeight(), 0.5f);
    // A missing raycaster is reported by name, but the layout is still set up and returned.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[UIManager] Layout 'TutorialLayout' is missing GraphicRaycaster."});
}

TEST_F(UIManagerTest, WithoutASafeAreaChildViewsGoUnderTheRootObjectAndEveryAccessSaysSo) {
    // An object with this name already exists, so the manager adopts it as the root. It has no
    // safe area, and views fall back to the root itself.
    engine::GameObject& root = engine::GameObject::Create("@UIRoot");
    const std::string error =
        "[UIManager] UI_Root prefab is missing '@SafeArea' child with RectTransform + UISafeArea.";
    engine::LogCapture log;

    ScreenA* a = ui_.OpenPanel<ScreenA>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetGameObject().Parent(), &root);
    EXPECT_TRUE(root.IsPersistent());
    // Opening a screen may ask for the root more than once, so the number is left open here. The
    // exact count is taken below, around a single access.
    EXPECT_GE(log.Count(error), 1);
    const int before = log.Count(error);
    ui_.Root();
    EXPECT_EQ(log.Count(error), before + 1);
}

TEST_F(UIManagerTest, TheShippedRootTemplateGivesAScaledCanvasWithASafeArea) {
    // The fixture points at its own resources, so the root has to be switched before Initialize
    // builds from the template.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    engine::LogCapture log;
    ASSERT_TRUE(ui_.Initialize());
    EXPECT_TRUE(log.Messages().empty());
    const engine::GameObject& root = UiDriver::Require("@UIRoot");
    EXPECT_EQ(ui_.ExistingRoot(), &UiDriver::Require("@UIRoot/@SafeArea"));
    const auto* scaler = root.GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->UiScaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->ReferenceResolution(), engine::Vector2(1080, 1920));
    EXPECT_EQ(scaler->MatchWidthOrHeight(), 1.0f);
}

TEST_F(UIManagerTest, InitializeBuildsTheRootOnceAndClearReleasesEverything) {
    EXPECT_TRUE(ui_.Initialize());
    // False means that the manager was already initialised and did nothing more.
    EXPECT_FALSE(ui_.Initialize());
    ASSERT_NE(UiDriver::Find("@UIRoot/@SafeArea"), nullptr);
    EXPECT_EQ(ui_.ExistingRoot(), UiDriver::Find("@UIRoot/@SafeArea"));
    ScreenA* a = ui_.OpenPanel<ScreenA>();
    NoticePopup* notice = ui_.OpenPopup<NoticePopup>();
    ASSERT_TRUE(a && notice);
    EXPECT_TRUE(ui_.UIOpened());

    ui_.Clear();
    EXPECT_FALSE(ui_.UIOpened());
    EXPECT_EQ(ui_.NextPanelOrder(), 200);
    EXPECT_EQ(ui_.NextPopupOrder(), 400);
    EXPECT_EQ(a->hooks.released, 1);
    // The pooled objects are gone after a frame has passed, so looking earlier could still find
    // them.
    Frame();
    EXPECT_EQ(UiDriver::Find("@UIRoot/@SafeArea/[Pool] ScreenA"), nullptr) << "the pool is emptied";
    EXPECT_NE(UiDriver::Find("@UIRoot/@SafeArea"), nullptr) << "the root outlives the manager's Clear";
    // Clear also makes the manager ready to initialise again, although the root object is still
    // there.
    EXPECT_TRUE(ui_.Initialize());
}

TEST_F(UIManagerTest, TheHudIsRegisteredOrFoundAmongTheSceneObjects) {
    engine::GameObject& hidden = engine::GameObject::Create("HiddenHud");
    hidden.SetActive(false);  // never enabled, so never registered by itself
    UI_Hud& hiddenHud = hidden.AddComponent<UI_Hud>();
    EXPECT_EQ(ui_.ResolveHud(), nullptr) << "an inactive HUD is found only when asked for";
    EXPECT_EQ(ui_.ResolveHud(true), &hiddenHud);
    // Hud takes no search option, so getting the inactive one here means that the earlier search
    // stored it.
    EXPECT_EQ(ui_.Hud(), &hiddenHud) << "a found HUD is kept";

    UI_Hud& shown = engine::GameObject::Create("Hud").AddComponent<UI_Hud>();
    ui_.RegisterHud(&shown);
    // A HUD that goes away late must not drop the one that has replaced it.
    ui_.UnregisterHud(&hiddenHud);
    EXPECT_EQ(ui_.Hud(), &shown) << "only the registered HUD unregisters";
    ui_.UnregisterHud(&shown);
    EXPECT_EQ(ui_.Hud(), nullptr);
    ui_.RegisterHud(&shown);
    // Clear forgets the registration, so the manager does not hold on to a HUD from before.
    ui_.Clear();
    EXPECT_EQ(ui_.Hud(), nullptr);
}

TEST_F(UIManagerTest, AHudEnabledAfterAFruitlessSearchRegistersItself) {
    EXPECT_EQ(ui_.ResolveHud(), nullptr);
    engine::GameObject& later = engine::GameObject::Create("Hud");
    // Deactivated before the component is added, so the HUD is not enabled and does not register
    // at once.
    later.SetActive(false);
    UI_Hud& hud = later.AddComponent<UI_Hud>();
    EXPECT_EQ(ui_.ResolveHud(), nullptr) << "the missing HUD is remembered";

    // Activation enables the HUD, which registers with the manager the fixture installed and so
    // overrides the remembered miss.
    later.SetActive(true);

    EXPECT_EQ(ui_.ResolveHud(), &hud);
}

}  // namespace
}  // namespace quorbit::ui_manager_test
