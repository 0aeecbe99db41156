/*
 * Checks that a held AccountRuntimeGate stops changes in all the wallets without an event or an
 * altered save. Each wallet starts with funds, so a refusal cannot come from an empty balance, and
 * the serialized document is compared before and after.
 */
#include <gtest/gtest.h>

#include "core/currency/EngineCoins.h"
#include "core/currency/GoldWallet.h"
#include "core/currency/LaboratoryCurrencies.h"
#include "core/currency/Ruby.h"
#include "core/currency/Stars.h"
#include "core/currency/TrainingCurrency.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "support/EngineTest.h"

namespace {

using namespace quorbit;
using ClosedGateTest = testing_support::EngineTest;

TEST_F(ClosedGateTest, EveryWalletRefusesEveryChangeSilently) {
    PlayerData& data = ProcessPlayerData();
    data.ApplyJson(R"({"GoldBig":"100","TrainingPointsBig":"100","Diamonds":100,"Ruby":100,"EngineCoins":100,)"
                   R"("LaboratoryCurrencies":{"PurpleCore":100}})");
    const std::string before = data.SerializeDocument(false);
    int events = 0;
    GoldWallet::Changed().Add([&] { ++events; });
    TrainingCurrency::Changed().Add([&] { ++events; });
    // These three events share one signature, so a single loop can subscribe to them through
    // function pointers.
    for (auto* changed : {&Stars::Changed, &Ruby::Changed, &EngineCoins::Changed}) {
        changed().Add([&](std::int32_t) { ++events; });
    }
    LaboratoryCurrencies::Changed().Add([&](LaboratoryCurrencyType, std::int32_t) { ++events; });

    // The gate stays closed for as long as this releaser holds it.
    AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_transition");
    GoldWallet::Add(5, "reward");
    GoldWallet::Set(BigNumber::FromLong(7), "currency_manager");
    EXPECT_FALSE(GoldWallet::TrySpend(BigNumber::One, "upgrade:Attack"));
    TrainingCurrency::Add(5);
    // A spend of zero would pass in an open training wallet, so the gate has to be checked before
    // the amount. The same goes for Stars below.
    EXPECT_FALSE(TrainingCurrency::TrySpend(0));
    Stars::Add(5);
    Ruby::Add(5);
    EngineCoins::Add(5);
    EXPECT_FALSE(Stars::TrySpend(0));
    EXPECT_FALSE(Ruby::TrySpend(1));
    EXPECT_FALSE(EngineCoins::TrySpend(1));
    EXPECT_FALSE(LaboratoryCurrencies::Add(LaboratoryCurrencyType::PurpleCore, 5, "laboratory"));
    EXPECT_FALSE(LaboratoryCurrencies::TrySpend(LaboratoryCurrencyType::PurpleCore, 1, "laboratory_research"));

    EXPECT_EQ(data.SerializeDocument(false), before);
    EXPECT_EQ(events, 0);

    // With the gate open again, 100 + 5 = 105 shows that the gate was what stopped the calls
    // above, and that none of them was queued for later.
    hold.Dispose();
    Stars::Add(5);
    EXPECT_EQ(Stars::Amount(), 105);
}

}  // namespace
