/*
 * Checks the port that turns a reward given as type text and amount into a change of the player's
 * balances. The tests compare the balances around each grant, the error text of each kind of
 * refusal, and the earning reported with the grant's source as its context. A closed account gate
 * must stop gold as well as the other rewards.
 */
#include "progression/QuorbitRewardGrantPort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/save/AccountRuntimeGate.h"
#include "game/progression/RewardGrantTest.h"

namespace quorbit {
namespace {

using QuorbitRewardGrantPortTest = testing_support::RewardGrantTest;

// Above 2147483647, the largest 32-bit amount, so it separates gold's range from that of the other
// rewards.
constexpr std::int64_t TenBillion = 10'000'000'000;

TEST_F(QuorbitRewardGrantPortTest, GoldTakesTheWholeRangeAndOtherRewardsThe32BitRange) {
    struct Case {
        const char* type;
        std::int64_t amount;
        const char* error;  // empty on success
        const char* balance;
    };
    // Refusals come in three kinds: a blank type or an amount below 1 is invalid, a non-gold
    // amount above 2147483647 is out of range, and a type the grant does not pay is rejected. Star
    // passes at 2147483647 and fails one higher; COIN pays into Gold.
    for (const Case& c :
         {Case{"Gold", TenBillion, "", "Gold"}, Case{"COIN", 5, "", "Gold"}, Case{"Star", 2147483647, "", "Star"},
          Case{"Star", 2147483648, "Non-gold reward exceeds Quorbit grant range.", ""},
          Case{"GreenCore", TenBillion, "Non-gold reward exceeds Quorbit grant range.", ""},
          Case{"Ruby", 5, "Quorbit reward grant rejected.", ""}, Case{"None", 5, "Quorbit reward grant rejected.", ""},
          Case{"   ", 5, "Invalid reward.", ""}, Case{"Star", 0, "Invalid reward.", ""},
          Case{"Gold", -1, "Invalid reward.", ""}}) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.amount));
        // Taken anew for each row, since earlier rows have already paid. Comparing every balance
        // also shows that a refused grant pays nothing anywhere.
        Balances expected = Current();
        if (*c.balance) expected[c.balance] += c.amount;
        const halvicorn::RewardGrantResult result =
            QuorbitRewardGrantPort::Instance().TryGrant({c.type, c.amount, ""}, "guide_quest", "quest:7");
        EXPECT_EQ(result.Succeeded(), std::string(c.error).empty());
        EXPECT_EQ(result.Error(), c.error);
        EXPECT_EQ(Current(), expected);
    }
}

TEST_F(QuorbitRewardGrantPortTest, TheSourceIsTheGrantsContext) {
    // The source and the type both reach the analytics in snake case: SeasonPass as season_pass,
    // PinkCore as pink_core.
    ASSERT_TRUE(QuorbitRewardGrantPort::Instance().TryGrant({"PinkCore", 4, ""}, "SeasonPass", "").Succeeded());
    EXPECT_EQ(analytics_->earned, std::vector<std::string>{"pink_core season_pass 4 4"});
}

TEST_F(QuorbitRewardGrantPortTest, AClosedAccountGateRejectsGoldAsEveryOtherReward) {
    // The gate stays closed while this object lives, here to the end of the test.
    const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_switch");
    for (const char* type : {"Gold", "Star"}) {
        SCOPED_TRACE(type);
        const halvicorn::RewardGrantResult result =
            QuorbitRewardGrantPort::Instance().TryGrant({type, 5, ""}, "guide_quest", "");
        EXPECT_FALSE(result.Succeeded());
        EXPECT_EQ(result.Error(), "Quorbit reward grant rejected.");
    }
    EXPECT_EQ(Current().at("Gold"), 0);
}

}  // namespace
}  // namespace quorbit
