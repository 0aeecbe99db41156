/*
 * Checks a reward settlement that must survive crashes, restarts and account switches. TryBegin
 * saves the intent and then pays the base, TryClaim pays the optional bonus, and Complete removes
 * the settlement while keeping its id. The state lives in prefixed keys of the player's
 * PermanentUnlocks, so after a restart RecoverGuaranteedReward can pay a base that is still owed
 * and close the settlement without its bonus. Only one settlement is pending at a time, and
 * beginning another first completes the older one. A game mode can also mark its settlement as
 * prepared, so that the result panel takes it over instead of paying the base again.
 */
#include "progression/ContentRewardSettlement.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "core/currency/Stars.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "framework/save/Save.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using Settlement = ContentRewardSettlement;
using Keys = std::map<std::string, std::int32_t>;

constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();

// The process dies inside a save.
struct Crash {};

class ContentRewardSettlementTest : public testing_support::EngineTest {
protected:
    // A new process over the same data folder: whatever was not saved is gone.
    static void Restart() { engine::Engine::ResetStatics(); }
    // A new process over an empty data folder.
    static void StartOver() {
        engine::Engine::ResetStatics();
        testing_support::Sandbox::ClearHome();
    }
    // The save-th save dies before it writes, or just after.
    static void CrashAtSave(int save, bool afterWrite) {
        // The count is shared so that copies of the handler see the same number. Counting starts
        // at 1, so a save of 0 never matches and means no crash, and once the chosen number has
        // passed, later saves go through.
        auto count = std::make_shared<int>(0);
        (afterWrite ? halvicorn::Save::OnAfterSave() : halvicorn::Save::OnBeforeSave()).Add([count, save] {
            if (++*count == save) throw Crash{};
        });
    }
    // The settlement's keys in the player document.
    static Keys StoredKeys() {
        Keys keys;
        // Filters by prefix so that unrelated unlocks cannot disturb the exact comparisons in the
        // tests.
        for (const auto& [key, value] : ProcessPlayerData().PermanentUnlocks)
            if (key.starts_with("ContentRewardSettlement:")) keys[key] = value;
        return keys;
    }
    static ContentRewardSettlementSnapshot Begin(CurrencyType currency, std::int32_t base, std::int32_t multiplier) {
        const std::optional<ContentRewardSettlementSnapshot> snapshot =
            Settlement::TryBegin(currency, base, multiplier);
        EXPECT_TRUE(snapshot);
        // A refused begin has already failed the expectation above; the default snapshot only lets
        // the test run on without reading an empty optional.
        return snapshot.value_or(ContentRewardSettlementSnapshot{});
    }
};

TEST_F(ContentRewardSettlementTest, TheBasePaysAtOnceTheBonusOnTheClaimAndCompletionKeepsOnlyTheLastId) {
    const ContentRewardSettlementSnapshot begun = Begin(CurrencyType::Star, 100, 3);
    EXPECT_EQ(begun, (ContentRewardSettlementSnapshot{.Id = 1,
                                                      .Currency = CurrencyType::Star,
                                                      .BaseAmount = 100,
                                                      .RewardMultiplier = 3,
                                                      .BaseGranted = true,
                                                      .BonusGranted = false}));
    EXPECT_EQ(Stars::Amount(), 100);
    EXPECT_TRUE(Settlement::Matches(1));
    EXPECT_FALSE(Settlement::Matches(2));
    // An id of 0 stands for no settlement, so it never matches.
    EXPECT_FALSE(Settlement::Matches(0));

    EXPECT_FALSE(Settlement::TryClaim(2, true));
    EXPECT_TRUE(Settlement::TryClaim(1, true));
    EXPECT_TRUE(Settlement::TryClaim(1, true));  // paid already: nothing more
    // The base of 100 was paid at the start and the bonus is 100 * (3 - 1) = 200. Repeating the
    // claim succeeds but adds nothing, because the granted bonus is recorded.
    EXPECT_EQ(Stars::Amount(), 300);
    EXPECT_TRUE(Settlement::TryGetPending()->BonusGranted);

    EXPECT_TRUE(Settlement::Complete(1));
    EXPECT_FALSE(Settlement::HasPending());
    EXPECT_FALSE(Settlement::Complete(1));
    // The key holds the last id used, so the next settlement gets 2. Keeping it stops an old id
    // from matching a newer settlement.
    EXPECT_EQ(StoredKeys(), (Keys{{"ContentRewardSettlement:NextId", 1}}));

    EXPECT_EQ(Begin(CurrencyType::Star, 10, 1).Id, 2);
    EXPECT_TRUE(Settlement::TryClaim(2, true));  // a multiplier of 1 has no bonus to pay
    EXPECT_EQ(Stars::Amount(), 310);
}

TEST_F(ContentRewardSettlementTest, TheBonusAndTotalHoldAtTheLargest32BitValue) {
    struct Case {
        std::int32_t base;
        std::int32_t multiplier;
        std::int32_t bonus;
        std::int32_t total;
    };
    // The bonus is base * (multiplier - 1). For 1,000,000,000 x 3 the bonus of 2,000,000,000 still
    // fits, but the total of 3,000,000,000 does not and is held at 2,147,483,647. A negative base
    // counts as 0 for both amounts.
    for (const Case& c : {Case{100, 1, 0, 100}, Case{100, 3, 200, 300}, Case{1'000'000'000, 3, 2'000'000'000, Largest},
                          Case{Largest, Largest, Largest, Largest}, Case{-5, 3, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.base) + " x " + std::to_string(c.multiplier));
        const ContentRewardSettlementSnapshot snapshot{.Id = 1, .BaseAmount = c.base, .RewardMultiplier = c.multiplier};
        EXPECT_EQ(snapshot.BonusAmount(), c.bonus);
        EXPECT_EQ(snapshot.TotalAmount(), c.total);
    }
}

TEST_F(ContentRewardSettlementTest, ACrashAtEverySaveStillPaysTheBaseExactlyOnce) {
    struct Case {
        int save;  // 0: no crash; 1 the intent, 2 the base, 3 the bonus, 4 the completion
        bool afterWrite;
        std::int32_t paid;
    };
    // Before the first write nothing is known, so nothing is owed. Once the intent is stored the
    // base is always paid: a crash before save 2 loses the payment but recovery repeats it, and a
    // crash after save 2 has stored the payment with its mark, so it is not repeated. The bonus is
    // not guaranteed, so dying before save 3 leaves 100, while a bonus that was written stays at
    // 300.
    for (const Case& c :
         {Case{0, false, 300}, Case{1, false, 0}, Case{1, true, 100}, Case{2, false, 100}, Case{2, true, 100},
          Case{3, false, 100}, Case{3, true, 300}, Case{4, false, 300}, Case{4, true, 300}}) {
        SCOPED_TRACE(std::to_string(c.save) + (c.afterWrite ? " after its write" : " before its write"));
        StartOver();
        CrashAtSave(c.save, c.afterWrite);
        try {
            const std::int32_t id = Settlement::TryBegin(CurrencyType::Star, 100, 3)->Id;
            Settlement::TryClaim(id, true);
            Settlement::Complete(id);
        } catch (const Crash&) {
        }

        // The second boot proves that recovery can run again without paying twice.
        for (int boot = 0; boot < 2; ++boot) {
            Restart();
            EXPECT_TRUE(Settlement::RecoverGuaranteedReward());
            EXPECT_EQ(Stars::Amount(), c.paid);
            // A settlement that was stored ends completed with only its id left; one that never
            // reached the disk leaves no key.
            EXPECT_EQ(StoredKeys(), (c.paid > 0 ? Keys{{"ContentRewardSettlement:NextId", 1}} : Keys{}));
        }
    }
}

TEST_F(ContentRewardSettlementTest, ACrashDuringRecoveryIsRecoveredAtTheNextBoot) {
    // Dies with the intent stored and the base still unpaid.
    CrashAtSave(1, true);
    EXPECT_THROW(Settlement::TryBegin(CurrencyType::Star, 100, 3), Crash);

    Restart();
    // Recovery's first save fails before it writes, so its payment is lost with the process while
    // the intent remains for the next boot.
    CrashAtSave(1, false);
    EXPECT_THROW(Settlement::RecoverGuaranteedReward(), Crash);

    Restart();
    EXPECT_TRUE(Settlement::RecoverGuaranteedReward());
    EXPECT_EQ(Stars::Amount(), 100);
    EXPECT_FALSE(Settlement::HasPending());
}

TEST_F(ContentRewardSettlementTest, ANewSettlementCompletesTheOlderOneAndDropsItsBonus) {
    const ContentRewardSettlementSnapshot older = Begin(CurrencyType::Star, 100, 2);
    const ContentRewardSettlementSnapshot newer = Begin(CurrencyType::Star, 40, 2);
    EXPECT_EQ(newer.Id, older.Id + 1);
    EXPECT_FALSE(Settlement::Matches(older.Id));
    EXPECT_FALSE(Settlement::TryClaim(older.Id, true));
    // Both bases are paid, 100 + 40, and the older bonus of 100 is lost because its id no longer
    // matches.
    EXPECT_EQ(Stars::Amount(), 140);
}

// Ruby is no reward word, so a Ruby base can never be paid.
TEST_F(ContentRewardSettlementTest, AnOlderSettlementWhoseBaseCannotBePaidBlocksTheNextAndStaysPending) {
    const ContentRewardSettlementSnapshot blocked = Begin(CurrencyType::Ruby, 10, 2);
    // A snapshot from TryBegin does not prove payment; BaseGranted tells whether the base was
    // paid.
    EXPECT_FALSE(blocked.BaseGranted);
    const Keys stored = StoredKeys();

    // Completing the older settlement here would drop a base that is still owed, so the new one is
    // refused and the stored keys stay as they are.
    EXPECT_FALSE(Settlement::TryBegin(CurrencyType::Star, 50, 2));
    EXPECT_FALSE(Settlement::Complete(blocked.Id));
    EXPECT_FALSE(Settlement::RecoverGuaranteedReward());
    EXPECT_EQ(StoredKeys(), stored);
    EXPECT_EQ(Stars::Amount(), 0);
}

TEST_F(ContentRewardSettlementTest, AClosedAccountGateRefusesEveryStepAndTheSettlementWaits) {
    const ContentRewardSettlementSnapshot pending = Begin(CurrencyType::Star, 100, 2);
    const Keys stored = StoredKeys();
    {
        const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_switch");
        EXPECT_FALSE(Settlement::TryBegin(CurrencyType::Star, 30, 2));
        EXPECT_FALSE(Settlement::TryClaim(pending.Id, true));
        EXPECT_FALSE(Settlement::Complete(pending.Id));
        EXPECT_FALSE(Settlement::RecoverGuaranteedReward());
        // Each refusal must come before any key is written, otherwise the settlement could not
        // continue after the gate opens.
        EXPECT_EQ(StoredKeys(), stored);
        EXPECT_EQ(Stars::Amount(), 100);
    }
    // The releaser has gone out of scope, and the untouched settlement pays its bonus of 100 as
    // usual.
    EXPECT_TRUE(Settlement::TryClaim(pending.Id, true));
    EXPECT_EQ(Stars::Amount(), 200);
}

TEST_F(ContentRewardSettlementTest, IdsWrapToOneAndKeysThatFormNoSettlementAreNotPending) {
    ProcessPlayerData().PermanentUnlocks.Set("ContentRewardSettlement:NextId", Largest);
    // One more than the largest id would overflow, and 0 means no id, so numbering restarts at 1.
    EXPECT_EQ(Begin(CurrencyType::Star, 5, 1).Id, 1);

    struct Case {
        const char* name;
        const char* key;
        std::int32_t value;
    };
    // Each case spoils one key of a valid settlement, and one bad key is enough for the whole to
    // count as not pending.
    for (const Case& c :
         {Case{"not active", "ContentRewardSettlement:Active", 0}, Case{"no id", "ContentRewardSettlement:Id", 0},
          Case{"no base", "ContentRewardSettlement:BaseAmount", -1},
          Case{"no currency", "ContentRewardSettlement:Currency", 9}}) {
        SCOPED_TRACE(c.name);
        StartOver();
        Begin(CurrencyType::Star, 5, 1);
        ProcessPlayerData().PermanentUnlocks.Set(c.key, c.value);
        EXPECT_FALSE(Settlement::HasPending());
        // With nothing pending there is nothing to recover, which counts as success.
        EXPECT_TRUE(Settlement::RecoverGuaranteedReward());
    }
}

// A game mode opens the settlement and hands it to the result panel, whose multiplier may differ.
TEST_F(ContentRewardSettlementTest, ThePreparedSettlementPaysThePanelsBonusOverTheBaseItPaidOnce) {
    struct Case {
        std::int32_t panelMultiplier;
        bool claimBonus;
        std::int32_t multiplier;
        std::int32_t paid;
    };
    // The panel's multiplier replaces the one from the start: x4 with the bonus pays 100 + 100 * 3
    // = 400, and without it just the base already paid. A multiplier of 0 is raised to 1, which
    // leaves no bonus.
    for (const Case& c : {Case{2, true, 2, 200}, Case{2, false, 2, 100}, Case{4, true, 4, 400}, Case{4, false, 4, 100},
                          Case{1, true, 1, 100}, Case{0, true, 1, 100}}) {
        SCOPED_TRACE("panel x" + std::to_string(c.panelMultiplier) + (c.claimBonus ? " with bonus" : ""));
        StartOver();
        const std::int32_t id = Begin(CurrencyType::Star, 100, 2).Id;
        Settlement::MarkPreparedForResultPanel(id);

        const std::optional<ContentRewardSettlementSnapshot> taken =
            Settlement::TryTakePreparedForResultPanel(CurrencyType::Star, 100, c.panelMultiplier);
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->Id, id);
        EXPECT_EQ(taken->RewardMultiplier, c.multiplier);
        EXPECT_TRUE(taken->BaseGranted);
        // Taking uses up the mark, so a second panel cannot receive the same settlement.
        EXPECT_FALSE(Settlement::TryTakePreparedForResultPanel(CurrencyType::Star, 100, c.panelMultiplier));

        // A claim without the bonus also succeeds; it pays nothing more.
        EXPECT_TRUE(Settlement::TryClaim(id, c.claimBonus));
        EXPECT_TRUE(Settlement::Complete(id));
        EXPECT_EQ(Stars::Amount(), c.paid);
    }
}

TEST_F(ContentRewardSettlementTest, APreparedSettlementOfAnotherRewardIsNotTakenAndTheNextBeginCompletesIt) {
    struct Case {
        const char* name;
        CurrencyType currency;
        std::int32_t base;
    };
    for (const Case& c :
         {Case{"another base", CurrencyType::Star, 90}, Case{"another currency", CurrencyType::Gold, 100}}) {
        SCOPED_TRACE(c.name);
        StartOver();
        const std::int32_t id = Begin(CurrencyType::Star, 100, 2).Id;
        Settlement::MarkPreparedForResultPanel(id);
        // The currency and the base must both match, and a mismatch uses up the mark too, so the
        // correct request that follows also fails.
        EXPECT_FALSE(Settlement::TryTakePreparedForResultPanel(c.currency, c.base, 2));
        EXPECT_FALSE(Settlement::TryTakePreparedForResultPanel(CurrencyType::Star, 100, 2));  // taken once

        const ContentRewardSettlementSnapshot panel = Begin(CurrencyType::Star, 90, 2);
        EXPECT_EQ(panel.Id, id + 1);
        EXPECT_FALSE(Settlement::Matches(id));
        // The panel opened a settlement of its own, so both bases are paid: 100 + 90.
        EXPECT_EQ(Stars::Amount(), 190);
    }

    // Only a pending settlement can be prepared.
    StartOver();
    // Nothing is pending yet, so the mark is ignored. It must not wait for the settlement begun
    // next, which gets this same id 1.
    Settlement::MarkPreparedForResultPanel(1);
    Begin(CurrencyType::Star, 100, 2);
    EXPECT_FALSE(Settlement::TryTakePreparedForResultPanel(CurrencyType::Star, 100, 2));
}

TEST_F(ContentRewardSettlementTest, AClosedGateKeepsThePreparedMultiplierFromChanging) {
    const std::int32_t id = Begin(CurrencyType::Star, 100, 2).Id;
    {
        const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_switch");
        Settlement::MarkPreparedForResultPanel(id);
        // Moving from 2 to 3 would have to change the stored settlement, which the closed gate
        // forbids.
        EXPECT_FALSE(Settlement::TryTakePreparedForResultPanel(CurrencyType::Star, 100, 3));
        // Marked again so that the next take does not depend on what the refused one did to the
        // mark.
        Settlement::MarkPreparedForResultPanel(id);
        // The same multiplier needs no change to the stored data, so this take works even with the
        // gate closed.
        EXPECT_TRUE(Settlement::TryTakePreparedForResultPanel(CurrencyType::Star, 100, 2));
    }
    EXPECT_EQ(Settlement::TryGetPending()->RewardMultiplier, 2);
}

}  // namespace
}  // namespace quorbit
