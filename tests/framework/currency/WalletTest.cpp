/*
 * Pins down the wallet's rules for balances, seeding, change events and storage. Most tests run on
 * the preference storage over an in-memory fake, so they can read the stored text, plant bad text
 * and count saves. The fixture records the wallet's change events in order, and tests that need a
 * clean list clear it after seeding. Two tests swap the storage itself, for one that cannot report
 * presence and for a null one.
 */
#include "framework/currency/Wallet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "framework/currency/PreferenceCurrencyStorage.h"
#include "support/EngineTest.h"
#include "support/FakeCurrencyPreferences.h"

namespace {

using halvicorn::ICurrencyStorage;
using halvicorn::PreferenceCurrencyStorage;
using halvicorn::Wallet;
using testing_support::FakeCurrencyPreferences;

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

struct Change {
    std::string key;
    std::int64_t old, value, delta;
    std::string reason;
    // Memberwise equality lets a test compare a whole list of changes, order included, in one
    // expectation.
    friend bool operator==(const Change&, const Change&) = default;
};

// A storage that cannot tell a stored 0 from no balance.
class MapStorage final : public ICurrencyStorage {
public:
    std::map<std::string, std::int64_t, std::less<>> balances;
    std::int64_t Get(std::string_view key) override {
        const auto found = balances.find(key);
        // A missing key reads as 0, the same answer as a stored 0, so presence cannot be told from
        // Get.
        return found != balances.end() ? found->second : 0;
    }
    void Set(std::string_view key, std::int64_t value) override { balances.insert_or_assign(std::string(key), value); }
};

class WalletTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The storage works on the fixture's own fake, so a test sees writes in preferences_ and
        // can replace the storage without losing the stored values.
        Wallet::SetStorage(std::make_shared<PreferenceCurrencyStorage>(preferences_));
        Wallet::OnChanged().Add([this](const std::string& key, std::int64_t old, std::int64_t value, std::int64_t delta,
                                       const std::string& reason) {
            changes_.push_back({key, old, value, delta, reason});
        });
    }

    FakeCurrencyPreferences preferences_;
    std::vector<Change> changes_;
};

TEST_F(WalletTest, BalancesAreDecimalTextSavedAtEveryChange) {
    Wallet::Add("gold", 250, "reward");
    EXPECT_EQ(preferences_.values.at("Halvicorn.Currency.gold"), "250");
    EXPECT_EQ(preferences_.saves, 1);
    ASSERT_TRUE(Wallet::TrySpend("gold", 100, "upgrade:3"));
    EXPECT_EQ(preferences_.values.at("Halvicorn.Currency.gold"), "150");
    EXPECT_EQ(preferences_.saves, 2);
    // A spend is reported with a negative delta, and value is the balance after the change: 250 -
    // 100 = 150.
    EXPECT_EQ(changes_, (std::vector<Change>{{"gold", 0, 250, 250, "reward"}, {"gold", 250, 150, -100, "upgrade:3"}}));
}

TEST_F(WalletTest, StoredTextThatIsNoNumberReadsAsZero) {
    struct Case {
        const char* text;
        std::int64_t balance;
    };
    // Surrounding spaces and a single leading sign are accepted. The rest must be a whole number
    // that fits 64 bits: "12abc" gives 0 and not 12, and twenty nines are too large and give 0
    // instead of the maximum.
    for (const Case c : {Case{"-5", -5}, Case{" 42 ", 42}, Case{"+7", 7}, Case{"12abc", 0}, Case{"", 0}, Case{"1.5", 0},
                         Case{"99999999999999999999", 0}, Case{"+-3", 0}}) {
        preferences_.values["Halvicorn.Currency.gem"] = c.text;
        EXPECT_EQ(Wallet::Get("gem"), c.balance) << '"' << c.text << '"';
    }
}

TEST_F(WalletTest, RefusedOrEmptyOperationsChangeNothing) {
    Wallet::Set("gold", 50, "seed");
    changes_.clear();
    // Baseline after seeding; the calls below must add neither a save nor an event.
    const int saves = preferences_.saves;

    Wallet::Add("gold", 0, "r");
    Wallet::Add("gold", -10, "r");
    Wallet::Add("", 10, "r");
    EXPECT_FALSE(Wallet::TrySpend("gold", 51, "r"));
    EXPECT_FALSE(Wallet::TrySpend("gold", 0, "r"));
    EXPECT_FALSE(Wallet::TrySpend("gold", -5, "r"));
    EXPECT_FALSE(Wallet::TrySpend("", 1, "r"));
    // Setting the balance it already has counts as no change, so it is neither saved nor reported.
    Wallet::Set("gold", 50, "r");
    Wallet::Set("", 5, "r");

    EXPECT_EQ(Wallet::Get("gold"), 50);
    EXPECT_EQ(Wallet::Get(""), 0);
    EXPECT_TRUE(changes_.empty());
    EXPECT_EQ(preferences_.saves, saves);
    // The whole balance may be spent: 50 of 50 succeeds where 51 was refused.
    EXPECT_TRUE(Wallet::TrySpend("gold", 50, "all"));
    EXPECT_EQ(Wallet::Get("gold"), 0);
}

TEST_F(WalletTest, SetRaisesTheDifferenceAndCountsNegativeAsZero) {
    Wallet::Set("gold", 80, "sync");
    Wallet::Set("gold", 30, "sync");
    // The -4 is taken as 0, so the event reports 30 to 0 with delta -30. The next Set to 0 then
    // changes nothing, which leaves three events for four calls.
    Wallet::Set("gold", -4, "sync");
    Wallet::Set("gold", 0, "sync");
    EXPECT_EQ(changes_, (std::vector<Change>{
                            {"gold", 0, 80, 80, "sync"}, {"gold", 80, 30, -50, "sync"}, {"gold", 30, 0, -30, "sync"}}));
    // An amount of 0 is covered even by an empty balance.
    EXPECT_TRUE(Wallet::Has("gold", 0));
    EXPECT_FALSE(Wallet::Has("gold", 1));
}

TEST_F(WalletTest, AddStopsAtTheLargestBalance) {
    Wallet::Set("gold", kMax - 5, "seed");
    changes_.clear();
    // The balance has room for 5 more, so the event carries the 5 really added and not the 100
    // asked for. At the limit the next Add raises no event.
    Wallet::Add("gold", 100, "reward");
    EXPECT_EQ(Wallet::Get("gold"), kMax);
    Wallet::Add("gold", 1, "reward");
    EXPECT_EQ(changes_, (std::vector<Change>{{"gold", kMax - 5, kMax, 5, "reward"}}));
}

TEST_F(WalletTest, DefineSeedsOnlyANewKeyWithoutAStoredBalance) {
    Wallet::Define("gem", 100);
    EXPECT_EQ(Wallet::Get("gem"), 100);
    // Seeding is silent: subscribers hear nothing of the 100.
    EXPECT_TRUE(changes_.empty());

    // Spent down to 0 and defined again in a later run: the stored 0 stays.
    ASSERT_TRUE(Wallet::TrySpend("gem", 100, "spend"));
    // Stands in for a new run: the wallet forgets which keys were defined, while the fake keeps
    // the stored text. The reset also drops the storage, so it has to be set again.
    Wallet::ResetStatics();
    Wallet::SetStorage(std::make_shared<PreferenceCurrencyStorage>(preferences_));
    Wallet::Define("gem", 100);
    EXPECT_EQ(Wallet::Get("gem"), 0);

    // Defined twice in one run: only the first may seed.
    Wallet::Define("star", 0);
    // Seeding with 0 stored nothing, as the check below shows, so it is the remembered definition
    // and not a stored balance that blocks the 30.
    Wallet::Define("star", 30);
    EXPECT_EQ(Wallet::Get("star"), 0);
    EXPECT_FALSE(Wallet::HasStoredBalance("star"));

    Wallet::Define("", 10);
    // An empty key would otherwise write an entry under the bare prefix.
    EXPECT_FALSE(preferences_.values.contains("Halvicorn.Currency."));
}

TEST_F(WalletTest, StorageWithoutPresenceTellsStoredBalanceByNonZero) {
    auto storage = std::make_shared<MapStorage>();
    storage->balances["gold"] = 0;
    storage->balances["legacy"] = 12;
    Wallet::SetStorage(storage);
    EXPECT_FALSE(Wallet::HasStoredBalance("gold"));
    EXPECT_TRUE(Wallet::HasStoredBalance("legacy"));
    // The explicit 0 counts as no balance with this storage, so the seed replaces it. A currency
    // spent down to 0 would be seeded again here, unlike with the preference storage.
    Wallet::Define("gold", 5);
    EXPECT_EQ(storage->balances["gold"], 5);
}

TEST_F(WalletTest, ThrowingSubscriberIsLoggedAndStopsTheRestOfThatChange) {
    // Removes the fixture's recorder, so the throwing handler is first in line.
    Wallet::OnChanged().Clear();
    int later = 0;
    Wallet::OnChanged().Add([](const std::string&, std::int64_t, std::int64_t, std::int64_t, const std::string&) {
        throw std::runtime_error("hud gone");
    });
    Wallet::OnChanged().Add(
        [&later](const std::string&, std::int64_t, std::int64_t, std::int64_t, const std::string&) { ++later; });
    engine::LogCapture log;

    Wallet::Add("gold", 10, "reward");

    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"[Halvicorn.Currency] OnChanged handler threw: hud gone"});
    EXPECT_EQ(later, 0);
    // The exception does not reach the caller of Add, and the new balance stands although
    // notification broke off.
    EXPECT_EQ(Wallet::Get("gold"), 10);
}

TEST_F(WalletTest, MissingStorageAndResetInstallThePreferenceStorage) {
    Wallet::SetStorage(nullptr);
    EXPECT_NE(dynamic_cast<PreferenceCurrencyStorage*>(&Wallet::Storage()), nullptr);
    Wallet::Add("gold", 3, "reward");
    // The replacement is a new preference storage with its own backing, not the one the fixture
    // built over the fake.
    EXPECT_TRUE(preferences_.values.empty());

    Wallet::ResetStatics();
    EXPECT_TRUE(Wallet::OnChanged().Empty());
    EXPECT_NE(dynamic_cast<PreferenceCurrencyStorage*>(&Wallet::Storage()), nullptr);
}

}  // namespace
