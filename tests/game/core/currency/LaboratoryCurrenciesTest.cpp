/*
 * Checks the laboratory core currencies, whose amounts are kept in a map under their names. A
 * successful change raises the event, then requests a save, then reports to analytics, and the
 * fixture writes all three into one log so that their order can be compared. Refused calls must
 * leave that log empty. The name conversions and the reading of damaged amounts are checked as
 * well.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/currency/LaboratoryCurrencies.h"
#include "core/save/PlayerSaveDirtySignal.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/text/Format.h"
#include "support/EngineTest.h"

namespace {

using namespace quorbit;

constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();

// Records the wallet's event, the save request and the analytics report in the order they happen.
class RecordingAnalytics final : public ICurrencyAnalytics {
public:
    // The log is borrowed by reference and belongs to the fixture, so the recorder must not be
    // called once the fixture is gone.
    explicit RecordingAnalytics(std::vector<std::string>& log) : log_(log) {}
    void CurrencyEarn(std::string_view currency, std::string_view source, std::int64_t amount,
                      std::int64_t balanceAfter) override {
        log_.push_back(engine::Format("earn {0} {1} {2} {3}", currency, source, amount, balanceAfter));
    }
    void CurrencySpend(std::string_view currency, std::string_view sink, std::int64_t amount,
                       std::int64_t balanceAfter) override {
        log_.push_back(engine::Format("spend {0} {1} {2} {3}", currency, sink, amount, balanceAfter));
    }

private:
    std::vector<std::string>& log_;
};

class LaboratoryCurrenciesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        LaboratoryCurrencies::SetAnalytics(std::make_shared<RecordingAnalytics>(log_));
        LaboratoryCurrencies::Changed().Add([this](LaboratoryCurrencyType type, std::int32_t amount) {
            // The event line uses the stored key, such as GreenCore, while the analytics lines
            // carry the separate analytics key, green_core.
            log_.push_back(engine::Format("changed {0} {1}", LaboratoryCurrencies::Key(type), amount));
        });
        PlayerSaveDirtySignal::Requested().Add([this] { log_.push_back("save"); });
    }

    std::vector<std::string> log_;
};

TEST_F(LaboratoryCurrenciesTest, AnAddRaisesChangedThenAsksForASaveThenReportsWhatWasAdded) {
    // Writing to the state directly skips the event, the save request and the report, so the log
    // starts with the first Add.
    LaboratoryCurrencies::State().Set("GreenCore", Largest - 47);
    // Only 47 of the 100 fit below the limit, and the report gives the 47 that were gained, not
    // the amount asked for.
    EXPECT_TRUE(LaboratoryCurrencies::Add(LaboratoryCurrencyType::GreenCore, 100, "laboratory"));
    EXPECT_EQ(LaboratoryCurrencies::Amount(LaboratoryCurrencyType::GreenCore), Largest);
    // A full balance makes Add return false, yet the event, the save request and a report of 0
    // still follow. The return value therefore does not tell whether listeners ran.
    EXPECT_FALSE(LaboratoryCurrencies::Add(LaboratoryCurrencyType::GreenCore, 1, "laboratory"));  // did not grow
    EXPECT_EQ(log_, (std::vector<std::string>{
                        "changed GreenCore 2147483647", "save", "earn green_core laboratory 47 2147483647",
                        "changed GreenCore 2147483647", "save", "earn green_core laboratory 0 2147483647"}));
}

TEST_F(LaboratoryCurrenciesTest, SpendsNeedAPositiveAmountTheBalanceCovers) {
    EXPECT_TRUE(LaboratoryCurrencies::Add(LaboratoryCurrencyType::PinkCore, 30, "reward"));
    // Clearing removes the entries of the setup add, so the empty check below covers just the
    // refused calls.
    log_.clear();
    EXPECT_FALSE(LaboratoryCurrencies::Add(LaboratoryCurrencyType::PinkCore, 0, "reward"));
    EXPECT_FALSE(LaboratoryCurrencies::TrySpend(LaboratoryCurrencyType::PinkCore, 0, "laboratory_research"));
    // The balance is 30, so 31 is one too many; YellowCore has nothing stored and cannot cover
    // even 1.
    EXPECT_FALSE(LaboratoryCurrencies::TrySpend(LaboratoryCurrencyType::PinkCore, 31, "laboratory_research"));
    EXPECT_FALSE(LaboratoryCurrencies::TrySpend(LaboratoryCurrencyType::YellowCore, 1, "laboratory_research"));
    EXPECT_TRUE(log_.empty());

    EXPECT_TRUE(LaboratoryCurrencies::TrySpend(LaboratoryCurrencyType::PinkCore, 12, "laboratory_research"));
    EXPECT_EQ(LaboratoryCurrencies::State()["PinkCore"], 18);
    EXPECT_EQ(log_,
              (std::vector<std::string>{"changed PinkCore 18", "save", "spend pink_core laboratory_research 12 18"}));
}

TEST_F(LaboratoryCurrenciesTest, ANegativeStoredAmountReadsAsZero) {
    LaboratoryCurrencies::State().Set("PurpleCore", -9);
    EXPECT_EQ(LaboratoryCurrencies::Amount(LaboratoryCurrencyType::PurpleCore), 0);
    // The add starts from the amount as read, 0, and not from the stored -9, so the result is 4
    // rather than -5.
    EXPECT_TRUE(LaboratoryCurrencies::Add(LaboratoryCurrencyType::PurpleCore, 4, "reward"));
    EXPECT_EQ(LaboratoryCurrencies::State()["PurpleCore"], 4);
}

TEST_F(LaboratoryCurrenciesTest, CoreNames) {
    // A value outside the named cores still converts: its key is the number as text, and its
    // analytics key is a general fallback.
    const auto unknown = static_cast<LaboratoryCurrencyType>(9);
    EXPECT_EQ(LaboratoryCurrencies::Key(LaboratoryCurrencyType::YellowCore), "YellowCore");
    EXPECT_EQ(LaboratoryCurrencies::Key(unknown), "9");
    EXPECT_EQ(LaboratoryCurrencies::AnalyticsKey(LaboratoryCurrencyType::PurpleCore), "purple_core");
    EXPECT_EQ(LaboratoryCurrencies::AnalyticsKey(unknown), "laboratory_core");

    struct Case {
        const char* text;
        bool parses;
        LaboratoryCurrencyType type;
    };
    for (const Case& c : {Case{" greencore ", true, LaboratoryCurrencyType::GreenCore},
                          Case{"PINKCORE", true, LaboratoryCurrencyType::PinkCore}, Case{"1", false, unknown},
                          Case{"", false, unknown}, Case{"Pink Core", false, unknown}}) {
        SCOPED_TRACE(c.text);
        // Starting from the unknown value shows that a failed parse leaves the caller's variable
        // as it was. Outer spaces and letter case are forgiven, but numbers and inner spaces are
        // not.
        LaboratoryCurrencyType type = unknown;
        EXPECT_EQ(LaboratoryCurrencies::TryParse(c.text, type), c.parses);
        EXPECT_EQ(type, c.type);
    }
}

}  // namespace
