/*
 * Checks a gold balance that is saved as large-number text and mirrored into an older 64-bit
 * wallet balance. Loading repairs unreadable text from that older balance, while setting writes
 * the text, then the mirror, then raises the changed event. Adds and spends go through the same
 * stored state, so the tests watch the text, the mirror and the events together. Simulator mode
 * covers the balance with an unlimited one and leaves the save as it was.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/currency/GoldWallet.h"
#include "core/save/ProcessPlayerData.h"
#include "core/simulator/SimulatorRuntime.h"
#include "framework/currency/Wallet.h"
#include "support/EngineTest.h"

namespace {

using namespace quorbit;
using GoldWalletTest = testing_support::EngineTest;

std::int64_t Mirror() { return halvicorn::Wallet::Get(GoldWallet::WalletKey); }

TEST_F(GoldWalletTest, UnreadableGoldIsRepairedFromTheOlderWalletBalanceOnFirstRead) {
    struct Case {
        const char* name;
        // A null optional stands for a save that holds no gold text, which is a separate case from
        // text that is present but empty or unreadable.
        halvicorn::SaveText stored;
        std::int64_t legacy;
        double gold;
        std::string text;
        std::int64_t mirror;
        std::vector<std::string> mirrorReasons;
    };
    // An older balance equal to the largest 64-bit value means that no balance exists, so it loads
    // as 0 gold and the mirror is rewritten to 0 with the reason gold_init.
    const std::int64_t none = std::numeric_limits<std::int64_t>::max();
    const std::vector<Case> cases = {
        {"empty text, older balance", "", 5000, 5000, "5e3", 5000, {}},
        {"none, older balance", std::nullopt, 42, 42, "4.2e1", 42, {}},
        {"unreadable, no older balance", "lots", 0, 0, "0", 0, {}},
        {"none, largest balance means none", std::nullopt, none, 0, "0", 0, {"gold_init"}},
        {"readable text wins", "1.5e3", 99, 1500, "1.5e3", 99, {}},
        // Past 15 digits the gold is no longer the exact older balance, and the mirror follows the gold.
        {"older balance of 19 digits", std::nullopt, 1234567890123456789, 1.23456789012346e18, "1.23456789012346e18",
         BigNumber::FromLong(1234567890123456789).ToLongClamped(), {"gold_migration"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::ResetStatics();
        // The older balance is written before the listener is attached, so the recorded reasons
        // come from the load alone.
        halvicorn::Wallet::Set(GoldWallet::WalletKey, c.legacy, "test");
        ProcessPlayerData().GoldBig.SetValue(c.stored);
        std::vector<std::string> reasons;
        halvicorn::Wallet::OnChanged().Add(
            [&](const std::string&, std::int64_t, std::int64_t, std::int64_t, const std::string& reason) {
                reasons.push_back(reason);
            });

        // Load must run before the field is read, because the load itself writes the repaired
        // text. When the text is readable the mirror is left alone: 1.5e3 gold keeps a mirror of
        // 99.
        EXPECT_TRUE(GoldWallet::Load().Equals(BigNumber::FromDouble(c.gold)));
        EXPECT_EQ(GoldWallet::Field().Value(), c.text);
        EXPECT_EQ(reasons, c.mirrorReasons);
        EXPECT_EQ(Mirror(), c.mirror);
    }
}

TEST_F(GoldWalletTest, SetStoresTheTextMirrorsItAndRaisesChangedLast) {
    GoldWallet::Set(BigNumber::FromLong(100), "setup");
    std::vector<std::string> order;
    ProcessPlayerData().GoldBig.OnValueChanged().Add([&](const halvicorn::SaveText&) { order.push_back("field"); });
    halvicorn::Wallet::OnChanged().Add(
        [&](const std::string&, std::int64_t, std::int64_t next, std::int64_t, const std::string& reason) {
            order.push_back("mirror " + std::to_string(next) + " " + reason);
        });
    // Loading inside the handler proves that the new text is already readable when the event
    // arrives.
    GoldWallet::Changed().Add([&] { order.push_back("changed " + GoldWallet::Load().ToString()); });

    // 2.5e30 does not fit in 64 bits, so the mirror saturates while the text keeps the full value.
    GoldWallet::Set(BigNumber(2.5, 30), "upgrade:Attack");
    EXPECT_EQ(order,
              (std::vector<std::string>{"field", "mirror 9223372036854775807 upgrade:Attack", "changed 2.5e30"}));
    EXPECT_EQ(GoldWallet::Field().Value(), "2.5e30");

    order.clear();
    GoldWallet::Set(BigNumber(2.5, 30), "again");
    GoldWallet::Add(BigNumber::One, "reward");  // dropped by the large-number sum: equal, so no change
    EXPECT_TRUE(order.empty());
}

TEST_F(GoldWalletTest, AddsAndSpends) {
    GoldWallet::Set(BigNumber::FromLong(1000), "setup");
    int changes = 0;
    GoldWallet::Changed().Add([&] { ++changes; });

    // The 250 counts as one change; the zero and negative adds are ignored, leaving 1000 + 250 =
    // 1250.
    GoldWallet::Add(250, "reward");
    GoldWallet::Add(0, "reward");
    GoldWallet::Add(-40, "reward");
    EXPECT_EQ(GoldWallet::AmountLongClamped(), 1250);
    EXPECT_EQ(Mirror(), 1250);

    // A zero price is refused here, unlike in the integer wallets, where it succeeds.
    EXPECT_FALSE(GoldWallet::TrySpend(BigNumber::Zero, "upgrade:Speed"));
    EXPECT_FALSE(GoldWallet::TrySpend(BigNumber::FromLong(1251), "upgrade:Speed"));
    EXPECT_FALSE(GoldWallet::CanAfford(BigNumber::FromLong(1251)));
    EXPECT_TRUE(GoldWallet::CanAfford(BigNumber::FromLong(1250)));
    EXPECT_TRUE(GoldWallet::TrySpend(BigNumber::FromLong(1250), "upgrade:Speed"));
    EXPECT_TRUE(GoldWallet::Load().IsZero());
    EXPECT_EQ(GoldWallet::Field().Value(), "0");
    EXPECT_EQ(changes, 2);
}

TEST_F(GoldWalletTest, TheSimulatorHasUnlimitedGoldAndChangesNothing) {
    GoldWallet::Set(BigNumber::FromLong(10), "setup");
    SimulatorRuntime::SetActive(true);
    EXPECT_TRUE(GoldWallet::Amount().Equals(BigNumber(9, 2000000000)));
    EXPECT_TRUE(GoldWallet::CanAfford(BigNumber(1, 400)));
    EXPECT_TRUE(GoldWallet::TrySpend(BigNumber(1, 400), "upgrade:Attack"));
    GoldWallet::Add(5, "reward");
    GoldWallet::Set(BigNumber::FromLong(7), "test");
    // The mode is switched off before the last read so that it shows the stored balance, which the
    // spend, the add and the set left at 10.
    SimulatorRuntime::SetActive(false);
    EXPECT_EQ(GoldWallet::AmountLongClamped(), 10);
}

}  // namespace
