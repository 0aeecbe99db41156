/*
 * Checks that a wallet change has reached the preference file by the time the call returns. SetUp
 * points the data folder at a temporary one, the wallet then writes through its default storage,
 * and a separate reader looks the values up by prefixed key.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/currency/PreferenceCurrencyStorage.h"
#include "framework/currency/Wallet.h"
#include "platform/files/DataPaths.h"
#include "platform/prefs/Prefs.h"
#include "support/EngineTest.h"
#include "support/PrefsFileReader.h"
#include "support/TempFolder.h"

namespace {

using halvicorn::PreferenceCurrencyStorage;
using halvicorn::Wallet;

// The wallet on the real preference store, read back through a second connection to its file.
class WalletStoreFileTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Must come before the first wallet call, so that the preferences are written under the
        // temporary folder.
        platform::DataPaths::SetDataFolder(folder.Path() / "data");
    }

    static std::string Key(const char* currency) { return std::string(PreferenceCurrencyStorage::Prefix) + currency; }

    testing_support::TempFolder folder;
};

TEST_F(WalletStoreFileTest, EachChangeIsInTheFileWhenTheCallReturns) {
    Wallet::Add("gold", 250, "stage clear");
    // Opened after the first Add has written the file, then kept open so that it has to see later
    // writes too.
    const testing_support::PrefsFileReader reader(platform::Prefs::FilePath());
    EXPECT_EQ(reader.Value(Key("gold")), "250");

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* currency;
        const char* stored;
    };
    // The steps build on each other and on the 250 above: 250 - 100 = 150, the refused spend keeps
    // 150, then 150 + 5 = 155.
    const std::vector<Step> steps = {
        {"spend", [] { EXPECT_TRUE(Wallet::TrySpend("gold", 100, "upgrade")); }, "gold", "150"},
        {"refused spend", [] { EXPECT_FALSE(Wallet::TrySpend("gold", 999, "upgrade")); }, "gold", "150"},
        {"add", [] { Wallet::Add("gold", 5, "kill"); }, "gold", "155"},
        {"set", [] { Wallet::Set("gold", 7, "cheat"); }, "gold", "7"},
        {"other currency", [] { Wallet::Add("star", 3, "boss"); }, "star", "3"},
    };
    for (const Step& step : steps) {
        step.change();
        // No frame runs between change and read, so a delayed save would fail here.
        EXPECT_EQ(reader.Value(Key(step.currency)), step.stored) << step.what;
    }
}

}  // namespace
