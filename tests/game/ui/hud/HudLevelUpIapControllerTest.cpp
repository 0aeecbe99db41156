// The level-up offer icon over a HUD built in code, while the offer stays closed.
#include "ui/hud/HudLevelUpIapController.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/SceneGraph.h"
#include "game/ui/hud/HudIconFixture.h"
#include "progression/ProgressionConditionEngine.h"
#include "support/EngineTest.h"
#include "ui/widgets/UI_Clock.h"

namespace quorbit {
namespace {

using testing_support::HudIconFixture;

class HudLevelUpIapControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The fixture creates a canvas in its constructor, so it is held in an optional and built
        // only after the base class has set the engine up.
        fixture_.emplace();
    }
    // The icon with its countdown text and clock.
    engine::GameObject& ClockedIcon() {
        engine::GameObject& icon = fixture_->Icon("UI_Icon_IAP_LevelUp");
        HudIconFixture::Label("txtClock", icon);
        icon.AddComponent<UI_Clock>();
        return icon;
    }

    engine::LogCapture log_;
    std::optional<HudIconFixture> fixture_;
};

TEST_F(HudLevelUpIapControllerTest, AClosedOfferHidesTheIconAndStopsItsClock) {
    engine::GameObject& icon = ClockedIcon();
    UI_Clock& clock = *icon.GetComponent<UI_Clock>();
    HudLevelUpIapController controller;
    controller.Initialize(fixture_->Index());
    EXPECT_FALSE(icon.ActiveSelf());
    EXPECT_FALSE(clock.Enabled());

    // The icon is switched back on by hand before each trigger; finding it hidden again then
    // proves that this trigger hid it and not the one before.
    icon.SetActive(true);
    ProgressionConditionEngine::Changed().Raise();
    EXPECT_FALSE(icon.ActiveSelf()) << "on a gate change";

    icon.SetActive(true);
    controller.Tick();
    EXPECT_FALSE(icon.ActiveSelf()) << "on the second's look";
    EXPECT_TRUE(log_.Messages().empty());

    controller.Dispose();
    // The same event that hid the icon above now leaves it on.
    icon.SetActive(true);
    ProgressionConditionEngine::Changed().Raise();
    EXPECT_TRUE(icon.ActiveSelf()) << "disposed";
}

TEST_F(HudLevelUpIapControllerTest, AMissingIconOrClockIsNamedAndNothingIsTouched) {
    struct Case {
        bool icon;
        const char* message;
    };
    // The first round has no icon at all, the second an icon without its clock. Each gives exactly
    // one message although a tick follows the build, so the tick must not repeat it.
    for (const Case c : {Case{false, "[HudLevelUpIapController] Missing UI_Icon_IAP_LevelUp."},
                         Case{true, "[HudLevelUpIapController] UI_Icon_IAP_LevelUp is missing UI_Clock."}}) {
        HudIconFixture fixture;
        engine::GameObject* icon = c.icon ? &fixture.Icon("UI_Icon_IAP_LevelUp") : nullptr;
        // A capture of its own for each round keeps the first message out of the second
        // comparison.
        const engine::LogCapture log;
        HudLevelUpIapController controller;
        controller.Initialize(fixture.Index());
        controller.Tick();
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{c.message}));
        if (icon) {
            EXPECT_TRUE(icon->ActiveSelf()) << "left as the template made it";
        }
    }
}

TEST_F(HudLevelUpIapControllerTest, AnIconWhoseClockWentIsNoLongerLookedAt) {
    engine::GameObject& icon = ClockedIcon();
    UI_Clock& clock = *icon.GetComponent<UI_Clock>();
    HudLevelUpIapController controller;
    controller.Initialize(fixture_->Index());
    // Only the clock goes, the icon stays. The tick must then leave the icon alone, even though
    // the offer is still closed and a complete icon would be hidden.
    engine::SceneGraph::Destroy(&clock);
    Frame();
    icon.SetActive(true);
    controller.Tick();
    EXPECT_TRUE(icon.ActiveSelf());
    controller.Dispose();
}

}  // namespace
}  // namespace quorbit
