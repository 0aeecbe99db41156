/*
 * Runs an exchange button from a UI fixture against the wallet and checks what it spends,
 * announces and refuses. SetUp subscribes to the button's two events and to the wallet's change
 * event, and the handlers append to lists in the fixture. A test sets the balance before spawning
 * the button, triggers it, then compares the lists with the wallet.
 */
#include "framework/currency/UI_ExchangeButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/currency/Wallet.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "support/UiTemplates.h"

namespace {

using halvicorn::UI_ExchangeButton;
using halvicorn::Wallet;
using testing_support::UiDriver;
using testing_support::UiTemplates;
using Reason = UI_ExchangeButton::FailureReason;
using Reward = UI_ExchangeButton::Reward;

class ExchangeButtonTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UiTemplates::UseFixtures();
        UI_ExchangeButton::OnRewardGranted().Add([this](const std::string&, const std::vector<Reward>& rewards,
                                                        const std::string&) { granted.push_back(rewards); });
        UI_ExchangeButton::OnActionFailed().Add([this](const std::string&, Reason reason, const std::string& message) {
            failures.push_back({reason, message});
        });
        Wallet::OnChanged().Add(
            [this](const std::string& key, std::int64_t, std::int64_t, std::int64_t delta, const std::string& reason) {
                // The old and new balances are dropped; key, delta and reason in one string are
                // enough to compare.
                changes.push_back(key + " " + std::to_string(delta) + " " + reason);
            });
    }

    static UI_ExchangeButton& Spawn() {
        return *UiTemplates::Spawn("UI_ExchangeButton_Test").GetComponent<UI_ExchangeButton>();
    }

    struct Failure {
        Reason reason;
        std::string message;
    };
    std::vector<std::vector<Reward>> granted;
    std::vector<Failure> failures;
    std::vector<std::string> changes;
    UiDriver driver;
};

TEST_F(ExchangeButtonTest, AnAffordableExchangeSpendsTheCostAndGrantsTheRewards) {
    Wallet::Set("gem", 150, "test");
    // The seeding Set raised a change of its own, which would otherwise stand before the
    // exchange's entry.
    changes.clear();
    UI_ExchangeButton& button = Spawn();
    EXPECT_EQ(button.CostKey(), "gem");
    EXPECT_EQ(button.CostAmount(), 100);
    ASSERT_TRUE(button.Button()->IsInteractable());

    driver.Click(button.GetGameObject());
    EXPECT_EQ(Wallet::Get("gem"), 50);
    // The spend is the one wallet change: the 1000 gold is announced through OnRewardGranted and
    // not added to the wallet by the button.
    EXPECT_EQ(changes, std::vector<std::string>{"gem -100 exchange:gem_to_gold"});
    EXPECT_EQ(granted, (std::vector<std::vector<Reward>>{{{"gold", 1000}}}));
    EXPECT_TRUE(failures.empty());
    EXPECT_FALSE(button.Button()->IsInteractable()) << "50 gems no longer cover the cost";
}

TEST_F(ExchangeButtonTest, ShortOfTheCostOrRefusedByTheWalletTheButtonSaysWhy) {
    engine::LogCapture log;
    // One gem below the cost of 100, the nearest balance that must be refused.
    Wallet::Set("gem", 99, "test");
    UI_ExchangeButton& button = Spawn();
    EXPECT_FALSE(button.Button()->IsInteractable());
    // Invokes the event directly because the button is not interactable, which shows that the
    // handler checks the cost itself.
    button.Button()->OnClick().Invoke();
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].reason, Reason::InsufficientResources);
    EXPECT_EQ(failures[0].message, "Need 100 gem (have 99).");
    EXPECT_TRUE(log.Contains("[Halvicorn.UI] gem_to_gold failed: InsufficientResources Need 100 gem (have 99)."));

    // A cost of 0 passes the check, but the wallet spends no such amount.
    button.SetFields({{"costAmount", 0}});
    button.Button()->OnClick().Invoke();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[1].reason, Reason::InsufficientResources);
    EXPECT_EQ(failures[1].message, "TrySpend failed even though CanBegin passed — balance: 99.");
    // A refused spend must leave the busy state again, or the button would stay blocked after one
    // failure.
    EXPECT_FALSE(button.IsBusy());
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(Wallet::Get("gem"), 99);
}

}  // namespace
