/*
 * Checks the running sum of fractional diamonds collected in a MilkyWay run and its payout as a
 * whole number. Amounts are added as decimals, and a claim rounds the sum down, pays it and
 * empties the session.
 */
#include "modes/MilkyWayRewardSession.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

#include "support/EngineTest.h"

namespace quorbit {
namespace {

class MilkyWayRewardSessionTest : public testing_support::EngineTest {};

// Throws on text that is no number, so a typing error fails the test instead of adding zero.
engine::Decimal D(const char* text) { return engine::Decimal::TryParse(text).value(); }

TEST_F(MilkyWayRewardSessionTest, PaysTheWholeDiamondsOfExactSumsOnce) {
    // Three times 0.4 is 1.2 and pays 1. The remaining 0.2 is dropped by the claim, otherwise the
    // 0.9 added below would make 1.1 and pay 1.
    for (int i = 0; i < 3; ++i) MilkyWayRewardSession::Add(D("0.4"));
    EXPECT_EQ(MilkyWayRewardSession::ClaimFloored(), 1);
    EXPECT_EQ(MilkyWayRewardSession::ClaimFloored(), 0);

    MilkyWayRewardSession::Add(D("0.9"));
    EXPECT_EQ(MilkyWayRewardSession::ClaimFloored(), 0);

    // Only positive amounts count.
    MilkyWayRewardSession::Add(D("2.5"));
    // If this were subtracted, 0.5 would be left and the claim would pay 0 instead of 2.
    MilkyWayRewardSession::Add(D("-2"));
    MilkyWayRewardSession::Add(D("0"));
    EXPECT_EQ(MilkyWayRewardSession::ClaimFloored(), 2);
}

TEST_F(MilkyWayRewardSessionTest, BeginStartsFromNothingAndTheClaimSaturates) {
    MilkyWayRewardSession::Add(D("7"));
    // Discards the unclaimed 7; without it the claim below would pay 8.
    MilkyWayRewardSession::Begin();
    MilkyWayRewardSession::Add(D("1.5"));
    EXPECT_EQ(MilkyWayRewardSession::ClaimFloored(), 1);

    // The sum passes the int range, and the claim stops at INT_MAX instead of wrapping around.
    MilkyWayRewardSession::Add(D("2147483647.5"));
    MilkyWayRewardSession::Add(D("3"));
    EXPECT_EQ(MilkyWayRewardSession::ClaimFloored(), INT_MAX);
}

}  // namespace
}  // namespace quorbit
