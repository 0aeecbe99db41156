// The content controller's switches: the first one under the boot overlay, exits and reloads, a switch
// that stops on an error, and the answers it gives progression.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/ads/AdManager.h"
#include "core/ads/ServiceRootAd.h"
#include "core/data/EnumNames.h"
#include "core/loading/LoadingFlow.h"
#include "core/loading/UI_LoadingOverlay.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/scene/SceneGraph.h"
#include "framework/ads/Ads.h"
#include "framework/loading/ILoaderUI.h"
#include "framework/loading/Loader.h"
#include "game/modes/ContentControllerTest.h"
#include "modes/entries/ContentEntryService.h"
#include "modes/weeklyboss/WeeklyBossProgress.h"
#include "platform/prefs/Prefs.h"
#include "progression/ModeProgress.h"
#include "stage/BossField.h"
#include "stage/MilkyWayField.h"
#include "stage/StageField.h"
#include "support/FakeAdPolicyServices.h"
#include "support/FakeAdProvider.h"

namespace quorbit {
namespace {

using ContentControllerSwitchTest = ContentControllerTest;

TEST_F(ContentControllerSwitchTest, TheFirstSwitchRunsUnderTheBootOverlayFromItsBoundAndFillsItToFull) {
    // Put up before the controller starts, so that its first switch finds a loader already showing
    // and takes it over.
    LoadingFlow::Show();  // the boot's overlay, still up
    // Forgets the show made by the line above. An entry found later must then come from the
    // controller.
    recorder_.shows.clear();
    StartController();

    EXPECT_TRUE(controller_->IsSwitching());
    EXPECT_TRUE(ModeProgress::ContentControllerExists());
    // UntilSettled returns the frames it took; 600 of them are ten seconds at 60 Hz.
    EXPECT_LT(UntilSettled(), 600);

    EXPECT_TRUE(recorder_.shows.empty()) << "no loader of its own";
    ASSERT_FALSE(recorder_.progress.empty());
    // Finds the first report that equals the bound exactly. The reports before it may not exceed
    // it, so the bar never jumps ahead of where the content's share begins.
    const auto bound = std::find(recorder_.progress.begin(), recorder_.progress.end(), LoadingFlow::InitialContentStart);
    EXPECT_NE(bound, recorder_.progress.end());
    EXPECT_TRUE(std::none_of(recorder_.progress.begin(), bound, [](float p) { return p > LoadingFlow::InitialContentStart; }));
    EXPECT_EQ(recorder_.progress.back(), 1.0f);
    // One hide for the one overlay: the switch closes the loader it took over, and does so once.
    EXPECT_EQ(recorder_.hides, 1);
    EXPECT_TRUE(UI_LoadingOverlay::IsInitialLoadingCompleted());

    auto* field = dynamic_cast<StageField*>(controller_->CurrentModule());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetGameObject().Name(), "Field_Idle");
    EXPECT_EQ(field->Type, ContentType::Idle);
    EXPECT_FALSE(field->IsPreparing());
    EXPECT_EQ(field->StageIndex(), 1);
    EXPECT_EQ(ModeProgress::CurrentContent(), ContentType::Idle);
}

TEST_F(ContentControllerSwitchTest, AnExitDuringASwitchRebuildsTheIdleStageOnceTheSwitchEnds) {
    LoadingFlow::Show();
    recorder_.shows.clear();
    StartController();
    // Asked while the first switch is still running, so it is remembered and carried out
    // afterwards.
    controller_->ExitToDefault();
    controller_->Enter(ContentType::Idle);  // dropped: only reward contents are queued
    controller_->ReloadCurrent();           // refused while switching
    // Stops at the first hide, which ends the first switch. UntilSettled would run on through the
    // second one and miss the moment between them.
    for (int frames = 0; recorder_.hides == 0 && frames < 600; ++frames) Frame();
    auto* first = dynamic_cast<StageField*>(controller_->CurrentModule());
    ASSERT_NE(first, nullptr);
    // Kept to show the rebuild: the same pooled field comes back, so its pointer alone could not
    // tell that it was configured again.
    const int generation = first->Generation();
    EXPECT_TRUE(controller_->IsSwitching()) << "the exit's own switch follows at once";

    UntilSettled();

    // The first switch had no loader of its own; the exit's has the full one.
    EXPECT_EQ(recorder_.shows, std::vector<std::string>{halvicorn::LoadingTypeName(halvicorn::LoadingType::SceneLoad)});
    EXPECT_EQ(recorder_.hides, 2);
    EXPECT_EQ(controller_->CurrentModule(), first) << "the pooled field is rented again";
    EXPECT_GT(first->Generation(), generation);
    // Gives a request left in the queue a few frames to start, which would show as a new switch or
    // a third hide.
    Frames(3);
    EXPECT_FALSE(controller_->IsSwitching()) << "neither the dropped entry nor the refused reload ran";
    EXPECT_EQ(recorder_.hides, 2);
}

TEST_F(ContentControllerSwitchTest, AReloadShowsItsLoaderAndOnlyTheFullOneFillsToTheEnd) {
    // Both reloads rebuild the idle stage. They differ in the loader shown and in whether its
    // progress reaches 1.0.
    struct Case {
        bool hidden;
        std::string loader;
        bool fills;
    };
    for (const Case& c : {Case{false, halvicorn::LoadingTypeName(halvicorn::LoadingType::SceneLoad), true},
                          Case{true, std::string(LoadingFlow::StagePrepareTypeKey), false}}) {
        SCOPED_TRACE(c.loader);
        StartController();
        UntilSettled();
        // Drops what the controller's first switch recorded, so the lists below hold the reload
        // alone.
        recorder_.shows.clear();
        recorder_.progress.clear();

        c.hidden ? controller_->ReloadCurrentHidden() : controller_->ReloadCurrent();
        EXPECT_TRUE(controller_->IsSwitching());
        UntilSettled();

        EXPECT_EQ(recorder_.shows, std::vector<std::string>{c.loader});
        // Looks for an exact 1.0 anywhere in the reports. The hidden reload must end without one,
        // although its loader is closed just the same.
        const bool full = std::find(recorder_.progress.begin(), recorder_.progress.end(), 1.0f) != recorder_.progress.end();
        EXPECT_EQ(full, c.fills);
        EXPECT_FALSE(halvicorn::Loader::IsShowing());
        EXPECT_EQ(controller_->CurrentModule()->GetGameObject().Name(), "Field_Idle");
        // The framework calls these once around the whole test, so each case resets the fixture by
        // hand. After the last case a fresh fixture is left for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(ContentControllerSwitchTest, AConfigurationErrorEndsTheSwitchWithTheOverlayHiddenAndNoField) {
    // Replaces the configuration before the controller starts, so it is the very first switch that
    // meets the error.
    ShipAssets(R"({"_layout": {}})");  // sections missing: the tuning refuses
    LoadingFlow::Show();
    StartController();

    EXPECT_LT(UntilSettled(), 600);

    // The failed switch must still finish: no module is current, the loader is down and the
    // controller is no longer switching.
    EXPECT_EQ(controller_->CurrentModule(), nullptr);
    EXPECT_FALSE(halvicorn::Loader::IsShowing());
    EXPECT_EQ(log_.Count("[ContentController] The switch stopped: [StageRuntimeConfig] One or more required setting "
                         "sections are missing."),
              1);
    // Half a second more, in which a controller that retried the failed switch would log its error
    // again.
    Frames(30);
    // The fixture's overlay is bare on purpose: its missing parts are its own errors.
    const std::vector<std::string> errors = log_.Messages(engine::LogLevel::Error);
    // Counts the errors that do not come from the bare overlay. One is left, the message of the
    // stopped switch.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) { return !e.starts_with("[UI_LoadingOverlay] Missing "); }),
              1)
        << "logged once";
}

TEST_F(ContentControllerSwitchTest, TheQueueKeepsTheLastRewardEntryAndAnExitGoesFirst) {
    UnlockRewardContents();
    StartController();
    // The controller's first switch has not finished yet, so both entries go to the queue, which
    // has room for a single request.
    controller_->Enter(ContentType::Boss);
    controller_->Enter(ContentType::Challenge);  // replaces the Boss request
    // The sequence of fields seen, with "none" while a switch has put the old field away.
    // Field_Boss does not appear because the second request took its place.
    EXPECT_EQ(FieldsUntilSettled(), (std::vector<std::string>{"none", "Field_Idle", "none", "Field_Challenge"}));

    controller_->ExitToDefault();
    // The exit above starts a switch at once, so this entry is queued and the next exit is
    // deferred.
    controller_->Enter(ContentType::MilkyWay);
    controller_->ExitToDefault();  // one flag, however often asked
    // Read as three switches: Challenge to Idle for the first exit, Idle to Idle for the deferred
    // one, then Idle to MilkyWay for the queued entry.
    EXPECT_EQ(FieldsUntilSettled(), (std::vector<std::string>{"Field_Challenge", "none", "Field_Idle", "none",
                                                               "Field_Idle", "none", "Field_MilkyWay"}))
        << "the deferred exit rebuilds the idle stage before the queued entry is taken";
    EXPECT_EQ(ContentEntryService::AnalyticsEntryType(ContentType::MilkyWay), "free");

    controller_->ExitToDefault();
    // Queued behind the running exit. The entry type is recorded only when the request is taken,
    // so the advert flag has to travel with it.
    controller_->EnterWithAd(ContentType::Boss);
    FieldsUntilSettled();
    EXPECT_EQ(controller_->CurrentContent(), ContentType::Boss);
    EXPECT_EQ(ContentEntryService::AnalyticsEntryType(ContentType::Boss), "ad") << "the queue kept the advert flag";
}

TEST_F(ContentControllerSwitchTest, FieldsComeFromTheirTemplatesPoolAndTheSharedOneIsRenamed) {
    UnlockRewardContents();
    StartController();
    UntilSettled();
    // The field first rented for the idle stage. Its address is what later shows whether a content
    // got the same pooled object.
    MapModule* idle = controller_->CurrentModule();

    struct Case {
        ContentType content;
        std::string name;
        bool sharesTheIdleField;
    };
    // Contents that share the idle template come back as the same object under a new name, while
    // Boss and MilkyWay have fields of their own type.
    for (const Case& c : {Case{ContentType::Invasion, "Field_Invasion", true},
                          Case{ContentType::Boss, "Field_Boss", false},
                          Case{ContentType::MilkyWay, "Field_MilkyWay", false},
                          Case{ContentType::Challenge, "Field_Challenge", true}}) {
        SCOPED_TRACE(c.name);
        controller_->Enter(c.content);
        UntilSettled();
        MapModule* module = controller_->CurrentModule();
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->GetGameObject().Name(), c.name);
        EXPECT_EQ(module == idle, c.sharesTheIdleField);
        EXPECT_EQ(dynamic_cast<BossField*>(module) != nullptr, c.content == ContentType::Boss);
        EXPECT_EQ(dynamic_cast<MilkyWayField*>(module) != nullptr, c.content == ContentType::MilkyWay);
        // The field is configured as the content it plays, not as the one it last played.
        if (c.content == ContentType::Invasion || c.content == ContentType::MilkyWay) {
            // Invasion plays on the object that was last the idle field, so a layout left over
            // from the idle stage would show up here.
            const StageTargetLayoutConfig& layout = static_cast<StageField*>(module)->LayoutConfig();
            EXPECT_EQ(layout.GridColumns, 6) << "the line stream's columns";
            EXPECT_FALSE(layout.UseLooseRows);
        }
        controller_->ExitToDefault();
        UntilSettled();
        // After each content the original idle object is back, and a shared one has to lose the
        // name the content gave it.
        EXPECT_EQ(controller_->CurrentModule(), idle);
        EXPECT_EQ(idle->GetGameObject().Name(), "Field_Idle");
    }
}

TEST_F(ContentControllerSwitchTest, TheSceneNamesTheFieldsParentsAndTheDefaultContent) {
    engine::GameObject& owner = engine::GameObject::Create("@Main");
    engine::GameObject& map = engine::GameObject::Create("Map");
    map.SetParent(&owner, false);
    engine::GameObject& parked = engine::GameObject::Create("Parked");
    parked.SetParent(&owner, false);
    // Built by hand instead of through StartController, so that the scene fields are set before
    // the first frame starts the controller.
    controller_ = &owner.AddComponent<ContentController>();
    // The two roots are given by object name and must be found among the objects created above.
    controller_->SetFields(nlohmann::json{{"mapRoot", "Map"}, {"modulePoolRoot", "Parked"},
                                          {"defaultContent", "Idle"}, {"useDiagonalRightField", true}});
    UnlockRewardContents();
    Frame();
    UntilSettled();
    MapModule* idle = controller_->CurrentModule();
    ASSERT_NE(idle, nullptr);
    // A field in play hangs under the map root; once returned to the pool it moves under the pool
    // root and is switched off, as the checks after the Boss entry show.
    EXPECT_EQ(idle->GetGameObject().Parent(), &map);

    controller_->Enter(ContentType::Boss);
    UntilSettled();
    EXPECT_EQ(controller_->CurrentModule()->GetGameObject().Parent(), &map);
    EXPECT_EQ(idle->GetGameObject().Parent(), &parked);
    EXPECT_FALSE(idle->GetGameObject().ActiveSelf());

    // A name that is no known content is refused while the fields are read, so a mistyped scene
    // does not fall back to a default.
    EXPECT_THROW(controller_->SetFields(nlohmann::json{{"defaultContent", "Nowhere"}}), std::invalid_argument);
}

TEST_F(ContentControllerSwitchTest, TheBannerShowsInBossMilkyWayAndInvasionAndLeavingAModeIsReported) {
    // Stands in for the banner adverts and records each show, with its placement, and each hide.
    auto banner = std::make_shared<testing_support::FakeAdProvider>(halvicorn::AdType::Banner);
    halvicorn::Ads::SetProvider(banner);
    AdManager ads{std::make_shared<testing_support::FakeAdPolicyServices>()};
    ads.Initialize();
    ServiceRootAd::Set(&ads);
    UnlockRewardContents();
    StartController();
    UntilSettled();
    EXPECT_TRUE(banner->shows.empty()) << "the idle stage hides it";

    // Leaving a mode tells the advert manager, which counts the Boss and MilkyWay exits (every second one
    // tries an interstitial and starts the count again).
    struct Case {
        // Expected per content: the banner placements shown during play and the stored exit count
        // after leaving.
        ContentType content;
        std::vector<halvicorn::AdPlacement> shows;
        std::int32_t exitsCounted;
    };
    // The order matters because the count carries over. The Boss exit makes it 1, the MilkyWay
    // exit is the second and starts it again at 0, and the last two contents do not add to it.
    for (const Case& c : {Case{ContentType::Boss, {"combat_boss"}, 1}, Case{ContentType::MilkyWay, {"combat_milkyway"}, 0},
                          Case{ContentType::Invasion, {"combat_invasion"}, 0}, Case{ContentType::Challenge, {}, 0}}) {
        SCOPED_TRACE(EnumName(c.content));
        banner->shows.clear();
        // Hides add up over the test, so only a rise over this value shows that entering the
        // content hid the banner.
        const int hides = banner->hides;
        controller_->Enter(c.content);
        UntilSettled();
        EXPECT_EQ(banner->shows, c.shows);
        EXPECT_GT(banner->hides, hides) << "hidden while switching";

        // Cleared again so that a show caused by the way back is not mistaken for the one during
        // play.
        banner->shows.clear();
        controller_->ExitToDefault();
        UntilSettled();
        EXPECT_TRUE(banner->shows.empty()) << "hidden back on the idle stage";
        EXPECT_EQ(platform::Prefs::GetInt(AdManager::BossMineExitCountKey, 0), c.exitsCounted);
    }
    ads.Clear();
}

TEST_F(ContentControllerSwitchTest, AFailedRewardContentGoesBackToTheIdleStageWithItsEntrySpent) {
    std::ifstream shipped(std::string(QUORBIT_ASSETS_DIR) + "/Data/Content.csv");
    std::string content(std::istreambuf_iterator<char>(shipped), {});
    // Replaces the first 127 that stands between commas with 128. The target count in the content
    // table then disagrees with the milky-way table, which still gives 127.
    content.replace(content.find(",127,"), 5, ",128,");  // the milky-way tree no longer matches its row
    ShipAssets(kDefaultStageConfig, content);
    UnlockRewardContents();
    StartController();
    UntilSettled();
    // Read before the entry. The switch then fails while preparing the content, yet the entry it
    // charged is not returned.
    const int remaining = ContentEntryService::RemainingToday(ContentType::MilkyWay);

    controller_->Enter(ContentType::MilkyWay);
    UntilSettled();

    // Unlike an error on the idle stage itself, a failed reward content has somewhere to go back
    // to, so a field is current again at the end.
    EXPECT_EQ(controller_->CurrentContent(), ContentType::Idle);
    ASSERT_NE(controller_->CurrentModule(), nullptr);
    EXPECT_EQ(controller_->CurrentModule()->GetGameObject().Name(), "Field_Idle");
    EXPECT_FALSE(halvicorn::Loader::IsShowing());
    EXPECT_EQ(ContentEntryService::RemainingToday(ContentType::MilkyWay), remaining - 1);
    EXPECT_EQ(log_.Count("[ContentController] The switch stopped: MilkyWay target count mismatch. Content.csv=128, "
                         "MilkyWay.csv=127."),
              1);
}

TEST_F(ContentControllerSwitchTest, TheResourceStepWaitsTheTestDelay) {
    StartController();
    UntilSettled();
    // Set after the first switch has settled, so just the reload is slowed. 0.5 s at 60 Hz is 30
    // frames, and the other steps of the switch push the total above that.
    ContentController::LoadingTestDelay = 0.5f;
    controller_->ReloadCurrentHidden();
    EXPECT_GT(UntilSettled(), 30) << "half a second of 60 Hz frames";
}

TEST_F(ContentControllerSwitchTest, ProgressionHearsTheControllerOnlyWhileItLives) {
    ProcessPlayerData().ContentClears.Set("Challenge", 4);
    // A single first clear, on one day's tower, is enough for the weekly boss to count as cleared.
    ProcessPlayerData().ContentClears.Set(WeeklyBossProgress::FirstClearKey(WeeklyBossTowerDay::Friday), 1);
    StartController();
    UntilSettled();

    EXPECT_TRUE(ModeProgress::ContentControllerExists());
    EXPECT_EQ(ModeProgress::ChallengeClearCount(), 4);
    EXPECT_TRUE(ModeProgress::WeeklyBossHasAnyClear());
    // The request goes through progression and reaches the controller, which starts a switch at
    // once.
    ModeProgress::ExitToDefault();
    EXPECT_TRUE(controller_->IsSwitching()) << "the idle stage is rebuilt";

    // Destroyed in the middle of that switch. The frame after it lets the removal take effect.
    engine::SceneGraph::Destroy(&controller_->GetGameObject());
    Frame();

    EXPECT_FALSE(ModeProgress::ContentControllerExists());
    EXPECT_EQ(ModeProgress::CurrentContent(), ContentType::Idle);
    // The save still holds four clears. Zero comes back because progression asks the controller
    // for the number and has none to ask now.
    EXPECT_EQ(ModeProgress::ChallengeClearCount(), 0);
    EXPECT_FALSE(ModeProgress::WeeklyBossHasAnyClear());
    // Must simply do nothing once the controller is gone.
    ModeProgress::ExitToDefault();  // nothing to reach
}

}  // namespace
}  // namespace quorbit
