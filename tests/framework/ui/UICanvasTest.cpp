/*
 * Checks what a view sets up on its own object: one initialisation per object, the rect it
 * reports, its canvas components and the fit of its safe-area child. Some tests build objects by
 * hand around CountingScene, while others open fixture templates through UI, so that the pooling
 * spawner and the settings take part. UiFixture initialises UI before a test starts, and the test
 * that needs other settings resets it first.
 */
#include <gtest/gtest.h>

#include "TestViews.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI.h"
#include "framework/ui/UI_Scene.h"

namespace ui_test {
namespace {

using engine::GameObject;
using engine::Vector2;
using halvicorn::UI;

// UI_Scene has no opening hooks, so it counts only what UIBase offers.
class CountingScene final : public halvicorn::UI_Scene {
public:
    struct {
        int initialized = 0;
    } hooks;

protected:
    void OnInitialize() override {
        UI_Scene::OnInitialize();
        ++hooks.initialized;
    }
};

using UICanvasTest = UiFixture;

TEST_F(UICanvasTest, AViewInitialisesOnceAcrossEnablesAndSpawns) {
    GameObject& object = GameObject::Create("View");
    // The object is inactive before the component is added, so adding the view does not enable it
    // and the count can still be read at zero.
    object.SetActive(false);
    auto& view = object.AddComponent<CountingScene>();
    EXPECT_EQ(view.hooks.initialized, 0) << "nothing happens before the first enable";

    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_EQ(view.hooks.initialized, 1);
    EXPECT_FALSE(view.Initialize());

    TestPopup* popup = UI::OpenPopup<TestPopup>();
    popup->Close();
    // TestPopup closes with a motion, so the wait lets it finish and hand the object back. Without
    // it the pool would have nothing to give to the next opening.
    Seconds(0.5);
    EXPECT_EQ(UI::OpenPopup<TestPopup>(), popup) << "the pool hands the object out again";
    EXPECT_EQ(spawner_->reused, 1);
    EXPECT_EQ(popup->hooks.initialized, 1);
    // Initialisation belongs to the object and stays at 1, while this hook runs once for an
    // opening and so reaches 2 on the reused object.
    EXPECT_EQ(popup->hooks.beforeOpen, 2);
}

TEST_F(UICanvasTest, TheRectIsTheFirstChildsOnlyForAnObjectWithItsOwnCanvasAndChildren) {
    GameObject& withChild = GameObject::Create("WithChild");
    withChild.SetActive(false);
    withChild.AddComponent<engine::Canvas>();
    // The child is in place before the view is added. The two objects below each lack one half of
    // the condition, the child or the canvas, and so report their own rect.
    GameObject& content = GameObject::Create("Content", &withChild);
    engine::RectTransform::Of(content);
    auto& first = withChild.AddComponent<CountingScene>();
    EXPECT_EQ(first.RectTransform(), content.GetComponent<engine::RectTransform>());

    GameObject& alone = GameObject::Create("Alone");
    alone.AddComponent<engine::Canvas>();
    auto& second = alone.AddComponent<CountingScene>();
    EXPECT_EQ(second.RectTransform(), alone.GetComponent<engine::RectTransform>());

    GameObject& plain = GameObject::Create("Plain");
    engine::RectTransform::Of(plain);
    GameObject::Create("Child", &plain);
    auto& third = plain.AddComponent<CountingScene>();
    EXPECT_EQ(third.RectTransform(), plain.GetComponent<engine::RectTransform>());
}

TEST_F(UICanvasTest, ACanvasViewSetsUpItsCanvasScalerAndRaycaster) {
    // The fixture has already initialised UI with default settings. 720 x 1280 differs from the
    // default 1080 x 1920, so the scaler can only have it from the settings passed here.
    UI::Reset();
    UI::Initialize(provider_, spawner_, halvicorn::UISettings{.referenceResolution = {720, 1280}});
    TestPopup* popup = UI::OpenPopup<TestPopup>();
    ASSERT_TRUE(popup);

    const engine::Canvas* canvas = popup->Canvas();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->GetRenderMode(), engine::Canvas::RenderMode::ScreenSpaceOverlay);
    EXPECT_TRUE(canvas->OverrideSorting());
    const engine::CanvasScaler* scaler = popup->Scaler();
    ASSERT_TRUE(scaler);
    EXPECT_EQ(scaler->UiScaleMode(), engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler->ReferenceResolution(), (Vector2{720, 1280}));
    EXPECT_EQ(scaler->MatchWidthOrHeight(), 0.5f);
    EXPECT_TRUE(popup->Raycaster());
}

TEST_F(UICanvasTest, TheSafeAreaChildFitsTheScreensSafeArea) {
    engine::Screen::SetSize(1000, 2000);
    // The safe rect runs from 100 to 1900 on a height of 2000, so the anchors are 100 / 2000 =
    // 0.05 and 1900 / 2000 = 0.95, with 100 left over at both ends.
    engine::Screen::SetSafeArea({0, 100, 1000, 1800});
    TestPopup* notched = UI::OpenPopup<TestPopup>();
    const engine::RectTransform* safeArea = notched->SafeArea();
    ASSERT_TRUE(safeArea);
    EXPECT_EQ(safeArea->AnchorMin(), (Vector2{0, 0.05f}));
    EXPECT_EQ(safeArea->AnchorMax(), (Vector2{1, 0.95f}));
    EXPECT_EQ(safeArea->OffsetMin(), Vector2::Zero());
    EXPECT_EQ(safeArea->OffsetMax(), Vector2::Zero());
    EXPECT_EQ(notched->SafeTopHeight(), 100);
    EXPECT_EQ(notched->SafeBottomHeight(), 100);

    // No safe area is set after the new size, so the expectations below hold only if SetSize makes
    // the whole screen safe again.
    engine::Screen::SetSize(1080, 1920);
    TestPopup* full = UI::OpenPopup<TestPopup>();
    EXPECT_EQ(full->SafeArea()->AnchorMin(), Vector2::Zero());
    EXPECT_EQ(full->SafeArea()->AnchorMax(), Vector2::One());
    EXPECT_EQ(full->SafeTopHeight(), 0);
    EXPECT_EQ(full->SafeBottomHeight(), 0);

    engine::LogCapture log;
    StillPanel* bare = UI::OpenPanel<StillPanel>();
    EXPECT_EQ(bare->SafeArea(), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
}  // namespace ui_test
