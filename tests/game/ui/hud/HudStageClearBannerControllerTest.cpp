/*
 * Tests the controller that shows a banner when a stage ends, driving it only through Stage's
 * static calls. The fixture puts the interface prefabs into the test's asset folder and builds a
 * HUD canvas; Start indexes that canvas and hands the index to a controller. Each test then counts
 * the handlers on Stage's presentation event and begins a presentation to see whether something
 * ends it.
 */
#include "ui/hud/HudStageClearBannerController.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ui/HudUiObjects.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "game/ui/hud/HudTestSupport.h"
#include "progression/Stage.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

class HudStageClearBannerControllerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        testing_support::ShipAssets(assets_,
                                    {"Prefabs/UI/UI_Root.json", "Prefabs/UI/Component/UI_StageResultBanner.json"});
        root_ = &UiDriver::CreateCanvas("UI_Hud");
        // With a child already in the canvas, the check that the banner comes last among its
        // siblings can fail; in an empty canvas the first index would also be the last.
        UiDriver::CreateImage("Other", *root_);
    }
    void Start(HudStageClearBannerController& part) {
        objects_.Initialize(root_);
        part.Initialize(objects_);
    }
    static std::size_t Listeners() { return Stage::ResultPresentationStarted().Count(); }
    // A stage ends; true when its presentation is still waiting afterwards.
    static bool StillWaiting() {
        // No frame runs between this call and the next, so the flag is down only if a handler
        // ended the presentation inside the call.
        Stage::BeginResultPresentation(true);
        return Stage::IsResultPresentationPlaying();
    }

    testing_support::AssetFolder assets_;
    engine::LogCapture log_;
    UIManager ui_;
    engine::GameObject* root_ = nullptr;
    HudUiObjects objects_;
};

TEST_F(HudStageClearBannerControllerTest, TheBannerIsSpawnedOnceAboveTheHudAndEndsEachPresentation) {
    ServiceRootUI::Set(&ui_);
    HudStageClearBannerController part;
    Start(part);
    const engine::GameObject* banner = root_->FindChild(HudStageClearBannerController::RootName);
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->GetComponent<UI_StageResultBanner>(), nullptr);
    EXPECT_EQ(banner->SiblingIndex(), root_->ChildCount() - 1);
    EXPECT_EQ(Listeners(), 1u);
    EXPECT_FALSE(StillWaiting());

    part.Dispose();
    EXPECT_EQ(Listeners(), 0u);
    EXPECT_FALSE(banner->ActiveSelf()) << "stopped";

    // This takes the last place from the banner, so the second controller must move the one it
    // finds back to the end.
    UiDriver::CreateImage("Later", *root_);
    HudStageClearBannerController again;
    Start(again);
    int banners = 0;
    for (const engine::GameObject* child : root_->Children()) banners += child->Name() == "@StageResultBanner";
    EXPECT_EQ(banners, 1) << "the existing banner is taken";
    EXPECT_EQ(banner->SiblingIndex(), root_->ChildCount() - 1);
}

TEST_F(HudStageClearBannerControllerTest, WithoutABannerEveryPresentationCompletesAtOnce) {
    {
        HudStageClearBannerController part;  // no interface manager to spawn it
        Start(part);
        EXPECT_TRUE(log_.Contains(
            "[HudStageClearBannerController] 'UI_StageResultBanner' is missing UI_StageResultBanner."));
        EXPECT_EQ(Listeners(), 1u);
        EXPECT_FALSE(StillWaiting());
    }
    EXPECT_EQ(Listeners(), 0u) << "a part destroyed without Dispose leaves no handler";

    // Indexing null empties the index. The controller then finds no root, logs that and subscribes
    // nothing.
    objects_.Initialize(nullptr);
    HudStageClearBannerController rootless;
    rootless.Initialize(objects_);
    EXPECT_TRUE(log_.Contains("[HudStageClearBannerController] Missing UI_Hud root."));
    EXPECT_EQ(Listeners(), 0u);
}

}  // namespace
}  // namespace quorbit
