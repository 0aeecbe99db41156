/*
 * Covers the immutable values that describe rewards, currency amounts and the outcome of granting
 * or spending them. Text is trimmed and negative reward amounts become zero when a value is built;
 * bad input is not refused there but shows up later through IsValid or HasCurrency, which callers
 * have to ask.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/idle/CurrencyAmount.h"
#include "framework/idle/EntitlementMutationResult.h"
#include "framework/idle/RewardBundle.h"
#include "framework/idle/RewardEntry.h"
#include "framework/idle/RewardGrantResult.h"
#include "framework/idle/WalletMutationResult.h"

namespace {

using namespace halvicorn;

TEST(RewardEntry, NormalisesItsInputs) {
    const RewardEntry blanks("  gold \t", -5, " ");
    EXPECT_EQ(blanks.Type(), "gold");
    EXPECT_EQ(blanks.Amount(), 0);
    EXPECT_EQ(blanks.ItemId(), "");
    EXPECT_FALSE(blanks.IsValid());

    // Spreadsheet cells carry no-break and ideographic spaces.
    const RewardEntry item("\u00a0item\u3000", 2, "\u00a0medal_07 ");
    EXPECT_EQ(item.Type(), "item");
    EXPECT_EQ(item.ItemId(), "medal_07");
    EXPECT_TRUE(item.IsValid());

    EXPECT_FALSE(RewardEntry("", 10, "").IsValid());
    EXPECT_FALSE(RewardEntry("gold", 0, "").IsValid());
}

TEST(RewardGrantResult, ErrorIsEmptyOnSuccessAndWhenNoneIsGiven) {
    EXPECT_TRUE(RewardGrantResult::Success().Succeeded());
    EXPECT_EQ(RewardGrantResult::Success().Error(), "");
    EXPECT_FALSE(RewardGrantResult::Failure({}).Succeeded());
    // A failure may carry no message, so an empty error does not prove success; only Succeeded
    // tells the two apart.
    EXPECT_EQ(RewardGrantResult::Failure({}).Error(), "");
    EXPECT_EQ(RewardGrantResult::Failure("wallet full").Error(), "wallet full");
}

TEST(RewardBundle, KeepsItsEntriesAndIsEmptyWithoutThem) {
    EXPECT_TRUE(RewardBundle().Entries().empty());
    // The bundle does not filter: the ruby entry, whose -1 became 0, keeps its place and is merely
    // invalid.
    const RewardBundle bundle({RewardEntry("gold", 10, ""), RewardEntry("ruby", -1, "")});
    ASSERT_EQ(bundle.Entries().size(), 2u);
    EXPECT_EQ(bundle.Entries()[1].Type(), "ruby");
    EXPECT_FALSE(bundle.Entries()[1].IsValid());
}

TEST(MutationResults, CarryTheirOutcome) {
    // Already owning the item is reported apart from success, so a caller can tell it from other
    // failures even without an error text.
    const EntitlementMutationResult owned(false, true, "");
    EXPECT_FALSE(owned.Succeeded());
    EXPECT_TRUE(owned.AlreadyOwned());
    EXPECT_EQ(owned.Error(), "");

    const WalletMutationResult<std::int64_t> spent(true, 100, 40, "");
    EXPECT_TRUE(spent.Succeeded());
    EXPECT_EQ(spent.Before(), 100);
    EXPECT_EQ(spent.After(), 40);
}

TEST(CurrencyAmount, BlankIdNamesNoCurrency) {
    EXPECT_FALSE(CurrencyAmount<std::int64_t>("   ", 5).HasCurrency());
    const CurrencyAmount<std::int64_t> gems(" gem ", 5);
    EXPECT_TRUE(gems.HasCurrency());
    EXPECT_EQ(gems.CurrencyId(), "gem");
    EXPECT_EQ(gems.Amount(), 5);
}

}  // namespace
