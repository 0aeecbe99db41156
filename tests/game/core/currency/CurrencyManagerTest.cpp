/*
 * Checks CurrencyManager, the single entry that sends each currency type to its own wallet. Calls
 * to add, spend or read go down to the wallet, and the wallets' change events come back up through
 * the manager's Changed event with the type attached. The relay works only between Initialize and
 * Clear, so the fixture initializes first and then records the changes. Wallets differ in number
 * range, in how they treat a spend of zero and in who reports an earn, and the tests pin down
 * these differences.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/currency/CurrencyManager.h"
#include "core/currency/EngineCoins.h"
#include "core/currency/GoldWallet.h"
#include "core/currency/LaboratoryCurrencies.h"
#include "core/currency/Ruby.h"
#include "core/currency/Stars.h"
#include "core/currency/TrainingCurrency.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/text/Format.h"
#include "framework/currency/Wallet.h"
#include "support/EngineTest.h"

namespace {

using namespace quorbit;

constexpr std::int32_t LargestInt = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t LargestLong = std::numeric_limits<std::int64_t>::max();

// Turns each report into one line of text, in the order kind, currency, source or sink, amount,
// balance after. Adding 5 stars to 10 from "quest" reads "earn star quest 5 15".
class RecordingAnalytics final : public ICurrencyAnalytics {
public:
    void CurrencyEarn(std::string_view currency, std::string_view source, std::int64_t amount,
                      std::int64_t balanceAfter) override {
        reports.push_back(engine::Format("earn {0} {1} {2} {3}", currency, source, amount, balanceAfter));
    }
    void CurrencySpend(std::string_view currency, std::string_view sink, std::int64_t amount,
                       std::int64_t balanceAfter) override {
        reports.push_back(engine::Format("spend {0} {1} {2} {3}", currency, sink, amount, balanceAfter));
    }

    std::vector<std::string> reports;
};

class CurrencyManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Because this already initializes the manager, a test that wants a fresh start has to
        // call Clear first.
        ASSERT_TRUE(manager_.Initialize());
        manager_.Changed().Add([this](CurrencyType type) { changes_.push_back(type); });
    }

    // Must stay declared above the manager, which is built from it; members are initialized in the
    // order of declaration.
    std::shared_ptr<RecordingAnalytics> analytics_ = std::make_shared<RecordingAnalytics>();
    CurrencyManager manager_{analytics_};
    std::vector<CurrencyType> changes_;
};

// What each type reads from the save: the field its wallet keeps.
struct Mapping {
    CurrencyType type;
    // Reads the save or the wallet without going through the manager, so a wrong route inside the
    // manager cannot hide itself.
    std::int64_t (*stored)();
};

// The routing and gate tests loop over this table, so a currency without a row here goes unchecked
// by them.
const std::vector<Mapping> Mappings = {
    {CurrencyType::Gold, [] { return GoldWallet::Load().ToLongClamped(); }},
    {CurrencyType::Star, [] { return std::int64_t{ProcessPlayerData().Diamonds.Value()}; }},
    {CurrencyType::Ruby, [] { return std::int64_t{ProcessPlayerData().Ruby.Value()}; }},
    {CurrencyType::TrainingPoint, [] { return TrainingCurrency::Load().ToLongClamped(); }},
    {CurrencyType::EngineCoin, [] { return std::int64_t{ProcessPlayerData().EngineCoins.Value()}; }},
    {CurrencyType::PurpleCore,
     [] { return std::int64_t{LaboratoryCurrencies::Amount(LaboratoryCurrencyType::PurpleCore)}; }},
    {CurrencyType::GreenCore,
     [] { return std::int64_t{LaboratoryCurrencies::Amount(LaboratoryCurrencyType::GreenCore)}; }},
    {CurrencyType::PinkCore,
     [] { return std::int64_t{LaboratoryCurrencies::Amount(LaboratoryCurrencyType::PinkCore)}; }},
    {CurrencyType::YellowCore,
     [] { return std::int64_t{LaboratoryCurrencies::Amount(LaboratoryCurrencyType::YellowCore)}; }},
};

TEST_F(CurrencyManagerTest, EachTypeReachesItsOwnWalletAndNamesItselfInChanged) {
    for (const Mapping& mapping : Mappings) {
        SCOPED_TRACE(static_cast<int>(mapping.type));
        changes_.clear();

        manager_.Add(mapping.type, 7);
        EXPECT_EQ(mapping.stored(), 7);
        EXPECT_EQ(manager_.Amount(mapping.type), 7);
        EXPECT_EQ(manager_.AmountLong(mapping.type), 7);
        EXPECT_TRUE(manager_.AmountBig(mapping.type).Equals(BigNumber::FromLong(7)));
        EXPECT_TRUE(manager_.CanAfford(mapping.type, 7));
        EXPECT_FALSE(manager_.CanAfford(mapping.type, 8));

        // Holding 7, a spend of 8 is refused and changes nothing, and a spend of 3 then leaves 4.
        // The two recorded changes are the add and the successful spend.
        EXPECT_FALSE(manager_.TrySpend(mapping.type, 8));
        EXPECT_TRUE(manager_.TrySpend(mapping.type, 3));
        EXPECT_EQ(mapping.stored(), 4);
        EXPECT_EQ(changes_, (std::vector<CurrencyType>{mapping.type, mapping.type}));

        // All other balances must still be zero, which catches two types that share a wallet.
        for (const Mapping& other : Mappings) {
            if (other.type == mapping.type) continue;
            EXPECT_EQ(other.stored(), 0) << static_cast<int>(other.type);
        }
        // Spends the remaining 4, since the next rounds expect this currency at zero.
        ASSERT_TRUE(manager_.TrySpend(mapping.type, 4));
    }
}

TEST_F(CurrencyManagerTest, AValueThatNamesNoCurrencyReadsZeroAndRefusesEveryChange) {
    // The wallets hold funds, so a value wrongly routed to one of them would read 50 or change the
    // document.
    ProcessPlayerData().ApplyJson(R"({"GoldBig":"50","Diamonds":50,"Ruby":50,"EngineCoins":50})");
    const std::string before = ProcessPlayerData().SerializeDocument(false);
    for (const int value : {-1, 9, 1000}) {
        SCOPED_TRACE(value);
        const auto type = static_cast<CurrencyType>(value);
        manager_.Add(type, 5);
        manager_.Add(type, BigNumber::FromLong(5), "quest");
        // Even a spend of zero fails here, although CanAfford answers yes for zero: there is no
        // wallet to accept it.
        EXPECT_FALSE(manager_.TrySpend(type, 0));
        EXPECT_FALSE(manager_.TrySpend(type, 1));
        EXPECT_EQ(manager_.Amount(type), 0);
        EXPECT_TRUE(manager_.AmountBig(type).IsZero());
        EXPECT_TRUE(manager_.CanAfford(type, 0));
        EXPECT_FALSE(manager_.CanAfford(type, 1));
    }
    EXPECT_EQ(ProcessPlayerData().SerializeDocument(false), before);
    EXPECT_TRUE(changes_.empty());
    EXPECT_TRUE(analytics_->reports.empty());
}

TEST_F(CurrencyManagerTest, LargeBalancesClampToTheIntegerRanges) {
    // 1e30 is beyond both integer types, so Amount and AmountLong each stop at their own maximum.
    // 3e9 is above 2147483647 but fits in 64 bits, so only Amount clamps it.
    ProcessPlayerData().ApplyJson(R"({"GoldBig":"1e30","TrainingPointsBig":"3e9"})");
    EXPECT_EQ(manager_.Amount(CurrencyType::Gold), LargestInt);
    EXPECT_EQ(manager_.AmountLong(CurrencyType::Gold), LargestLong);
    EXPECT_TRUE(manager_.AmountBig(CurrencyType::Gold).Equals(BigNumber(1, 30)));
    EXPECT_EQ(manager_.Amount(CurrencyType::TrainingPoint), LargestInt);
    EXPECT_EQ(manager_.AmountLong(CurrencyType::TrainingPoint), 3'000'000'000);

    struct Clamp {
        std::int64_t value;
        std::int32_t expected;
    };
    // The first and third values lie one step outside the 32-bit range at either end, and -5 shows
    // that negatives within it pass unchanged.
    for (const Clamp& clamp : {Clamp{2147483648, LargestInt}, Clamp{LargestLong, LargestInt},
                               Clamp{-2147483649, std::numeric_limits<std::int32_t>::min()}, Clamp{-5, -5}}) {
        EXPECT_EQ(CurrencyManager::ClampToInt(clamp.value), clamp.expected) << clamp.value;
    }
}

TEST_F(CurrencyManagerTest, LargeAmountsReachIntegerWalletsClampedAndNegativesCountAsZero) {
    // Stars are kept as a 32-bit integer, so 1e30 arrives as the largest one instead of wrapping
    // around.
    manager_.Add(CurrencyType::Star, BigNumber(1, 30));
    EXPECT_EQ(Stars::Amount(), LargestInt);
    // The clamped price is still far above the empty balance, so the spend is refused.
    EXPECT_FALSE(manager_.TrySpend(CurrencyType::Ruby, BigNumber(1, 30)));

    manager_.Add(CurrencyType::Gold, BigNumber(1, 30));
    // Gold keeps the big value unclamped: 1e30 less 4e29 leaves 6e29.
    EXPECT_TRUE(manager_.TrySpend(CurrencyType::Gold, BigNumber(4, 29)));
    EXPECT_TRUE(GoldWallet::Load().Equals(BigNumber(6, 29)));

    changes_.clear();
    manager_.Add(CurrencyType::Ruby, -5);
    manager_.Add(CurrencyType::Gold, -5);
    // A negative add does not take anything away and raises no change, so it cannot be used as a
    // spend.
    EXPECT_TRUE(changes_.empty());
    EXPECT_EQ(Ruby::Amount(), 0);
}

TEST_F(CurrencyManagerTest, ZeroSpendsFollowTheWallets) {
    // Stars and training points accept a spend of zero, while gold and the cores refuse it. The
    // manager passes the wallet's answer on, so callers with a free item must not expect the same
    // result from each type.
    EXPECT_TRUE(manager_.TrySpend(CurrencyType::Star, 0));
    EXPECT_TRUE(manager_.TrySpend(CurrencyType::TrainingPoint, 0));
    EXPECT_FALSE(manager_.TrySpend(CurrencyType::Gold, 0));
    EXPECT_FALSE(manager_.TrySpend(CurrencyType::GreenCore, 0));
}

TEST_F(CurrencyManagerTest, GoldAndCoresCarryTheManagersReasons) {
    std::vector<std::string> reasons;
    halvicorn::Wallet::OnChanged().Add([&](const std::string& key, std::int64_t, std::int64_t, std::int64_t,
                                           const std::string& reason) { reasons.push_back(key + " " + reason); });
    // The cores report through an analytics object of their own, set here to the same recorder so
    // that both paths land in one list.
    LaboratoryCurrencies::SetAnalytics(analytics_);

    manager_.Add(CurrencyType::Gold, 10);
    manager_.TrySpend(CurrencyType::Gold, 4);
    // The source "quest" does not reach the report; the core logs its fixed "laboratory" instead.
    manager_.Add(CurrencyType::PinkCore, 3, "quest");
    manager_.TrySpend(CurrencyType::PinkCore, 2);

    // The two entries are the gold add and the gold spend. The core moves do not pass through the
    // shared wallet event.
    EXPECT_EQ(reasons, (std::vector<std::string>{"gold currency_manager", "gold currency_manager"}));
    // The core reports its own earn with its own source; the manager adds none for it.
    EXPECT_EQ(analytics_->reports,
              (std::vector<std::string>{"earn pink_core laboratory 3 3", "spend pink_core laboratory_research 2 1"}));
}

TEST_F(CurrencyManagerTest, OnlyStarsTrainingPointsAndEngineCoinsReportAnEarn) {
    // Sets the starting balance directly, which leaves no report, so the first star line shows 15
    // after adding 5.
    Stars::Value().SetValue(10);
    manager_.Add(CurrencyType::Ruby, 5, "quest");
    manager_.Add(CurrencyType::Gold, 5, "quest");
    manager_.Add(CurrencyType::Star, 5, "quest");
    manager_.Add(CurrencyType::TrainingPoint, BigNumber(1, 30), "training_result");
    manager_.Add(CurrencyType::EngineCoin, 2, "shop");

    EXPECT_EQ(Ruby::Amount(), 5);
    // Ruby and gold were added with a source as well, yet neither appears. The training add of
    // 1e30 is reported with both amount and balance clamped to the largest 64-bit value.
    EXPECT_EQ(analytics_->reports,
              (std::vector<std::string>{
                  "earn star quest 5 15",
                  "earn training training_result " + std::to_string(LargestLong) + " " + std::to_string(LargestLong),
                  "earn nut shop 2 2"}));
}

TEST_F(CurrencyManagerTest, TheClosedGateRefusesEveryChange) {
    ProcessPlayerData().ApplyJson(R"({"GoldBig":"50","TrainingPointsBig":"50","Diamonds":50,"Ruby":50,)"
                                  R"("EngineCoins":50,"LaboratoryCurrencies":{"YellowCore":50}})");
    const std::string before = ProcessPlayerData().SerializeDocument(false);
    AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_transition");
    for (const Mapping& mapping : Mappings) {
        SCOPED_TRACE(static_cast<int>(mapping.type));
        manager_.Add(mapping.type, 5);
        manager_.Add(mapping.type, BigNumber::FromLong(5));
        // A spend of zero is refused for each type, including stars and training points, which
        // accept it while the gate is open.
        EXPECT_FALSE(manager_.TrySpend(mapping.type, 0));
        EXPECT_FALSE(manager_.TrySpend(mapping.type, BigNumber::One));
    }
    EXPECT_EQ(ProcessPlayerData().SerializeDocument(false), before);
    EXPECT_TRUE(changes_.empty());
    // The gate blocks changes, not reads.
    EXPECT_EQ(manager_.Amount(CurrencyType::YellowCore), 50);
}

TEST_F(CurrencyManagerTest, ClearStopsRelayingUntilTheNextInitialize) {
    // A repeated Initialize returns false and must not subscribe again; otherwise each change
    // below would be recorded twice.
    EXPECT_FALSE(manager_.Initialize());
    Stars::Add(1);
    LaboratoryCurrencies::Add(LaboratoryCurrencyType::GreenCore, 1, "laboratory");
    EXPECT_EQ(changes_, (std::vector<CurrencyType>{CurrencyType::Star, CurrencyType::GreenCore}));

    manager_.Clear();
    // Clear also drops those who listen to the manager, so the fixture's recorder is gone and a
    // new listener is needed.
    EXPECT_TRUE(manager_.Changed().Empty());
    int relayed = 0;
    manager_.Changed().Add([&](CurrencyType) { ++relayed; });
    // The wallets still accept these adds; the manager just no longer passes the changes on.
    Stars::Add(1);
    GoldWallet::Add(1, "reward");
    EXPECT_EQ(relayed, 0);

    EXPECT_TRUE(manager_.Initialize());
    EngineCoins::Add(1);
    TrainingCurrency::Add(1);
    // One relay for the engine coin and one for the training point; the earlier star and gold
    // changes are not replayed.
    EXPECT_EQ(relayed, 2);
}

TEST_F(CurrencyManagerTest, InitializeDefinesTheGoldKeyWithoutOverwritingAStoredBalance) {
    // Written straight to the wallet, so that the next Initialize meets a key that already holds a
    // balance and must keep its 42.
    halvicorn::Wallet::Set(GoldWallet::WalletKey, 42, "test");
    manager_.Clear();
    ASSERT_TRUE(manager_.Initialize());
    EXPECT_EQ(halvicorn::Wallet::Get(GoldWallet::WalletKey), 42);
}

TEST(CurrencyTypeTest, CoresMapInOrderAndAnUnknownCoreIsOutOfRange) {
    EXPECT_EQ(CurrencyManager::ToCurrencyType(LaboratoryCurrencyType::PurpleCore), CurrencyType::PurpleCore);
    EXPECT_EQ(CurrencyManager::ToCurrencyType(LaboratoryCurrencyType::YellowCore), CurrencyType::YellowCore);
    // A value that is no core throws instead of turning into some neighbouring currency, which
    // would send the change to the wrong wallet.
    EXPECT_THROW(CurrencyManager::ToCurrencyType(static_cast<LaboratoryCurrencyType>(4)), std::out_of_range);
    EXPECT_THROW(CurrencyManager::ToCurrencyType(static_cast<LaboratoryCurrencyType>(-1)), std::out_of_range);
}

}  // namespace
