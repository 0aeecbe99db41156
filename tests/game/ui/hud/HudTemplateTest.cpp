// The shipped HUD template as the main scene places it, on the 1080 x 1920 screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ui/HudUiObjects.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Button.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

class HudTemplateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        const auto hud = engine::Templates::Load("Prefabs/UI/UI_Hud");
        ASSERT_TRUE(hud);
        root_ = &engine::Instantiate(*hud, nullptr);
        // The frame and the forced canvas update come before any test reads a rect, so that the
        // corners and tap positions are those of the finished layout.
        Frame();
        engine::Canvas::ForceUpdateCanvases();
        objects_.Initialize(root_);
    }

    engine::GameObject* root_ = nullptr;
    HudUiObjects objects_;
};

TEST_F(HudTemplateTest, EveryObjectThePartsLookUpIsThere) {
    // The loop uses EXPECT with the name attached, so one run reports each name that is gone
    // instead of stopping at the first.
    for (const char* name :
         {"UI_Hud", "imgBG", "UI_Button_Upgrade_Attack", "UI_Button_Upgrade_Gold", "UI_Button_Upgrade_Speed",
          "UI_Icon_Training", "UI_Icon_Weapons", "UI_Icon_Skin", "UI_Icon_Engine", "UI_Icon_Medal", "UI_Icon_Shop",
          "UI_Icon_Subjugation", "UI_Icon_Research", "UI_Icon_Boss", "UI_Icon_MilkyWay", "UI_Icon_Invade",
          "UI_Icon_Challenge", "StagePoints", "imgCurrentStage", "imgCurrentStage_F", "txtStage", "Info_Progress",
          "UI_ProgressTrack", "UI_RemainTimeTrack", "txtProgress", "btnSleepMode", "UI_SleepModeView", "UI_GuideHud",
          "btnSetting", "btnAttendance", "UI_Icon_Mission", "UI_Icon_Ads_Attack", "UI_Icon_Ads_Coin",
          "UI_Icon_AutoGainStar", "UI_Icon_AutoUpgrade", "UI_Icon_IAP_Weekly", "UI_Icon_IAP_LevelUp", "btnTimeX2",
          "btnTimeX2_Wrapper", "btnLeaderboard", "btnMail", "Center_PlayerArea", "Meta_Area", "IAP_IconArea",
          "Bottom_UpgradeArea", "ButtonExit_Area", "btnExit", "UI_InfoBar_Top", "UI_InfoBar_Bottom",
          "@CombatTextCanvas", "@RewardCollectCanvas", "UI_FloatingJoystick"})
        EXPECT_NE(objects_.TryObject(name), nullptr) << name;
    // These texts are looked up through their parent because a name such as txtValue may occur
    // under several objects, and the plain index keeps one object for a name.
    for (const auto& [parent, child] : std::vector<std::pair<const char*, const char*>>{
             {"UI_Button_Upgrade_Attack", "txtLevel"}, {"UI_GuideHud", "txtGuide"}, {"UI_GuideHud", "txtValue"},
             {"UI_Icon_Ads_Attack", "txtIcon"}, {"UI_Icon_AutoUpgrade", "txtAuto"}})
        EXPECT_NE(objects_.TryTextIn(parent, child), nullptr) << parent << "/" << child;
}

TEST_F(HudTemplateTest, NoTwoShownButtonsOverlapAndEachIsOnScreen) {
    struct Shown {
        std::string name;
        engine::Vector2 min, max;
    };
    std::vector<Shown> shown;
    for (halvicorn::UI_Button* button : root_->GetComponentsInChildren<halvicorn::UI_Button>()) {
        // A hidden button cannot be tapped, so it may share its place with another one.
        if (!button->GetGameObject().ActiveInHierarchy()) continue;
        // Corners 0 and 2 lie diagonally opposite each other, which is why they serve as the
        // minimum and the maximum of the box.
        const auto corners = button->GetGameObject().GetComponent<engine::RectTransform>()->GetWorldCorners();
        shown.push_back({button->GetGameObject().Name(), corners[0].XY(), corners[2].XY()});
    }
    // Without this floor the loops below would pass on an empty list, for example if the template
    // had come up with its buttons inactive.
    ASSERT_GE(shown.size(), 20u) << "the icons and buttons are found";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Shown& a = shown[i];
        EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.max.x <= 1080 && a.max.y <= 1920) << a.name;
        EXPECT_TRUE(a.max.x - a.min.x >= 80 && a.max.y - a.min.y >= 80) << a.name << " is big enough to tap";
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const Shown& b = shown[j];
            // Two boxes are apart when one ends before the other begins on either axis. Touching
            // edges count as apart: a button ending at x = 200 and another starting at x = 200
            // pass.
            const bool apart = a.max.x <= b.min.x || b.max.x <= a.min.x || a.max.y <= b.min.y || b.max.y <= a.min.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
}

TEST_F(HudTemplateTest, ATapOnAButtonReachesItRatherThanTheJoystickUnderneath) {
    for (const char* name : {"UI_Button_Upgrade_Attack", "UI_Button_Upgrade_Speed", "UI_GuideHud", "UI_Icon_Training"}) {
        int clicks = 0;
        // The handler holds a reference to a counter that lives for one turn of the loop, so it is
        // unbound again below before that counter goes away.
        objects_.BindButton(name, [&clicks] { ++clicks; });
        testing_support::UiDriver().Click(*objects_.Object(name));
        EXPECT_EQ(clicks, 1) << name;
        objects_.BindButton(name, nullptr);
    }
}

}  // namespace
}  // namespace quorbit
