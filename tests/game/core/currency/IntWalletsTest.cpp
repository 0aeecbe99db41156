/*
 * Runs one set of checks over three 32-bit currencies through a table of function pointers. Adds
 * saturate at the integer limit, spends must be covered by the balance, and the changed event
 * follows the stored value. Simulator mode is the point where the currencies differ, so the table
 * carries a flag for it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "core/currency/EngineCoins.h"
#include "core/currency/Ruby.h"
#include "core/currency/Stars.h"
#include "core/simulator/SimulatorRuntime.h"
#include "support/EngineTest.h"

namespace {

using namespace quorbit;
using IntWalletsTest = testing_support::EngineTest;

constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();

// Functions are held rather than references, so the saved field and the event are looked up again
// after the statics are reset for the next wallet.
struct IntWallet {
    const char* name;
    PlayerData::Int& (*value)();
    std::int32_t (*amount)();
    void (*add)(std::int32_t);
    bool (*trySpend)(std::int32_t);
    engine::Event<std::int32_t>& (*changed)();
    bool unlimitedInSimulator;
};

const std::vector<IntWallet> Wallets = {
    {"stars", &Stars::Value, &Stars::Amount, &Stars::Add, &Stars::TrySpend, &Stars::Changed, true},
    {"rubies", &Ruby::Value, &Ruby::Amount, &Ruby::Add, &Ruby::TrySpend, &Ruby::Changed, false},
    {"engine coins", &EngineCoins::Value, &EngineCoins::Amount, &EngineCoins::Add, &EngineCoins::TrySpend,
     &EngineCoins::Changed, true},
};

TEST_F(IntWalletsTest, AddsSaturateAndSpendsNeedTheBalance) {
    for (const IntWallet& wallet : Wallets) {
        SCOPED_TRACE(wallet.name);
        engine::Engine::ResetStatics();
        std::vector<std::int32_t> changes;
        wallet.changed().Add([&](std::int32_t amount) {
            EXPECT_EQ(wallet.value().Value(), amount);  // stored before the event
            changes.push_back(amount);
        });

        wallet.add(0);
        wallet.add(-5);
        // 2147483600 + 100 would pass 2147483647, so the second add stops at the limit instead of
        // wrapping round.
        wallet.add(Largest - 47);
        wallet.add(100);
        EXPECT_EQ(wallet.amount(), Largest);

        // A zero or negative price counts as paid: it returns true, leaves the balance alone and
        // raises no event.
        EXPECT_TRUE(wallet.trySpend(0));
        EXPECT_TRUE(wallet.trySpend(-3));
        EXPECT_TRUE(wallet.trySpend(Largest - 1));
        EXPECT_EQ(wallet.amount(), 1);
        EXPECT_FALSE(wallet.trySpend(2));
        EXPECT_TRUE(wallet.trySpend(1));
        EXPECT_EQ(changes, (std::vector<std::int32_t>{Largest - 47, Largest, 1, 0}));
    }
}

TEST_F(IntWalletsTest, TheSimulatorMakesStarsAndEngineCoinsUnlimitedButNotRubies) {
    for (const IntWallet& wallet : Wallets) {
        SCOPED_TRACE(wallet.name);
        engine::Engine::ResetStatics();
        wallet.value().SetValue(10);
        int changes = 0;
        wallet.changed().Add([&](std::int32_t) { ++changes; });
        SimulatorRuntime::SetActive(true);

        // With 10 stored, an unlimited wallet reads as the largest integer, accepts a spend of
        // 1000 and drops the add. Rubies refuse the spend and grow to 15 with one event.
        EXPECT_EQ(wallet.amount(), wallet.unlimitedInSimulator ? Largest : 10);
        EXPECT_EQ(wallet.trySpend(1000), wallet.unlimitedInSimulator);
        wallet.add(5);
        EXPECT_EQ(wallet.value().Value(), wallet.unlimitedInSimulator ? 10 : 15);
        EXPECT_EQ(changes, wallet.unlimitedInSimulator ? 0 : 1);
    }
}

}  // namespace
