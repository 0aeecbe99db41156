/*
 * Checks training points, which are saved as large-number text with an older integer balance as
 * the fallback. Loading fills unreadable text from the integer, and later adds and spends work on
 * the text. The changed event follows accepted calls, even when rounding leaves the total the
 * same.
 */
#include <gtest/gtest.h>

#include "core/currency/TrainingCurrency.h"
#include "core/save/ProcessPlayerData.h"
#include "support/EngineTest.h"

namespace {

using namespace quorbit;
using TrainingCurrencyTest = testing_support::EngineTest;

TEST_F(TrainingCurrencyTest, UnreadablePointsAreFilledOnceFromTheOlderIntegerBalance) {
    struct Case {
        const char* name;
        halvicorn::SaveText stored;
        int legacy;
        const char* text;
    };
    for (const Case& c : {Case{"none", std::nullopt, 42, "4.2e1"}, Case{"unreadable", "x", 7, "7e0"},
                          Case{"negative older balance", std::nullopt, -5, "0"}, Case{"readable", "3e2", 9, "3e2"}}) {
        SCOPED_TRACE(c.name);
        engine::Engine::ResetStatics();
        ProcessPlayerData().TrainingPointsBig.SetValue(c.stored);
        ProcessPlayerData().TrainingPoints.SetValue(c.legacy);
        // Load writes the repaired text as a side effect, so it has to come before the field
        // check. A negative older balance becomes 0, and readable text ignores the older 9.
        EXPECT_EQ(TrainingCurrency::Load().ToString(), c.text);
        EXPECT_EQ(TrainingCurrency::Points().Value(), c.text);
    }
}

TEST_F(TrainingCurrencyTest, EveryAcceptedAddRaisesChangedAndSpendsNeedThePoints) {
    TrainingCurrency::Points().SetValue("1e20");
    int changes = 0;
    TrainingCurrency::Changed().Add([&] { ++changes; });

    TrainingCurrency::Add(1);  // lost in the large-number sum, still reported
    TrainingCurrency::Add(0);
    TrainingCurrency::Add(-3);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(TrainingCurrency::Points().Value(), "1e20");

    // Setting the field directly does not raise the changed event, so the count stays at 1 until
    // the real spend of 20.
    TrainingCurrency::Points().SetValue("50");
    EXPECT_TRUE(TrainingCurrency::TrySpend(0));
    EXPECT_TRUE(TrainingCurrency::TrySpend(-3));
    EXPECT_FALSE(TrainingCurrency::TrySpend(51));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(TrainingCurrency::TrySpend(BigNumber::FromLong(20)));
    EXPECT_EQ(TrainingCurrency::Points().Value(), "3e1");
    EXPECT_EQ(changes, 2);
}

}  // namespace
