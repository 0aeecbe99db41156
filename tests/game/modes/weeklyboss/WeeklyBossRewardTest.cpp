/*
 * Checks how a weekly boss result turns into laboratory currency. ResolveReward reads a reward
 * table, picks the day's core and the amount for a floor and outcome, and returns a list; Grant
 * carries such a list into the wallet, where balances and an earnings log show what arrived.
 * Sunday splits draw on the shared random generator, so the tests seed it or use totals that can
 * split in one way only. The day-to-core mapping and the reward bundle are checked without tables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/currency/LaboratoryCurrencies.h"
#include "core/save/AccountRuntimeGate.h"
#include "engine/core/Random.h"
#include "game/modes/weeklyboss/WeeklyBossCatalogTest.h"
#include "modes/weeklyboss/WeeklyBossDataCatalog.h"
#include "modes/weeklyboss/WeeklyBossRewardBundle.h"

namespace quorbit {
namespace {

using Catalog = WeeklyBossDataCatalog;
using Rewards = std::vector<WeeklyBossCurrencyReward>;
using enum LaboratoryCurrencyType;
using enum WeeklyBossTowerDay;

// The earnings the wallet reports, as "core source amount".
class EarningsLog final : public ICurrencyAnalytics {
public:
    // The log is kept by reference, so a test reads its own vector, which must outlive the
    // wallet's reports.
    explicit EarningsLog(std::vector<std::string>& log) : log_(log) {}
    void CurrencyEarn(std::string_view currency, std::string_view source, std::int64_t amount, std::int64_t) override {
        log_.push_back(std::string(currency) + " " + std::string(source) + " " + std::to_string(amount));
    }
    void CurrencySpend(std::string_view, std::string_view, std::int64_t, std::int64_t) override {}

private:
    std::vector<std::string>& log_;
};

class WeeklyBossRewardTest : public testing_support::WeeklyBossCatalogTest {
protected:
    // Floor 1 pays 10 (20 more on a first clear); the other floors clear for their amount.
    void SetClearRewards(const std::vector<int>& amounts, const std::string& sunday = SundayCores) {
        std::string rewards = std::string(RewardHeader) + "\n" + RewardLine(1, "10", "20", sunday) + "\n";
        // amounts[0] belongs to floor 2, so {3, 4} makes floor 2 clear for 3 and floor 3 for 4.
        for (std::size_t i = 0; i < amounts.size(); ++i)
            rewards += RewardLine(static_cast<int>(i) + 2, std::to_string(amounts[i]), "0", sunday) + "\n";
        SetTables(DefaultMonsters(), rewards);
    }
};

// A clear ignores the damage ratio: Monday's first clear pays 10 + 20 = 30 at ratio 0. Otherwise
// the ratio is held to 0..1, multiplied by 10 and rounded down, so 0.375 gives 3.75 and pays 3,
// and 1.5 pays 10. The first-clear flag adds nothing to a failure, and a weekday that earns
// nothing still returns one entry with amount 0.
TEST_F(WeeklyBossRewardTest, AClearPaysItsRewardsAndAnythingElseADamageShareInTheDaysCore) {
    struct Case {
        WeeklyBossTowerDay day;
        bool cleared, firstClear;
        float damageRatio;
        Rewards rewards;
    };
    for (const Case& c : {
             Case{Monday, true, true, 0, {{PurpleCore, 30}}},
             Case{Tuesday, true, false, 0, {{GreenCore, 10}}},
             Case{Wednesday, false, true, 0.375f, {{PinkCore, 3}}},
             Case{Thursday, false, false, 0.99f, {{PurpleCore, 9}}},
             Case{Friday, false, false, 1.5f, {{GreenCore, 10}}},
             Case{Saturday, false, false, -0.2f, {{PinkCore, 0}}},
         }) {
        SCOPED_TRACE(static_cast<int>(c.day));
        EXPECT_EQ(Catalog::ResolveReward(c.day, 1, c.cleared, c.firstClear, c.damageRatio), c.rewards);
    }
    EXPECT_EQ(ErrorOf([] { Catalog::ResolveReward(Monday, 4, true, false, 1); }),
              "[WeeklyBoss] Missing Subjugation_Reward floor 4.");
}

// A weekday takes the first name in its cell, so "GreenCore,PinkCore" pays green only. Sunday
// deals its names out over three shares and starts again when they run out: pink and green give
// pink, green, pink. Spaces, letter case and empty entries make no difference to Tuesday's pink.
TEST_F(WeeklyBossRewardTest, TheDaysCellNamesItsCores) {
    struct Case {
        std::string tuesday;
        std::string sunday;
        Rewards tuesdayReward;
        Rewards sundayRewards;  // of a clear paying 3
    };
    for (const Case& c : {
             Case{"\"GreenCore,PinkCore\"",
                  "PinkCore",
                  {{GreenCore, 10}},
                  {{PinkCore, 1}, {PinkCore, 1}, {PinkCore, 1}}},
             Case{"\" pinkcore , \"",
                  "\",PinkCore,,GreenCore\"",
                  {{PinkCore, 10}},
                  {{PinkCore, 1}, {GreenCore, 1}, {PinkCore, 1}}},
         }) {
        SCOPED_TRACE(c.tuesday);
        // The quotes keep a list with commas inside one CSV cell. Floor 2 pays 3, so its Sunday
        // split can only be 1, 1, 1 and the result shows the order of the cores without a seed.
        SetTables(DefaultMonsters(), std::string(RewardHeader) + "\n1,10,20,PurpleCore," + c.tuesday +
                                         ",PinkCore,PurpleCore,GreenCore,PinkCore," + c.sunday + "\n2,3,0,,,,,,," +
                                         c.sunday);
        EXPECT_EQ(Catalog::ResolveReward(Tuesday, 1, true, false, 1), c.tuesdayReward);
        EXPECT_EQ(Catalog::ResolveReward(Sunday, 2, true, false, 1), c.sundayRewards);
    }

    // A cell of commas alone counts as empty, and "1" is refused because cores are read by name,
    // not number. Days 0 and 8 have no column, so they get a separate message that prints the day
    // as a number.
    struct Fault {
        std::string monday;
        WeeklyBossTowerDay day;
        std::string message;
    };
    const std::string m = "[WeeklyBoss] ";
    for (const Fault& f : {
             Fault{"", Monday, m + "Reward currency is empty for Monday."},
             Fault{"\",,\"", Monday, m + "Reward currency is empty for Monday."},
             Fault{"BlueCore", Monday, m + "Unsupported reward currency 'BlueCore' for Monday."},
             Fault{"1", Monday, m + "Unsupported reward currency '1' for Monday."},
             Fault{"PurpleCore", WeeklyBossTowerDay{}, m + "Reward currency is missing for 0."},
             Fault{"PurpleCore", static_cast<WeeklyBossTowerDay>(8), m + "Reward currency is missing for 8."},
         }) {
        SCOPED_TRACE(f.message);
        SetTables(DefaultMonsters(),
                  std::string(RewardHeader) + "\n1,10,20," + f.monday + ",GreenCore,PinkCore,,,,PinkCore");
        EXPECT_EQ(ErrorOf([&] { Catalog::ResolveReward(f.day, 1, true, false, 1); }), f.message);
    }
}

TEST_F(WeeklyBossRewardTest, SundaySplitsTheTotalIntoThreeRandomSharesOfAtLeastOne) {
    const std::vector<int> totals = {3, 4, 5, 10, 1000};
    SetClearRewards(totals);
    for (std::size_t i = 0; i < totals.size(); ++i) {
        SCOPED_TRACE(totals[i]);
        std::set<std::vector<int>> splits;
        for (int seed = 0; seed < 20; ++seed) {
            engine::Random::Shared().SetSeed(seed);
            const Rewards rewards = Catalog::ResolveReward(Sunday, static_cast<int>(i) + 2, true, false, 1);
            ASSERT_EQ(rewards.size(), 3u);
            EXPECT_EQ(rewards[0].Currency, PurpleCore);
            EXPECT_EQ(rewards[1].Currency, GreenCore);
            EXPECT_EQ(rewards[2].Currency, PinkCore);
            for (const WeeklyBossCurrencyReward& reward : rewards) EXPECT_GE(reward.Amount, 1);
            EXPECT_EQ(rewards[0].Amount + rewards[1].Amount + rewards[2].Amount, totals[i]);
            // The set keeps distinct splits only, so its size tells whether the seed changes the
            // shares: 4 can be 2, 1, 1 or 1, 2, 1.
            splits.insert({rewards[0].Amount, rewards[1].Amount, rewards[2].Amount});
        }
        EXPECT_EQ(splits.size() > 1, totals[i] > 3);  // 3 has one split only
    }

    // Floor 6 is the one that pays 1000, where two unrelated splits would hardly ever match.
    engine::Random::Shared().SetSeed(7);
    const Rewards first = Catalog::ResolveReward(Sunday, 6, true, false, 1);
    engine::Random::Shared().SetSeed(7);
    EXPECT_EQ(Catalog::ResolveReward(Sunday, 6, true, false, 1), first);
}

TEST_F(WeeklyBossRewardTest, SmallSundayTotalsFillTheSharesInOrderAndNothingPaysNone) {
    // Floors 2, 3 and 4 clear for 1, 2 and 0. Below 3 there is not one core per share, so the
    // first shares get 1 and the rest stay listed at 0, while a total of 0 gives an empty list
    // instead of three zeros.
    SetClearRewards({1, 2, 0});
    const Rewards one = {{PurpleCore, 1}, {GreenCore, 0}, {PinkCore, 0}};
    EXPECT_EQ(Catalog::ResolveReward(Sunday, 2, true, false, 1), one);
    EXPECT_EQ(Catalog::ResolveReward(Sunday, 3, true, false, 1),
              (Rewards{{PurpleCore, 1}, {GreenCore, 1}, {PinkCore, 0}}));
    EXPECT_EQ(Catalog::ResolveReward(Sunday, 4, true, false, 1), Rewards{});
    EXPECT_EQ(Catalog::ResolveReward(Sunday, 1, false, false, 0.05f), Rewards{});  // floor(0.5)

    // A failure that earned one core: only the first share is paid.
    engine::Random::Shared().SetSeed(3);
    const Rewards failed = Catalog::ResolveReward(Sunday, 1, false, false, 0.1f);
    EXPECT_EQ(failed, one);
    // Grant skips the two zero shares, so the wallet ends with one currency entry, not three.
    EXPECT_TRUE(Catalog::Grant(failed, "weekly_boss"));
    EXPECT_EQ(LaboratoryCurrencies::Amount(PurpleCore), 1);
    EXPECT_EQ(LaboratoryCurrencies::Amount(GreenCore), 0);
    EXPECT_EQ(LaboratoryCurrencies::State().Count(), 1u);
}

TEST_F(WeeklyBossRewardTest, GrantingAddsThePositiveRewardsInOrderUnlessValueChangesAreLocked) {
    std::vector<std::string> earnings;
    LaboratoryCurrencies::SetAnalytics(std::make_shared<EarningsLog>(earnings));
    const Rewards rewards = {{PinkCore, 2}, {GreenCore, 0}, {PurpleCore, 5}};
    {
        // The gate is held until the Releaser leaves this scope; the same list that is refused
        // here goes through after the brace.
        AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_transition");
        EXPECT_FALSE(Catalog::Grant(rewards, "weekly_boss"));
    }
    EXPECT_TRUE(earnings.empty());

    EXPECT_TRUE(Catalog::Grant(rewards, "weekly_boss"));
    EXPECT_TRUE(Catalog::Grant(WeeklyBossCurrencyReward(GreenCore, 4), "weekly_boss_sweep"));
    EXPECT_FALSE(Catalog::Grant(WeeklyBossCurrencyReward(GreenCore, 0), "weekly_boss_sweep"));
    EXPECT_FALSE(Catalog::Grant(Rewards{}, "weekly_boss"));
    // Pink comes before purple as in the list, and neither green's 0 nor the refused grants leave
    // a line.
    EXPECT_EQ(earnings, (std::vector<std::string>{"pink_core weekly_boss 2", "purple_core weekly_boss 5",
                                                  "green_core weekly_boss_sweep 4"}));
    EXPECT_EQ(LaboratoryCurrencies::Amount(PinkCore), 2);
    EXPECT_EQ(LaboratoryCurrencies::Amount(PurpleCore), 5);
    EXPECT_EQ(LaboratoryCurrencies::Amount(GreenCore), 4);
}

// Days outside 1 to 7 give an empty list here, whereas ResolveReward treats them as an error.
TEST(WeeklyBossRewardCurrencies, EachDayShowsItsCoreAndSundayAllThree) {
    struct Case {
        int day;
        std::vector<LaboratoryCurrencyType> cores;
    };
    for (const Case& c : {
             Case{1, {PurpleCore}},
             Case{2, {GreenCore}},
             Case{3, {PinkCore}},
             Case{4, {PurpleCore}},
             Case{5, {GreenCore}},
             Case{6, {PinkCore}},
             Case{7, {PurpleCore, GreenCore, PinkCore}},
             Case{0, {}},
             Case{8, {}},
         }) {
        SCOPED_TRACE(c.day);
        const auto cores = Catalog::RewardCurrencies(static_cast<WeeklyBossTowerDay>(c.day));
        EXPECT_EQ(std::vector(cores.begin(), cores.end()), c.cores);
    }
}

TEST(WeeklyBossRewardBundle, ReadsOutOfRangeGiveTheDefaultRewardAndValidityNeedsAPositiveAmount) {
    const WeeklyBossRewardBundle none;
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.First(), WeeklyBossCurrencyReward());
    EXPECT_FALSE(none.IsValid());

    // The amount of -4 reads back as 0. Two entries with nothing to pay leave the bundle invalid,
    // so having entries is not enough.
    const WeeklyBossRewardBundle zeros(Rewards{{PinkCore, 0}, {GreenCore, -4}});
    EXPECT_EQ(zeros.At(1), WeeklyBossCurrencyReward(GreenCore, 0));
    EXPECT_FALSE(zeros.IsValid());

    const WeeklyBossRewardBundle bundle(Rewards{{PinkCore, 0}, {GreenCore, 3}});
    EXPECT_EQ(bundle.Count(), 2);
    EXPECT_EQ(bundle.First(), WeeklyBossCurrencyReward(PinkCore, 0));
    EXPECT_EQ(bundle.At(1), WeeklyBossCurrencyReward(GreenCore, 3));
    for (const int index : {-1, 2}) EXPECT_EQ(bundle.At(index), WeeklyBossCurrencyReward());
    EXPECT_TRUE(bundle.IsValid());
    EXPECT_FALSE(WeeklyBossCurrencyReward(GreenCore, -4).IsValid());
}

}  // namespace
}  // namespace quorbit
