/*
 * Checks that a reward button runs one action at a time, pays each token once and recovers from
 * errors, and that its cooldown variant waits a day between claims. A click creates a token and
 * passes it to BeginAction; the outcome comes back with that token through ReportSuccess or
 * ReportFailure and is announced on the class-wide events OnRewardGranted and OnActionFailed. The
 * fixture copies both events into granted and failed, which the tests read. Paid tokens and the
 * last claim time live in Prefs, so the tests also check the stored values, and the cooldown tests
 * set WallClock by hand.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "framework/ui/rewards/UI_CooldownRewardButton.h"
#include "framework/ui/rewards/UI_RewardActionButton.h"
#include "platform/prefs/Prefs.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "support/UiTemplates.h"

namespace {

using engine::GameObject;
using halvicorn::UI_CooldownRewardButton;
using halvicorn::UI_RewardActionButton;
using testing_support::UiDriver;
using testing_support::UiTemplates;
using Reason = UI_RewardActionButton::FailureReason;
using Reward = UI_RewardActionButton::Reward;

// Starts nothing by itself: the test ends each action, as a late advert or store callback would.
class ManualRewardButton final : public UI_RewardActionButton {
public:
    // Tokens in the order their attempts began, so back() is the latest attempt.
    std::vector<std::string> tokens;
    bool throwOnBegin = false;

    // Takes any token, not just one from tokens, so a test can play a repeated, stray or empty
    // completion. The payout is fixed at 3 gems.
    void Succeed(const std::string& token) { ReportSuccess(token, {{"gem", 3}}); }
    void Fail(const std::string& token) { ReportFailure(token, Reason::Network, "offline"); }

protected:
    void BeginAction(const std::string& token) override {
        // Stored before the throw, so an attempt that fails to start still leaves its token here.
        tokens.push_back(token);
        if (throwOnBegin) throw std::runtime_error("store exploded");
    }
};

struct Granted {
    std::string actionKey;
    std::vector<Reward> rewards;
    std::string analyticsReason;
};
struct Failed {
    std::string actionKey;
    Reason reason;
    std::string message;
};

class RewardActionButtonTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UiTemplates::UseFixtures();
        UI_RewardActionButton::OnRewardGranted().Add(
            [this](const std::string& key, const std::vector<Reward>& rewards, const std::string& reason) {
                granted.push_back({key, rewards, reason});
            });
        UI_RewardActionButton::OnActionFailed().Add(
            [this](const std::string& key, Reason reason, const std::string& message) {
                failed.push_back({key, reason, message});
            });
    }

    // Each call builds a separate button with the same action key, "chest". The restart test
    // relies on this: the second button shares the first one's stored tokens but has none in
    // flight. The key is set before the first frame runs.
    static ManualRewardButton& MakeButton() {
        GameObject& object = UiDriver::CreateImage("btnClaim", UiDriver::CreateCanvas("Canvas"), {0, 0}, {300, 120});
        object.AddComponent<engine::Button>();
        auto& button = object.AddComponent<ManualRewardButton>();
        button.SetFields({{"actionKey", "chest"}});
        UiDriver::Frames(1);
        return button;
    }

    // Switching the object off and on makes a cooldown button work out again whether it can be
    // clicked; the passing of time alone does not.
    static void Refresh(GameObject& object) {
        object.SetActive(false);
        object.SetActive(true);
    }

    std::vector<Granted> granted;
    std::vector<Failed> failed;
    UiDriver driver;
};

TEST_F(RewardActionButtonTest, TwoClicksInOneFrameStartOneActionAndTheButtonWaitsBusy) {
    engine::LogCapture log;
    ManualRewardButton& button = MakeButton();
    EXPECT_TRUE(button.Button()->IsInteractable());

    // Invoked directly with no frame in between, so the second click arrives while the first
    // action is still in flight.
    button.Button()->OnClick().Invoke();
    button.Button()->OnClick().Invoke();
    ASSERT_EQ(button.tokens.size(), 1u);
    // A token is 16 lowercase hexadecimal digits.
    EXPECT_EQ(button.tokens[0].size(), 16u);
    EXPECT_EQ(button.tokens[0].find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(log.Count("[Halvicorn.UI] chest: click ignored — action in flight."), 1);
    EXPECT_TRUE(button.IsBusy());
    EXPECT_FALSE(button.Button()->IsInteractable());

    button.Succeed(button.tokens[0]);
    EXPECT_FALSE(button.IsBusy());
    EXPECT_TRUE(button.Button()->IsInteractable());
    driver.Click(button.GetGameObject());
    ASSERT_EQ(button.tokens.size(), 2u);
    EXPECT_NE(button.tokens[1], button.tokens[0]) << "every attempt has its own token";
}

TEST_F(RewardActionButtonTest, ATokenPaysOnceAlsoAcrossARestart) {
    engine::LogCapture log;
    ManualRewardButton& button = MakeButton();
    driver.Click(button.GetGameObject());
    ASSERT_EQ(button.tokens.size(), 1u);
    const std::string token = button.tokens[0];
    // A paid token is stored under the action key plus the token, with the value 1.
    const std::string key = "Halvicorn.RAB.chest." + token;

    // The checks sit inside the handler because only there can the order be seen: the record must
    // be written and flushed by the time the grant is announced. The handler stays subscribed, so
    // it runs again for the grant after the restart, where the first token must still read 1 and
    // the flush count must be 1 again.
    UI_RewardActionButton::OnRewardGranted().Add(
        [&](const std::string&, const std::vector<Reward>&, const std::string&) {
            EXPECT_EQ(platform::Prefs::GetInt(key), 1) << "recorded before it is announced";
            EXPECT_EQ(platform::Prefs::FlushCount(), 1) << "and flushed";
        });
    button.Succeed(token);
    button.Succeed(token);
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].actionKey, "chest");
    EXPECT_EQ(granted[0].rewards, (std::vector<Reward>{{"gem", 3}}));
    EXPECT_EQ(granted[0].analyticsReason, "reward_action");
    EXPECT_EQ(log.Count("[Halvicorn.UI] chest: token " + token + " already processed — duplicate suppressed."), 1);

    // The store closes as at the end of a run and reopens from its file in the same data folder.
    platform::Prefs::ResetStatics();
    granted.clear();
    ManualRewardButton& again = MakeButton();
    // This button never issued the token and is not busy, so only the stored record can stop the
    // payment.
    again.Succeed(token);
    EXPECT_TRUE(granted.empty()) << "a late completion after the restart pays nothing";
    driver.Click(again.GetGameObject());
    ASSERT_EQ(again.tokens.size(), 1u);
    again.Succeed(again.tokens[0]);
    EXPECT_EQ(granted.size(), 1u) << "a new token still pays";
    EXPECT_TRUE(failed.empty());
}

TEST_F(RewardActionButtonTest, OnlyTheActiveTokenEndsTheFlight) {
    ManualRewardButton& button = MakeButton();
    driver.Click(button.GetGameObject());
    // Both tokens have the right form but belong to no attempt of this button. Their outcomes are
    // announced, yet the button stays busy until its own token is reported.
    button.Succeed("0123456789abcdef");
    button.Fail("fedcba9876543210");
    EXPECT_EQ(granted.size(), 1u) << "a stray success is still announced once";
    EXPECT_EQ(failed.size(), 1u);
    EXPECT_TRUE(button.IsBusy());

    button.Fail(button.tokens[0]);
    EXPECT_FALSE(button.IsBusy());
    EXPECT_TRUE(button.Button()->IsInteractable());
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[1].reason, Reason::Network);
    EXPECT_EQ(failed[1].message, "offline");

    button.Succeed("");
    EXPECT_EQ(granted.size(), 1u) << "an empty token is nothing";
}

TEST_F(RewardActionButtonTest, AThrowingStartOrHandlerNeverLeavesTheButtonStuck) {
    engine::LogCapture log;
    ManualRewardButton& button = MakeButton();
    button.throwOnBegin = true;
    driver.Click(button.GetGameObject());
    EXPECT_TRUE(log.Contains("[Halvicorn.UI] chest: BeginAction threw — store exploded"));
    EXPECT_TRUE(log.Contains("[Halvicorn.UI] chest failed: Unknown store exploded"));
    // An exception from BeginAction becomes an ordinary failure: announced once, with reason
    // Unknown and the exception's text as the message.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].reason, Reason::Unknown);
    EXPECT_EQ(failed[0].message, "store exploded");
    EXPECT_FALSE(button.IsBusy());
    EXPECT_TRUE(button.Button()->IsInteractable());

    button.throwOnBegin = false;
    // This also removes the fixture's recorder, so granted stays empty from here on and the stored
    // record is checked instead.
    UI_RewardActionButton::OnRewardGranted().Clear();
    UI_RewardActionButton::OnRewardGranted().Add([](const std::string&, const std::vector<Reward>&,
                                                    const std::string&) { throw std::runtime_error("ui gone"); });
    driver.Click(button.GetGameObject());
    button.Succeed(button.tokens.back());
    EXPECT_TRUE(log.Contains("[Halvicorn.UI] OnRewardGranted handler threw: ui gone"));
    EXPECT_FALSE(button.IsBusy());
    // The record is written before the handlers run, so the token counts as paid even though the
    // handler threw.
    EXPECT_EQ(platform::Prefs::GetInt("Halvicorn.RAB.chest." + button.tokens.back()), 1);
}

class CooldownRewardButtonTest : public RewardActionButtonTest {
protected:
    // Needs the fixture templates chosen in the inherited SetUp. The tests below expect this one
    // to have the key daily_chest, a reward of 5 gems and a cooldown of 86400 seconds.
    UI_CooldownRewardButton& Spawn() {
        return *UiTemplates::Spawn("UI_CooldownRewardButton_Test").GetComponent<UI_CooldownRewardButton>();
    }
};

TEST_F(CooldownRewardButtonTest, AClaimWaitsADayAndIsReadyAgainAfterIt) {
    engine::LogCapture log;
    engine::WallClock::SetUtcNow(1000);
    UI_CooldownRewardButton& button = Spawn();
    EXPECT_EQ(button.LastClaimKey(), "Halvicorn.Cooldown.daily_chest.LastUnix");
    EXPECT_TRUE(button.IsReady()) << "never claimed";

    driver.Click(button.GetGameObject());
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(granted[0].rewards, (std::vector<Reward>{{"gem", 5}}));
    EXPECT_EQ(platform::Prefs::GetString(button.LastClaimKey()), "1000");
    // The claim finishes within the click, so the button is disabled by the cooldown and not by an
    // action in flight.
    EXPECT_FALSE(button.IsBusy());
    EXPECT_FALSE(button.Button()->IsInteractable());

    // Claimed at 1000, the reward is due at 1000 + 86400 = 87400. At 4600 that leaves 82800
    // seconds, at 87399 one, and at 87400 exactly it is ready. At 200000 the difference would be
    // negative, and the result stays at 0.
    const struct {
        double now;
        std::int64_t remaining;
    } steps[] = {{1000, 86400}, {4600, 82800}, {87399, 1}, {87400, 0}, {200000, 0}};
    for (const auto& step : steps) {
        engine::WallClock::SetUtcNow(step.now);
        EXPECT_EQ(button.SecondsRemaining(), step.remaining) << step.now;
        EXPECT_EQ(button.IsReady(), step.remaining == 0) << step.now;
    }

    engine::WallClock::SetUtcNow(4600);
    // Raises the click event on a disabled button, so the refusal must come from the cooldown
    // check in the click handling. It is reported as a failure and grants nothing.
    button.Button()->OnClick().Invoke();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].reason, Reason::Cooldown);
    EXPECT_EQ(failed[0].message, "On cooldown for 82800s more.");
    EXPECT_TRUE(log.Contains("[Halvicorn.UI] daily_chest failed: Cooldown On cooldown for 82800s more."));
    EXPECT_EQ(granted.size(), 1u);

    engine::WallClock::SetUtcNow(87400);
    EXPECT_FALSE(button.Button()->IsInteractable()) << "only a refresh notices the cooldown ran out";
    Refresh(button.GetGameObject());
    EXPECT_TRUE(button.Button()->IsInteractable());
    driver.Click(button.GetGameObject());
    EXPECT_EQ(granted.size(), 2u);
    // The second claim overwrites the stored time, so the next wait counts from 87400.
    EXPECT_EQ(platform::Prefs::GetString(button.LastClaimKey()), "87400");
}

TEST_F(CooldownRewardButtonTest, CorruptStoredClaimsNeitherCrashNorWrap) {
    engine::WallClock::SetUtcNow(5000);
    // Text that is no number counts as never claimed. The other two are the limits of a signed
    // 64-bit integer: 5000 minus the lowest, or the highest plus 86400, would overflow. The lowest
    // must read as long past and so ready, the highest as a claim in the future and so still
    // waiting.
    const struct {
        const char* stored;
        bool ready;
    } cases[] = {{"yesterday", true}, {"-9223372036854775808", true}, {"9223372036854775807", false}};
    for (const auto& c : cases) {
        // Stored before the button is spawned, so each case starts with a new button that finds
        // the bad value already in place.
        platform::Prefs::SetString("Halvicorn.Cooldown.daily_chest.LastUnix", c.stored);
        UI_CooldownRewardButton& button = Spawn();
        EXPECT_EQ(button.IsReady(), c.ready) << c.stored;
        EXPECT_GE(button.SecondsRemaining(), 0) << c.stored;
    }
}

}  // namespace
