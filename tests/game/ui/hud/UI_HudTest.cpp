// The HUD root: parts built in order and ticked as they ask, a failing part left out without a trace, the
// login popups and their flag, the new-equipment popups behind it, and the top of the gameplay area.
#include "core/ui/UI_Hud.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/simulator/SimulatorRuntime.h"
#include "core/ui/HudHost.h"
#include "core/ui/HudUiObjects.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIUnlockGate.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Popup.h"
#include "online/Inbox.h"
#include "progression/NewEquipmentAcquisition.h"
#include "progression/OfflineProgress.h"
#include "progression/TutorialProgress.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/hud/GameHudHost.h"
#include "ui/popups/UI_Popup_NewEquipment.h"
#include "ui/popups/UI_Popup_Notice.h"
#include "ui/popups/UI_Popup_Offline_Status.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

// Logs its life under its name.
class LoggedPart : public IHudPart {
public:
    // The log is held by reference, so the vector has to outlive the part. In these tests it is
    // the fixture's log_, which outlasts the HUD that owns the part.
    LoggedPart(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void Initialize(HudUiObjects&) override { Log("initialized"); }
    void Dispose() override { Log("disposed"); }

protected:
    // An entry is the name, a space and the event, such as "Progress tick". The tests compare or
    // count whole entries, so a changed wording here breaks them.
    void Log(const std::string& what) { log_.push_back(name_ + " " + what); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Asks for the HUD's throttled tick, which comes at most once per interval of 1/15 s. A frame of
// the default 1/60 s is too short to bring one by itself.
class TickPart final : public LoggedPart, public IHudTickable {
public:
    using LoggedPart::LoggedPart;
    void Tick() override { Log("tick"); }
};

// Asks to be run in each frame of the HUD, however short, so its entries show up even where no
// throttled tick is due.
class FramePart final : public LoggedPart, public IHudFrameTickable {
public:
    using LoggedPart::LoggedPart;
    void FrameTick() override { Log("frame"); }
};

// Subscribes, then fails: only destroying it takes the handler away.
class ThrowingPart final : public IHudPart, public IHudTickable {
public:
    // Both references point into the running test: the counter shows whether the handler is still
    // connected, and the log shows whether the HUD still calls a part it should have dropped.
    ThrowingPart(int& heard, std::vector<std::string>& log) : heard_(heard), log_(log) {}
    void Initialize(HudUiObjects&) override {
        // The connection is made before the throw, so at the moment of failure there is a live
        // handler to clean up. With the two lines swapped the test would prove nothing about it.
        flowStarted_ = {TutorialProgress::FlowStarted(), [this] { ++heard_; }};
        throw std::runtime_error("no banner");
    }
    // Neither this entry nor the tick below may appear in a log: the tests compare the full list,
    // so a single call on the failed part makes them fail.
    void Dispose() override { log_.push_back("ThrowingPart disposed"); }
    void Tick() override { log_.push_back("ThrowingPart tick"); }

private:
    int& heard_;
    std::vector<std::string>& log_;
    // Disconnects when it is destroyed, which happens only when the HUD lets go of the whole part,
    // as Dispose does not touch it.
    engine::ScopedConnection<> flowStarted_;
};

// The game's popups with the test's own part lists.
class TestHudHost final : public IHudHost {
public:
    using Make = std::function<std::unique_ptr<IHudPart>()>;
    // Factories instead of finished parts, because the HUD takes ownership of what it is given and
    // a test may build more than one HUD. Nothing is made until the HUD asks for its parts.
    std::vector<Make> parts;
    std::vector<Make> simulatorParts;

    // Makes and hands over one part at a time, so the list order is the build order and a part
    // exists only once the one before it has been added.
    void BuildParts(const AddPart& add) override {
        for (const Make& make : parts) add(make());
    }
    void BuildSimulatorParts(const AddPart& add) override {
        for (const Make& make : simulatorParts) add(make());
    }
    // This and the three calls below go to the real game host, so the popup tests run the game's
    // own login sequence and subscriptions; only the parts are replaced.
    engine::Routine OpenLoginPopupsAfterLoading() override { return game_.OpenLoginPopupsAfterLoading(); }
    void TryShowNewEquipment() override { game_.TryShowNewEquipment(); }
    void SubscribeOfflineResumed() override { game_.SubscribeOfflineResumed(); }
    void UnsubscribeOfflineResumed() override { game_.UnsubscribeOfflineResumed(); }

private:
    GameHudHost game_;
};

class UI_HudTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        // The UI root and the host must both be in place before CreateHud adds the HUD component,
        // which works through them.
        ServiceRootUI::Set(&ui_);
        HudHost::Install(host_);
        engine::Screen::SetSize(1080, 1920);
        // The safe area starts at the bottom of the screen and ends 120 pixels below its top, so
        // the safe top is 1800 / 1920 of the height.
        engine::Screen::SetSafeArea({0, 0, 1080, 1800});
    }

    // A HUD canvas with a top background 320 high, built in a frame.
    UI_Hud& CreateHud(const std::function<void(engine::GameObject& background)>& arrange = {}) {
        engine::GameObject& canvas = UiDriver::CreateCanvas("HudCanvas");
        engine::GameObject& background = UiDriver::CreateImage("imgBG", canvas, {0, 0}, {0, 320});
        auto& rect = engine::RectTransform::Of(background);
        // Anchors and pivot at the top edge make the background hang down from it: on a screen
        // 1920 high its bottom lies at 1920 - 320 = 1600.
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({0.5f, 1});
        // Runs before the HUD component is added, so a renamed or inactive background is already
        // that way when the HUD first looks for it.
        if (arrange) arrange(background);
        UI_Hud& hud = canvas.AddComponent<UI_Hud>();
        Frame();
        return hud;
    }

    // Taps its "btnClose" once the open transition is over, and lets it close.
    static void CloseByItsButton(const halvicorn::UI_Popup& popup) {
        Seconds(1);
        UiDriver().Click(*popup.GetGameObject().FindChild("Popup/btnClose"));
        Seconds(1);
    }

    std::shared_ptr<TestHudHost> host_ = std::make_shared<TestHudHost>();
    UIManager ui_;
    std::vector<std::string> log_;
};

// Places the failing part between two good ones, to show that the failure neither stops the parts
// after it nor undoes the one before.
TEST_F(UI_HudTest, APartThatFailsIsLoggedAndLeftOutWithoutItsHandlerAndTheOthersRunInOrder) {
    int heard = 0;
    host_->parts = {[&] { return std::make_unique<FramePart>("Background", log_); },
                    [&] { return std::make_unique<ThrowingPart>(heard, log_); },
                    [&] { return std::make_unique<TickPart>("Progress", log_); }};
    // Has to be listening before the HUD is built, as the failure is logged during the build.
    engine::LogCapture errors;
    UI_Hud& hud = CreateHud();

    EXPECT_EQ(errors.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[UI_Hud] Failed to initialize ThrowingPart.\nno banner"});
    // Had the HUD kept the failed part alive, its handler would still be connected and would raise
    // the count to 1.
    TutorialProgress::FlowStarted().Raise();
    EXPECT_EQ(heard, 0) << "the failed part's subscription went with it";

    log_.clear();
    // One full interval, so the throttled part is due along with the one that runs every frame.
    Frame(1.0 / 15.0);
    EXPECT_EQ(log_, (std::vector<std::string>{"Background frame", "Progress tick"}));

    log_.clear();
    // The destruction takes effect in the next frame, which is why the log below still has one
    // more "Background frame" before the parts are disposed in build order. That frame is too
    // short to bring "Progress tick".
    engine::SceneGraph::Destroy(&hud.GetGameObject());
    Frame();
    EXPECT_EQ(log_, (std::vector<std::string>{"Background frame", "Background disposed", "Progress disposed"}))
        << "the failed part is not disposed";
    EXPECT_EQ(ui_.Hud(), nullptr) << "unregistered";
}

// The notice source reports something to show, so a login sequence that did run would open the
// notice popup and fail the last check.
TEST_F(UI_HudTest, TheSimulatorBuildsOnlyItsPartsAndCompletesTheLoginSequenceAtOnce) {
    // Must be set before the HUD is built, because the choice between the two part lists falls
    // then.
    SimulatorRuntime::SetActive(true);
    Inbox::SetNoticeSource([]() -> engine::Task<bool> { co_return true; });
    host_->parts = {[&] { return std::make_unique<TickPart>("Progress", log_); }};
    host_->simulatorParts = {[&] { return std::make_unique<TickPart>("ActionButtons", log_); },
                             [&] { return std::make_unique<FramePart>("UpgradeButtons", log_); }};
    CreateHud();

    EXPECT_TRUE(UI_Hud::LoginPopupSequenceCompleted());
    // The exact list shows two things: "Progress" was never built, and the one short frame of
    // CreateHud ran the frame part but brought no throttled tick.
    EXPECT_EQ(log_, (std::vector<std::string>{"ActionButtons initialized", "UpgradeButtons initialized",
                                              "UpgradeButtons frame"}));
    Frames(5);
    EXPECT_TRUE(ui_.Popups().empty()) << "no login popup";
}

TEST_F(UI_HudTest, PartsTickAtMostOnceAFrameAndALongFrameLeavesItsSurplusToTheNext) {
    host_->parts = {[&] { return std::make_unique<TickPart>("Progress", log_); }};
    CreateHud();
    const auto ticks = [&] { return std::count(log_.begin(), log_.end(), "Progress tick"); };

    // Drops the entries from the build, so the counts below begin with the long frame.
    log_.clear();
    // 0.2 s holds three intervals of 1/15 s. One tick uses up 1/15 and leaves about 0.13 s, enough
    // for one tick in each of the next two frames; what remains then is less than an interval.
    Frame(0.2);
    EXPECT_EQ(ticks(), 1) << "three intervals long, one tick";
    Frame(0.001);
    Frame(0.001);
    EXPECT_EQ(ticks(), 3) << "the surplus ticks the next frames";
    Frame(0.001);
    EXPECT_EQ(ticks(), 3) << "the surplus is used up";
}

TEST_F(UI_HudTest, WithNothingToShowTheSequenceEndsOnceTheNoticeStateIsRefreshedEvenUnderAnOpenPopup) {
    // Keeps the refresh pending until the test sets its result, so the state in between can be
    // checked.
    engine::TaskCompletionSource<bool> refresh;
    Inbox::SetNoticeSource([&refresh] { return refresh.GetTask(); });
    // Opened by the test and not by the login sequence. The sequence waits for the popups it
    // opened itself, so this one must not hold it up.
    ASSERT_NE(ui_.OpenPopupPrefab<UI_Popup_Offline_Status>("UI_Popup_Offline_Status"), nullptr);
    CreateHud();
    Frames(3);
    EXPECT_FALSE(UI_Hud::LoginPopupSequenceCompleted()) << "waiting for the refresh";

    // False means there is no notice to show, so the sequence has nothing left to open.
    refresh.SetResult(false);
    Frame();  // the refresh completes in this frame's deferred calls
    Frame();
    EXPECT_TRUE(UI_Hud::LoginPopupSequenceCompleted());
    EXPECT_EQ(ui_.Popups().size(), 1u) << "the other popup is still open";
}

TEST_F(UI_HudTest, AFailedNoticeRefreshWarnsWithItsInnermostCauseAndTheSequenceGoesOn) {
    Inbox::SetNoticeSource([]() -> engine::Task<bool> {
        try {
            throw std::runtime_error("offline");
        } catch (...) {
            // Wraps the first error in a second one. The outer text is "inbox request failed", so
            // the expected "offline" can only come from following the nesting to its end.
            std::throw_with_nested(std::runtime_error("inbox request failed"));
        }
        // Never reached, but it makes the lambda a coroutine: the exception then ends up in the
        // returned task, where the HUD awaits it, instead of leaving the call itself.
        co_return true;
    });
    engine::LogCapture log;
    CreateHud();
    Frames(2);

    EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
              std::vector<std::string>{"[UI_Hud] Initial notice refresh failed: offline"});
    EXPECT_TRUE(UI_Hud::LoginPopupSequenceCompleted());
}

TEST_F(UI_HudTest, TheNoticeOpensByItselfOncePerProcessAndTheSequenceWaitsForIt) {
    Inbox::SetNoticeSource([]() -> engine::Task<bool> { co_return true; });
    UI_Hud& first = CreateHud();
    Frame();
    UI_Popup_Notice* notice = ui_.GetPopup<UI_Popup_Notice>();
    ASSERT_NE(notice, nullptr) << "opened by itself";
    EXPECT_FALSE(UI_Hud::LoginPopupSequenceCompleted()) << "waits while the notice is open";

    // Closing the notice is what lets the sequence end: the flag is false before this and true
    // after it.
    CloseByItsButton(*notice);
    EXPECT_EQ(ui_.GetPopup<UI_Popup_Notice>(), nullptr);
    EXPECT_TRUE(UI_Hud::LoginPopupSequenceCompleted());

    // A second HUD runs the login sequence anew with the same source still reporting a notice.
    // That nothing opens shows that the memory of the first opening does not live in the HUD.
    engine::SceneGraph::Destroy(&first.GetGameObject());
    Frame();
    CreateHud();
    Frames(3);
    EXPECT_EQ(ui_.GetPopup<UI_Popup_Notice>(), nullptr) << "not again in this process";
    EXPECT_TRUE(UI_Hud::LoginPopupSequenceCompleted());
}

TEST_F(UI_HudTest, TheOfflineResultComesBeforeTheNoticeAndEachIsWaitedFor) {
    Inbox::SetNoticeSource([]() -> engine::Task<bool> { co_return true; });
    // Reported before any HUD exists, so the result has to be kept until the login sequence picks
    // it up. The third argument is the progress before and the fourth the one after, hence
    // AfterStage 2.
    OfflineProgress::NotifyResumed(OfflineProgressResult(true, 60, {}, {.Stage = 2}, false, {}, {}));
    CreateHud();
    Frame();
    auto* offline = ui_.GetPopup<UI_Popup_Offline_Status>();
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->Data().AfterStage, 2);
    EXPECT_EQ(ui_.GetPopup<UI_Popup_Notice>(), nullptr) << "the notice waits for the offline result";

    CloseByItsButton(*offline);
    UI_Popup_Notice* notice = ui_.GetPopup<UI_Popup_Notice>();
    ASSERT_NE(notice, nullptr);
    // Just the notice is open: the offline popup is gone before the next one comes, so the two
    // never overlap.
    EXPECT_EQ(ui_.Popups().size(), 1u);
    EXPECT_FALSE(UI_Hud::LoginPopupSequenceCompleted());

    CloseByItsButton(*notice);
    EXPECT_TRUE(UI_Hud::LoginPopupSequenceCompleted());
}

TEST_F(UI_HudTest, OfflineProgressOnReturnShowsItsPopupWhileTheHudLives) {
    UI_Hud& hud = CreateHud();
    // The seconds and both stages differ from one another, so a mix-up on the way into the popup's
    // data would show in the comparison.
    const OfflineProgressResult result(true, 3600, {.Stage = 4}, {.Stage = 7}, true, {}, {});
    // No frame passes between the report and the check, so the popup opens within the call itself.
    OfflineProgress::NotifyResumed(result);
    auto* popup = ui_.GetPopup<UI_Popup_Offline_Status>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Data(),
              (OfflineStatusViewData{.AwaySeconds = 3600, .BeforeStage = 4, .AfterStage = 7, .StageCapped = true}));

    // Clears away the first popup, so the check at the end can only find one opened by the second
    // report.
    ui_.CloseAllPopups();
    engine::SceneGraph::Destroy(&hud.GetGameObject());
    Frame();
    OfflineProgress::NotifyResumed(result);
    EXPECT_EQ(ui_.GetPopup<UI_Popup_Offline_Status>(), nullptr) << "unsubscribed with the HUD";
}

// Follows two requests through three states: held during the login sequence, refused by the unlock
// rules, and shown once the rules allow it.
TEST_F(UI_HudTest, NewEquipmentWaitsForTheLoginSequenceAndARefusedPopupKeepsItsRequestFirst) {
    engine::TaskCompletionSource<bool> refresh;
    Inbox::SetNoticeSource([&refresh] { return refresh.GetTask(); });
    NewEquipmentAcquisition::PublishEngine({.Id = 1});
    NewEquipmentAcquisition::PublishEngine({.Id = 2});
    CreateHud();
    // 0.1 s is longer than the HUD's interval, so a tick falls in this frame and the queue stays
    // full because of the login sequence, not for lack of a tick.
    Frame(0.1);
    EXPECT_EQ(NewEquipmentAcquisition::PendingCount(), 2) << "held while the login popups may come";

    // Refuses this one popup type and allows all others, so the request is turned down at opening
    // and not by the login sequence.
    UIUnlockGate::SetRules(nullptr, [](const std::type_info& type) { return type != typeid(UI_Popup_NewEquipment); });
    refresh.SetResult(false);
    Frames(2);
    ASSERT_TRUE(UI_Hud::LoginPopupSequenceCompleted());
    Frame(0.1);
    EXPECT_EQ(NewEquipmentAcquisition::PendingCount(), 2) << "the refused request went back";
    EXPECT_EQ(ui_.GetPopup<UI_Popup_NewEquipment>(), nullptr);

    UIUnlockGate::SetRules(nullptr, nullptr);
    // With the rules gone, the next tick succeeds. The refused request must have gone back to the
    // front, because at the back Id 2 would be shown here.
    Frame(0.1);
    auto* popup = ui_.GetPopup<UI_Popup_NewEquipment>();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->Request());
    EXPECT_EQ(popup->Request()->Engine.Id, 1) << "the first request is still first";
    // Another tick is due while the first popup is still open; the second request has to stay in
    // the queue.
    Frame(0.1);
    EXPECT_EQ(ui_.Popups().size(), 1u) << "one popup at a time";
}

TEST_F(UI_HudTest, TheGameplayTopIsTheLowerOfTheSafeTopAndTheBottomOfTheActiveTopBackground) {
    struct Case {
        std::string name;
        int screenHeight;
        float safeHeight;
        std::function<void(engine::GameObject& background)> arrange;
        float expected;
    };
    // An empty function, which CreateHud skips, so the background stays as it was built.
    const std::function<void(engine::GameObject&)> keep;
    const std::vector<Case> cases = {
        {"background below the safe top", 1920, 1800, keep, 1600.0f / 1920},
        {"safe top below the background", 1920, 1500, keep, 1500.0f / 1920},
        {"background inactive", 1920, 1800, [](engine::GameObject& bg) { bg.SetActive(false); }, 1800.0f / 1920},
        {"background absent", 1920, 1800, [](engine::GameObject& bg) { bg.SetName("imgOther"); }, 1800.0f / 1920},
        {"no screen height", 0, 1800, keep, 1.0f},
    };
    // The expected value is the smaller top divided by the screen height: min(1600, 1800) / 1920
    // in the first case, min(1600, 1500) / 1920 in the second. With no background to count, the
    // safe top stands alone, and a screen height of 0 gives 1 instead of a division by zero.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_Hud& hud = CreateHud(c.arrange);
        // Set after the HUD is built and with no frame before the check, so the value has to be
        // worked out when asked for, not stored at build time.
        engine::Screen::SetSize(1080, c.screenHeight);
        engine::Screen::SetSafeArea({0, 0, 1080, c.safeHeight});

        EXPECT_NEAR(hud.GameplayTopViewportY(), c.expected, 1e-4);
        engine::SceneGraph::Destroy(&hud.GetGameObject());
        // Puts the usual screen back before the next HUD is built, and the frame below finishes
        // the destruction of this one.
        engine::Screen::SetSize(1080, 1920);
        engine::Screen::SetSafeArea({0, 0, 1080, 1800});
        Frame();
    }
}

}  // namespace
}  // namespace quorbit
