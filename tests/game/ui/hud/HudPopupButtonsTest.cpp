// The popup buttons over a HUD of icons built in code, with the buffs, auto upgrade, auto star income and
// double-speed boost driven through their own services and taps sent through the input stream.
#include "ui/hud/HudPopupButtons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_MaskedProgressBar.h"
#include "engine/core/Log.h"
#include "game/progression/EquipmentItemsTest.h"
#include "game/ui/hud/HudIconFixture.h"
#include "online/Inbox.h"
#include "progression/AdBuffs.h"
#include "progression/ModeProgress.h"
#include "progression/TimeX2Boost.h"
#include "store/StoreEntitlements.h"
#include "support/FakeServerTime.h"
#include "support/UiDriver.h"

namespace quorbit {
namespace {

using testing_support::HudIconFixture;
using testing_support::UiDriver;

// The second the fake server clock starts at; buff ends are written as offsets from it.
constexpr std::int64_t Now = 1'000'000;

// One grant of either buff adds 1800 seconds, up to 3600 in all.
constexpr const char* kBalance = R"({"_adBuffs":[
    {"_type":"Attack","_durationSeconds":1800,"_maximumDurationSeconds":3600,"_multiplierPermille":2000},
    {"_type":"Gold","_durationSeconds":1800,"_maximumDurationSeconds":3600,"_multiplierPermille":2000}]})";

// The popup prefabs are absent from the test's assets, so opening one ends in this error. The
// tests count it as proof that a tap asked for the right popup.
std::string MissingPopup(std::string_view type, std::string_view name) {
    return "[UIManager] OpenPopupPrefab<" + std::string(type) + ">('" + std::string(name) + "'): prefab not found.";
}
// Panels are created by type alone, so their error carries no prefab name.
std::string MissingPanel(std::string_view type) {
    return "[UIManager] Instantiate<" + std::string(type) + ">(): prefab not found.";
}

class HudPopupButtonsTest : public testing_support::EquipmentItemsTest {
protected:
    void SetUp() override {
        EquipmentItemsTest::SetUp();
        assets_.Set("Config/FeatureBalanceConfig", kBalance);
        clock_->now = Now;
        ServerTime::SetSource(clock_);
        // Ownership is read from owned_ on every call, so a test grants or takes away a pack in
        // mid-run just by changing the set.
        StoreEntitlements::Install({.isOwned = [this](std::string_view id) { return owned_.contains(std::string(id)); },
                                    .autoStarPerMinute = [] { return 1; }});
        ServiceRootUI::Set(&ui_);
        Build();
    }

    // Gives the icons the labels, badges and bar that the buttons look for below them. It is
    // separate from Initialize so that a test can change or replace the HUD before the buttons
    // index it.
    void Build() {
        fixture_ = std::make_unique<HudIconFixture>();
        HudIconFixture& f = *fixture_;
        f.Icon("btnSetting");
        f.Icon("btnAttendance");
        engine::GameObject& mission = f.Icon("UI_Icon_Mission");
        missionBadge_ = &HudIconFixture::Badge(mission);
        attackLabel_ = &HudIconFixture::Label("txtIcon", f.Icon("UI_Icon_Ads_Attack"));
        goldLabel_ = &HudIconFixture::Label("txtIcon", f.Icon("UI_Icon_Ads_Coin"));
        shopBadge_ = &HudIconFixture::Badge(f.Icon("UI_Icon_Shop"));
        bar_ = &HudIconFixture::Child("UI_MaskedProgressBar", f.Icon("UI_Icon_AutoGainStar"))
                    .AddComponent<UI_MaskedProgressBar>();
        autoLabel_ = &HudIconFixture::Label("txtAuto", f.Icon("UI_Icon_AutoUpgrade"));
        f.Icon("UI_Icon_IAP_Weekly");
        // The wrapper is what gets shown and hidden, with the button below it, so the tests read
        // the wrapper's state.
        wrapper_ = &HudIconFixture::Child("btnTimeX2_Wrapper", f.Root());
        f.Icon("btnTimeX2", wrapper_);
        leaderboardBadge_ = &HudIconFixture::Badge(f.Icon("btnLeaderboard"));
        mailBadge_ = &HudIconFixture::Badge(f.Icon("btnMail"));
    }

    // The frame at the end is not a tick of the buttons; their first Tick is still to come and
    // behaves differently from later ones.
    void Initialize() {
        buttons_.Initialize(fixture_->Index());
        Frame();
    }

    // No time left is stored as 0, not as an end at Now.
    static void SetBuffEnds(std::int64_t attackLeft, std::int64_t goldLeft) {
        ProcessPlayerData().AttackBuffUntilUnix.SetValue(attackLeft > 0 ? Now + attackLeft : 0);
        ProcessPlayerData().GoldBuffUntilUnix.SetValue(goldLeft > 0 ? Now + goldLeft : 0);
    }
    // The last gain is set to the present second, so that no further stars have built up since and
    // the pending count stays as given.
    static void SetPendingStars(int pending) {
        ProcessPlayerData().AutoStarPending.SetValue(pending);
        ProcessPlayerData().AutoStarLastUnix.SetValue(Now);
    }
    // Runs the HUD's 15 Hz ticks over the seconds of unscaled time.
    void TickFor(double seconds) {
        // Four frames to a tick make 15 ticks out of 60 frames. The 0.5 rounds the count: 0.8
        // seconds give 12 ticks, and 4.9 seconds give 73.5, which becomes 74.
        for (int i = 0; i < static_cast<int>(seconds * 15 + 0.5); ++i) {
            Frames(4);
            buttons_.Tick();
        }
    }
    void Tap(std::string_view name) { UiDriver().Click(*fixture_->Index().TryObject(name)); }

    engine::LogCapture log_;
    std::shared_ptr<testing_support::FakeServerTime> clock_ = std::make_shared<testing_support::FakeServerTime>();
    std::set<std::string> owned_;
    UIManager ui_;
    std::unique_ptr<HudIconFixture> fixture_;
    halvicorn::UI_Text* attackLabel_ = nullptr;
    halvicorn::UI_Text* goldLabel_ = nullptr;
    halvicorn::UI_Text* autoLabel_ = nullptr;
    UI_MaskedProgressBar* bar_ = nullptr;
    engine::GameObject* wrapper_ = nullptr;
    UI_RedDot* missionBadge_ = nullptr;
    UI_RedDot* shopBadge_ = nullptr;
    UI_RedDot* leaderboardBadge_ = nullptr;
    UI_RedDot* mailBadge_ = nullptr;
    // Declared last and so destroyed first, while the HUD, the interface manager and the log it
    // works with still exist.
    HudPopupButtons buttons_;
};

TEST_F(HudPopupButtonsTest, BuffLabelsReadOnWhilePermanentX3WhenIdleAndTheTimeLeftOtherwise) {
    struct Case {
        const char* name;
        bool permanent;
        std::int64_t attackLeft, goldLeft;
        const char* attack;
        const char* gold;
    };
    // The permanent pack wins over the 75 seconds still running. Minutes are not turned into
    // hours, so 3600 seconds read 60:00, and seconds are padded to two digits, so 9 read 0:09.
    const Case cases[] = {
        {"permanent pack", true, 75, 0, "On", "On"},
        {"no buff running", false, 0, 0, "X3", "X3"},
        {"75 s and an hour", false, 75, 3600, "1:15", "60:00"},
        {"nine seconds", false, 9, 0, "0:09", "X3"},
    };
    for (const Case& c : cases) {
        owned_.clear();
        if (c.permanent) owned_.insert(std::string(AdBuffs::PermanentPackProductId));
        SetBuffEnds(c.attackLeft, c.goldLeft);
        // A new instance for each case shows that the build alone writes the labels, with no tick
        // in between.
        HudPopupButtons buttons;
        buttons.Initialize(fixture_->Index());
        EXPECT_EQ(HudIconFixture::Shown(*attackLabel_), c.attack) << c.name;
        EXPECT_EQ(HudIconFixture::Shown(*goldLabel_), c.gold) << c.name;
        buttons.Dispose();
    }
}

TEST_F(HudPopupButtonsTest, TimerTextsFollowTheSecondAndABuffChangeAtOnce) {
    SetBuffEnds(75, 0);
    Initialize();
    buttons_.Tick();  // the first tick refreshes at once
    // The server clock jumps by ten seconds, but the refresh keeps its own pace. After 12 ticks,
    // 0.8 seconds, the old text still stands; 5 more bring it to about 1.13 seconds, and the label
    // reads 75 - 10 = 65 seconds.
    clock_->now = Now + 10;
    TickFor(0.8);
    EXPECT_EQ(HudIconFixture::Shown(*attackLabel_), "1:15") << "not before the second is up";
    TickFor(0.3);
    EXPECT_EQ(HudIconFixture::Shown(*attackLabel_), "1:05");

    // From no buff one grant gives 1800 seconds, hence 30:00.
    AdBuffs::AddTime(AdBuffType::Gold);
    EXPECT_EQ(HudIconFixture::Shown(*goldLabel_), "30:00") << "on the buffs' change, between ticks";

    buttons_.Dispose();
    // A second grant brings the buff to 3600 seconds, so a label still listening would now read
    // 60:00.
    AdBuffs::AddTime(AdBuffType::Gold);
    EXPECT_EQ(HudIconFixture::Shown(*goldLabel_), "30:00") << "disposed";
}

TEST_F(HudPopupButtonsTest, TheAutoLabelReadsOnOnlyWithThePackSwitchedOn) {
    ProcessPlayerData().AutoUpgradeEnabled.SetValue(1);
    Initialize();
    EXPECT_EQ(HudIconFixture::Shown(*autoLabel_), "Auto") << "switched on without the pack";
    // The pack only enters the set and no change is announced, so the label has to pick it up on a
    // tick.
    owned_.insert("vr_pack_auto_upgrade");
    TickFor(1);
    EXPECT_EQ(HudIconFixture::Shown(*autoLabel_), "On");
}

TEST_F(HudPopupButtonsTest, NoticeStateIsAskedForAtBuildThenEveryFiveSeconds) {
    int refreshes = 0;
    // Counts how often the state is asked for; the answer itself is that there is no notice.
    Inbox::SetNoticeSource([&refreshes]() -> engine::Task<bool> {
        ++refreshes;
        co_return false;
    });
    Initialize();
    EXPECT_EQ(refreshes, 1);
    // The first tick asks again without waiting and starts the five seconds anew.
    buttons_.Tick();
    EXPECT_EQ(refreshes, 2);
    // 74 ticks last about 4.93 seconds, just short of the period; the 3 ticks of the next step
    // carry it to about 5.13.
    TickFor(4.9);
    EXPECT_EQ(refreshes, 2);
    TickFor(0.2);
    EXPECT_EQ(refreshes, 3);
    // 77 ticks, again about 5.13 seconds, hold one more period and not two.
    TickFor(5.1);
    EXPECT_EQ(refreshes, 4);
}

TEST_F(HudPopupButtonsTest, TheAutoStarFillJumpsFirstThenAnimatesAndShowsNothingWithTheFeatureOff) {
    owned_.insert("vr_ad_remove");
    // The bar is full at 500 stars, so 250 fill half of it.
    SetPendingStars(250);
    Initialize();
    EXPECT_FLOAT_EQ(bar_->Value(), 0.5f) << "at once";

    SetPendingStars(500);
    buttons_.Tick();
    // A single frame catches the fill between the old value and the new one; 0.3 seconds are
    // enough to finish it.
    Frame();
    EXPECT_GT(bar_->Value(), 0.5f);
    EXPECT_LT(bar_->Value(), 1.0f) << "on its way";
    Seconds(0.3);
    EXPECT_FLOAT_EQ(bar_->Value(), 1.0f);

    // The 500 stars are still pending, so the bar empties only because the pack that turned the
    // feature on is gone.
    owned_.clear();
    buttons_.Tick();
    Seconds(0.3);
    EXPECT_FLOAT_EQ(bar_->Value(), 0.0f) << "the feature is off";
}

TEST_F(HudPopupButtonsTest, DoubleSpeedShowsOnlyOnTheIdleStageWhileTheBoostRuns) {
    ContentType content = ContentType::Idle;
    bool controller = true;
    // The answers read the two locals by reference, so each case changes them by plain assignment.
    ModeProgress::Install({.contentControllerExists = [&controller] { return controller; },
                           .currentContent = [&content] { return content; }});
    struct Case {
        const char* name;
        int target;
        bool controller;
        ContentType content;
        bool shown;
    };
    const Case cases[] = {
        {"idle with the boost", 10, true, ContentType::Idle, true},
        {"boss with the boost", 10, true, ContentType::Boss, false},
        {"invasion with the boost", 10, true, ContentType::Invasion, false},
        {"no controller", 10, false, ContentType::Idle, false},
        {"idle at the target", 0, true, ContentType::Idle, false},
    };
    Initialize();
    for (const Case& c : cases) {
        ProcessPlayerData().PermanentUnlocks.Set(std::string(TimeX2Boost::TargetStageKey), c.target);
        // With target 10 the player stands at stage 5 and the boost runs; with target 0 stage 1 is
        // already past it.
        ProcessPlayerData().Stage.SetValue(c.target == 0 ? 1 : c.target - 5);
        controller = c.controller;
        content = c.content;
        buttons_.Tick();
        EXPECT_EQ(wrapper_->ActiveSelf(), c.shown) << c.name;
        // The static query and the shown button have to agree in every case, as a tap relies on
        // the same condition.
        EXPECT_EQ(HudPopupButtons::IsTimeX2AvailableInCurrentContent(), c.shown) << c.name;
    }
}

TEST_F(HudPopupButtonsTest, ADoubleSpeedTapOpensItsPopupOnlyWhileAvailable) {
    ContentType content = ContentType::Idle;
    ModeProgress::Install(
        {.contentControllerExists = [] { return true; }, .currentContent = [&content] { return content; }});
    // Gets the boost running, so that below only the content decides whether the popup opens.
    TimeX2Boost::BeginCatchUp(10);
    Initialize();
    const std::string opened = MissingPopup("UI_Popup", "UI_Popup_TimeX2");
    Tap("btnTimeX2");
    EXPECT_EQ(log_.Count(opened), 1);

    // The button is still shown at this point, so the tap itself has to check the content. After
    // the tick the wrapper is hidden and the click finds no button.
    content = ContentType::Boss;  // before the next tick hides the button
    Tap("btnTimeX2");
    EXPECT_EQ(log_.Count(opened), 1);
    buttons_.Tick();
    EXPECT_FALSE(wrapper_->ActiveSelf());
    Tap("btnTimeX2");
    EXPECT_EQ(log_.Count(opened), 1);
}

TEST_F(HudPopupButtonsTest, TapsOpenTheirPopupsAndScreens) {
    struct Case {
        const char* button;
        std::string opened;
    };
    const Case cases[] = {
        {"btnSetting", MissingPopup("UI_Popup", "UI_Popup_Setting")},
        {"btnAttendance", MissingPopup("UI_Popup_Daily_Reward", "UI_Popup_Daily_Reward")},
        {"UI_Icon_Mission", MissingPanel("UI_Panel_SeasonPass")},
        {"UI_Icon_Ads_Attack", MissingPopup("UI_Popup", "UI_Popup_Buff")},
        {"UI_Icon_Ads_Coin", MissingPopup("UI_Popup", "UI_Popup_Buff")},
        {"UI_Icon_Shop", MissingPanel("UI_Panel_Shop")},
        {"UI_Icon_AutoGainStar", MissingPopup("UI_Popup_AutoGainStar", "UI_Popup_AutoGainStar")},
        {"UI_Icon_AutoUpgrade", MissingPopup("UI_Popup", "UI_Popup_AutoUpgrade")},
        {"btnLeaderboard", MissingPopup("UI_Popup", "UI_Popup_Leaderboard")},
        {"btnMail", MissingPopup("UI_Popup_Notice", "UI_Popup_Notice")},
    };
    Initialize();
    for (const Case& c : cases) {
        // Both ad icons open the same popup, so the count is compared with the one before the tap
        // and not with 1.
        const int before = log_.Count(c.opened);
        Tap(c.button);
        EXPECT_EQ(log_.Count(c.opened), before + 1) << c.button;
    }
}

TEST_F(HudPopupButtonsTest, TheWeeklyIconHidesWhileItsWindowIsClosed) {
    // No tick is run, so the icon has to be hidden by the build already.
    Initialize();
    EXPECT_FALSE(fixture_->Index().TryObject("UI_Icon_IAP_Weekly")->ActiveSelf());
}

TEST_F(HudPopupButtonsTest, BadgesAreKeyedAndABadgeWithoutItsViewIsNamed) {
    HudIconFixture::Child("UI_RedDot", *fixture_->Index().TryObject("btnAttendance"));  // not one of the four
    Initialize();
    EXPECT_EQ(missionBadge_->Key(), RedDotKey::MissionClaimable);
    EXPECT_EQ(leaderboardBadge_->Key(), RedDotKey::LeaderboardDisplayNamePending);
    EXPECT_EQ(shopBadge_->Key(), RedDotKey::ShopDailyFreeRewardAvailable);
    EXPECT_EQ(mailBadge_->Key(), RedDotKey::InboxAttentionAvailable);
    EXPECT_TRUE(log_.Messages(engine::LogLevel::Warning).empty());
}

TEST_F(HudPopupButtonsTest, WhatIsMissingIsNamedAndTheRestStillWorks) {
    // Replaces the HUD from SetUp with three icons. The badge, label and bar pointers still belong
    // to the first one, so this test goes by the log.
    fixture_ = std::make_unique<HudIconFixture>();
    HudIconFixture& f = *fixture_;
    HudIconFixture::Child("UI_RedDot", f.Icon("btnMail"));
    HudIconFixture::Child("UI_RedDot", f.Icon("UI_Icon_Mission"));
    f.Icon("UI_Icon_AutoGainStar");
    Initialize();
    // The order counts too: badges, then the bar, then the missing objects. Only the settings and
    // attendance buttons are reported as missing; the other absent icons, such as the shop and the
    // buffs, cause no error.
    EXPECT_EQ(log_.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{
                  "[HudPopupButtons] 'UI_RedDot' is missing UI_RedDot.",
                  "[HudPopupButtons] 'btnMail/UI_RedDot' is missing UI_RedDot.",
                  "[HudPopupButtons] 'UI_Icon_AutoGainStar/UI_MaskedProgressBar' is missing UI_MaskedProgressBar.",
                  "[HudUiObjects] Missing object 'btnSetting'.",
                  "[HudUiObjects] Missing object 'btnAttendance'.",
              }));
    // A second of ticks has to pass over the absent labels and bar before the mission icon is
    // asked to work.
    TickFor(1);
    Tap("UI_Icon_Mission");
    EXPECT_EQ(log_.Count(MissingPanel("UI_Panel_SeasonPass")), 1);
}

}  // namespace
}  // namespace quorbit
