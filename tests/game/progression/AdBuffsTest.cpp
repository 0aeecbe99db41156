/*
 * Checks the timed attack and gold buffs, which are stored as the Unix second at which they end
 * and measured against server time. An advert moves an end further out up to a maximum, and a
 * snapshot taken before a rewarded advert lets its length be added back afterwards. The tests set
 * the fake clock and the saved ends directly, then read the ends, the multipliers and a journal
 * that lists saves and change events in order.
 */
#include "progression/AdBuffs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/GameDataRequirements.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "game/progression/EquipmentItemsTest.h"
#include "store/StoreEntitlements.h"
#include "support/FakeServerTime.h"

namespace quorbit {
namespace {

constexpr std::int64_t Minute = 60;
constexpr std::int64_t Now = 1'000'000;

// Attack: 30 minutes an advert, at most 40 left. Gold: an hour an advert and at most, at a permille that
// reads as no change.
constexpr const char* kBalance = R"({"_adBuffs":[
    {"_type":"Attack","_durationSeconds":1800,"_maximumDurationSeconds":2400,"_multiplierPermille":1500},
    {"_type":"Gold","_durationSeconds":3600,"_maximumDurationSeconds":3600,"_multiplierPermille":800}]})";

class AdBuffsTest : public testing_support::EquipmentItemsTest {
protected:
    void SetUp() override {
        EquipmentItemsTest::SetUp();
        assets_.Set("Config/FeatureBalanceConfig", kBalance);
        clock_->now = Now;
        ServerTime::SetSource(clock_);
        Record(AdBuffs::Changed(), "Changed");
    }

    // Writing the end through this leaves no journal entry, so tests can prepare a buff and still
    // expect the journal to hold only what AdBuffs did.
    static PlayerData::Long& AttackEnd() { return ProcessPlayerData().AttackBuffUntilUnix; }

    std::shared_ptr<testing_support::FakeServerTime> clock_ = std::make_shared<testing_support::FakeServerTime>();
};

TEST_F(AdBuffsTest, AnAdvertAddsItsDurationUpToTheMaximum) {
    AdBuffs::AddTime(AdBuffType::Attack);
    EXPECT_EQ(AdBuffs::RemainingSeconds(AdBuffType::Attack), 30 * Minute);
    // The save comes first, so listeners to the change run when the new end is already stored.
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "Changed"}));

    clock_->now = Now + 5 * Minute;  // 25 minutes left
    AdBuffs::AddTime(AdBuffType::Attack);
    // 25 minutes left plus 30 would be 55, which is cut to 40. Counted from the present, five
    // minutes after Now, the end is Now + 45 minutes.
    EXPECT_EQ(AdBuffs::RemainingSeconds(AdBuffType::Attack), 40 * Minute);
    EXPECT_EQ(AttackEnd().Value(), Now + 45 * Minute);
    EXPECT_EQ(AdBuffs::DurationSeconds(AdBuffType::Attack), 40 * Minute);
}

TEST_F(AdBuffsTest, WithoutServerTimeNoBuffRunsOrGrows) {
    AttackEnd().SetValue(Now + Minute);
    clock_->now.reset();
    AdBuffs::AddTime(AdBuffType::Attack);
    EXPECT_EQ(clock_->synchronizeRequests, 1);
    // The stored end is left alone, so the buff is only suspended while the time is unknown and is
    // not lost.
    EXPECT_EQ(AttackEnd().Value(), Now + Minute);
    EXPECT_EQ(AdBuffs::RemainingSeconds(AdBuffType::Attack), 0);
    EXPECT_FLOAT_EQ(AdBuffs::AttackMultiplier(), 1);
    EXPECT_TRUE(journal_.empty());
}

TEST_F(AdBuffsTest, AnEndBeyondTheMaximumIsPulledIn) {
    ProcessPlayerData().GoldBuffUntilUnix.SetValue(Now + 3 * 3600);
    // Reading the remaining time is what corrects the end: three hours become one, which is saved
    // without a change event.
    EXPECT_EQ(AdBuffs::RemainingSeconds(AdBuffType::Gold), 3600);
    EXPECT_EQ(ProcessPlayerData().GoldBuffUntilUnix.Value(), Now + 3600);
    EXPECT_EQ(journal_, std::vector<std::string>{"save"});
}

TEST_F(AdBuffsTest, TheMultiplierAppliesWhileTheBuffRunsOrThePackIsOwned) {
    EXPECT_FLOAT_EQ(AdBuffs::AttackMultiplier(), 1);
    AttackEnd().SetValue(Now + 1);
    EXPECT_FLOAT_EQ(AdBuffs::AttackMultiplier(), 1.5f);
    // A buff whose end equals the present has run out; one second more still counts.
    AttackEnd().SetValue(Now);
    EXPECT_FLOAT_EQ(AdBuffs::AttackMultiplier(), 1);

    StoreEntitlements::Install({.isOwned = [](std::string_view id) { return id == AdBuffs::PermanentPackProductId; }});
    // The attack end still lies at Now, so this multiplier comes from owning the pack alone.
    EXPECT_FLOAT_EQ(AdBuffs::AttackMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(AdBuffs::GoldMultiplier(), 1);  // 800 permille reads as 1000
}

TEST_F(AdBuffsTest, AMissingEntryIsAnErrorOnlyWhenItIsNeeded) {
    assets_.Set("Config/FeatureBalanceConfig", R"({"_adBuffs":[]})");
    EXPECT_FLOAT_EQ(AdBuffs::GoldMultiplier(), 1);  // no buff runs: nothing to read
    ProcessPlayerData().GoldBuffUntilUnix.SetValue(Now + 10);
    EXPECT_EQ(ErrorOf<GameDataError>([] { AdBuffs::GoldMultiplier(); }), "Missing AdBuffConfig: Gold");
}

TEST_F(AdBuffsTest, ARewardedAdvertDoesNotEatRunningBuffTime) {
    AttackEnd().SetValue(Now + 10 * Minute);
    ProcessPlayerData().GoldBuffUntilUnix.SetValue(Now - 1);  // expired before the advert
    const AdBuffs::PauseSnapshot snapshot = AdBuffs::BeginRewardedAdPause();
    ASSERT_TRUE(snapshot.IsValid);

    clock_->now = Now + 30;
    AdBuffs::EndRewardedAdPause(snapshot);
    // The 30 seconds of the advert are added to the running buff, while the gold end, already past
    // when the pause began, is not revived.
    EXPECT_EQ(AttackEnd().Value(), Now + 10 * Minute + 30);
    EXPECT_EQ(ProcessPlayerData().GoldBuffUntilUnix.Value(), Now - 1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "Changed"}));
}

TEST_F(AdBuffsTest, ABuffThatExpiresDuringTheAdvertIsExtendedByItsLength) {
    AttackEnd().SetValue(Now + 10);
    const AdBuffs::PauseSnapshot snapshot = AdBuffs::BeginRewardedAdPause();
    clock_->now = Now + 40;
    AdBuffs::EndRewardedAdPause(snapshot);
    // The buff had 10 seconds left and the advert took 40. Adding all 40 gives Now + 50, which
    // again leaves 10 seconds after the advert.
    EXPECT_EQ(AttackEnd().Value(), Now + 50);
}

TEST_F(AdBuffsTest, APauseMovesNothingWhenItIsInvalidShortOrOvertaken) {
    AttackEnd().SetValue(Now + 10 * Minute);
    const AdBuffs::PauseSnapshot snapshot = AdBuffs::BeginRewardedAdPause();

    AdBuffs::EndRewardedAdPause({});          // invalid
    AdBuffs::EndRewardedAdPause(snapshot);    // under a second
    AttackEnd().SetValue(Now + 20 * Minute);  // the advert's own reward went further
    clock_->now = Now + 30;
    // The pause would move the old end to Now + 10 minutes 30 seconds, but the stored end is
    // already later and must not be pulled back.
    AdBuffs::EndRewardedAdPause(snapshot);
    EXPECT_EQ(AttackEnd().Value(), Now + 20 * Minute);
    EXPECT_TRUE(journal_.empty());
}

TEST_F(AdBuffsTest, WithoutServerTimeAtTheEndThePauseCountsRealSecondsRoundedUp) {
    AttackEnd().SetValue(Now + 10 * Minute);
    const AdBuffs::PauseSnapshot snapshot = AdBuffs::BeginRewardedAdPause();
    clock_->now.reset();
    // Server time is gone, so the real time that passed is used, and 2.5 seconds count as 3 in the
    // player's favour.
    Seconds(2.5);
    AdBuffs::EndRewardedAdPause(snapshot);
    EXPECT_EQ(AttackEnd().Value(), Now + 10 * Minute + 3);

    // A pause cannot begin without server time, so its snapshot is invalid and ending it would
    // change nothing.
    EXPECT_FALSE(AdBuffs::BeginRewardedAdPause().IsValid);
}

}  // namespace
}  // namespace quorbit
