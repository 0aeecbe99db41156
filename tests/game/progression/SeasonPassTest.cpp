/*
 * Covers the season pass over time: when a stored season is kept or cleared, what a new day drops,
 * and how the timers, the experience and the pass products follow the server clock. A test sets
 * the clock or the config asset, fills the saved pass through FillPass, then calls
 * RefreshDailyState and looks at what is left. PassIsFilled and PassIsEmpty are the two outcomes
 * compared. The base fixture has already stored the season "default:202612", so a later refresh
 * starts from a known period.
 */
#include "progression/SeasonPass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonText.h"
#include "game/progression/SeasonPassTest.h"
#include "progression/SeasonPassConfig.h"
#include "progression/SeasonPassSeason.h"

namespace quorbit {
namespace {

class SeasonPassSeasonTest : public testing_support::SeasonPassTest {
protected:
    // Experience, a multiplier, both passes, a claim of each kind and quest progress.
    static void FillPass() {
        // Writes the save fields directly, so neither events nor saves reach the journal from
        // here. Quest keys carry a "daily:" prefix, while level claims use the bare level number.
        PlayerData& data = Data();
        data.PassExp.SetValue(120);
        data.PassExpMultiplierPermille.SetValue(1500);
        Own(true, true);
        data.SeasonPassQuestProgress.Set("daily:1", 2);
        data.SeasonPassQuestClaims.Set("daily:2", 1);
        data.SeasonPassRewardClaims.Set("1", 1);
        data.SeasonPassVipRewardClaims.Set("1", 1);
    }
    // Leaves out quest progress and quest claims on purpose: a day change drops them while the
    // rest of the pass must survive.
    static bool PassIsFilled() {
        const PlayerData& data = Data();
        return SeasonPass::Exp() == 120 && SeasonPass::ExpMultiplierPermille() == 1500 &&
               SeasonPass::VipPassPurchased() && SeasonPass::VipPlusOwned() &&
               data.SeasonPassRewardClaims.Count() == 1 && data.SeasonPassVipRewardClaims.Count() == 1;
    }
    // Empty means a multiplier of 1000 permille, that is 1.0, and not zero. Here the quest maps
    // count too, since a new season clears everything.
    static bool PassIsEmpty() {
        const PlayerData& data = Data();
        return SeasonPass::Exp() == 0 && SeasonPass::ExpMultiplierPermille() == 1000 && !SeasonPass::VipOwned() &&
               data.SeasonPassQuestProgress.Count() == 0 && data.SeasonPassQuestClaims.Count() == 0 &&
               data.SeasonPassRewardClaims.Count() == 0 && data.SeasonPassVipRewardClaims.Count() == 0;
    }
    static std::string SeasonId() { return Data().SeasonPassSeasonId.Value().value_or(""); }
};

TEST_F(SeasonPassSeasonTest, IdsNameTheSamePeriodByTheirMonth) {
    const struct {
        const char* stored;
        const char* current;
        bool same;
    } cases[] = {
        {"", "winter:202701", false},
        {"  ", "winter:202701", false},
        {"winter:202701", "", false},
        {"winter", "winter:202701", true},
        {"winter", "winterfest:202701", false},
        {"winter", "spring:202701", false},
        {"winter:202612", "winter:202701", false},
        {"winter:202701", "spring:202701", true},
        {"old:name:202701", "spring:202701", true},
        {"winter:202701", "winter", false},
    };
    // The month is what follows the last colon, so "old:name:202701" matches "spring:202701". A
    // stored id without a month matches on its full name, which is why "winter" does not match
    // "winterfest:202701". The two arguments are not interchangeable: a current id without a month
    // fails, and a blank on either side never matches.
    for (const auto& c : cases) {
        EXPECT_EQ(SeasonPassSeason::IsSamePeriod(c.stored, c.current), c.same) << c.stored << " / " << c.current;
    }
}

// The month is the season; the configured name only labels it.
TEST_F(SeasonPassSeasonTest, TheMonthChangeClearsThePassAndARenameKeepsIt) {
    EXPECT_EQ(SeasonId(), "default:202612");  // stored by the fresh save's first check, without an asset
    FillPass();
    RecordPass();

    // The blanks around the name are trimmed before the month is added. The month is still 202612,
    // so only the label is rewritten, and that alone saves and raises both events.
    SetConfig(R"({"seasonId":"  winter "})");
    SeasonPass::RefreshDailyState();
    EXPECT_EQ(SeasonId(), "winter:202612");
    EXPECT_TRUE(PassIsFilled());
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "changed", "claimable"}));

    SetDay(5);  // 31 December: the day's quests restart, the season stays
    SeasonPass::RefreshDailyState();
    EXPECT_TRUE(PassIsFilled());

    clock_->now = FirstMidnight + 6 * 86400;  // 1 January, 00:00:00
    // Filled again because the day change above dropped the daily progress and claims; otherwise
    // those two maps would be empty before the season change could clear them.
    FillPass();
    SeasonPass::RefreshDailyState();
    EXPECT_EQ(SeasonId(), "winter:202701");
    EXPECT_TRUE(PassIsEmpty());
}

// An id of the name alone is an older form of the current month's; a blank one is a fresh save's.
TEST_F(SeasonPassSeasonTest, AnOlderIdKeepsTheCurrentMonthAndABlankOneClearsIt) {
    SetConfig(R"({"seasonId":"winter"})");
    Data().SeasonPassSeasonId.SetValue(std::string("winter"));
    FillPass();
    SeasonPass::RefreshDailyState();
    EXPECT_EQ(SeasonId(), "winter:202612");
    EXPECT_TRUE(PassIsFilled());

    // The pass is still filled from above and the month has not moved, so the blank id alone
    // causes the clearing.
    Data().SeasonPassSeasonId.SetValue(std::string());
    SeasonPass::RefreshDailyState();
    EXPECT_EQ(SeasonId(), "winter:202612");
    EXPECT_TRUE(PassIsEmpty());
}

TEST_F(SeasonPassSeasonTest, ANewDayDropsTheDailyKeysOnly) {
    RecordPass();
    FillPass();
    // Keys without the "daily:" prefix stand for entries that must outlive the day.
    Data().SeasonPassQuestProgress.Set("season:9", 4);
    Data().SeasonPassQuestClaims.Set("season:9", 1);

    // 23:59:59 on 26 December, the last second of the stored day: nothing may change yet.
    clock_->now = FirstMidnight + 86400 - 1;
    SeasonPass::RefreshDailyState();
    EXPECT_TRUE(journal_.empty());
    EXPECT_EQ(Data().SeasonPassQuestProgress.Count(), 2u);

    // One second later the day is 27 December, and the whole reset is announced once.
    clock_->now = FirstMidnight + 86400;
    SeasonPass::RefreshDailyState();
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "changed", "claimable"}));
    EXPECT_EQ(Data().SeasonPassDailyDate.Value(), "20261227");
    EXPECT_FALSE(Data().SeasonPassQuestProgress.ContainsKey("daily:1"));
    EXPECT_FALSE(Data().SeasonPassQuestClaims.ContainsKey("daily:2"));
    EXPECT_TRUE(Data().SeasonPassQuestProgress.ContainsKey("season:9"));
    EXPECT_TRUE(Data().SeasonPassQuestClaims.ContainsKey("season:9"));
    EXPECT_TRUE(PassIsFilled());  // experience, passes and level claims last the month
}

TEST_F(SeasonPassSeasonTest, WithoutServerTimeTheStoredStateStaysAsItIs) {
    clock_->now.reset();
    FillPass();
    // With a known time this rename would be stored as "winter:202612". The id staying
    // "default:202612" shows that the refresh stopped before touching the save.
    SetConfig(R"({"seasonId":"winter"})");
    SeasonPass::RefreshDailyState();
    EXPECT_EQ(SeasonPass::QuestRows().size(), 3u);
    EXPECT_TRUE(PassIsFilled());
    EXPECT_EQ(SeasonId(), "default:202612");
    EXPECT_TRUE(journal_.empty());
    // The refresh asks for a clock synchronization instead of guessing the date; the quest list
    // stays readable and both timers show 0 meanwhile.
    EXPECT_GT(clock_->synchronizeRequests, 0);
    EXPECT_EQ(SeasonPass::SeasonRemainingSeconds(), 0);
    EXPECT_EQ(SeasonPass::DailyQuestRemainingSeconds(), 0);
}

TEST_F(SeasonPassSeasonTest, TheTimersCountToMidnightAndToTheSeasonEnd) {
    // The clock stands at noon, so half a day is left: 86400 - 43200 = 43200.
    EXPECT_EQ(SeasonPass::DailyQuestRemainingSeconds(), 43200);
    EXPECT_EQ(SeasonPass::SeasonRemainingSeconds(), 5 * 86400 + 43200);  // to 1 January
    // 09:00 at +09:00 is midnight UTC on 28 December, one and a half days away. A configured end
    // replaces the end of the month.
    SetConfig(R"({"endUtc":"2026-12-28T09:00:00+09:00"})");
    EXPECT_EQ(SeasonPass::SeasonRemainingSeconds(), 86400 + 43200);
    // An end already past gives 0, not a negative time.
    SetConfig(R"({"endUtc":"2026-12-20"})");
    EXPECT_EQ(SeasonPass::SeasonRemainingSeconds(), 0);
}

TEST_F(SeasonPassSeasonTest, TheSeasonEndReadsAsADateTimeWithItsOffset) {
    // Midnight UTC on 1 January 2027. The offset is subtracted to reach UTC: 19:00 at -0500 on 31
    // December is the same instant.
    const std::int64_t newYear = FirstMidnight + 6 * 86400;
    const struct {
        const char* text;
        std::optional<std::int64_t> unix;
    } cases[] = {
        {"2027-01-01", newYear},
        {" 2027-01-01T00:00:00Z ", newYear},
        {"2027-01-01 00:00:00", newYear},
        {"2027-01-01T09:00+09:00", newYear},
        {"2026-12-31T19:00:00-0500", newYear},
        {"2027-01-01T00:00:00.000Z", newYear},
        {"2027-01-01T00:00:00.25Z", newYear + 1},
        {"2027-02-30T00:00:00Z", std::nullopt},
        {"2027-01-01T24:00:00Z", std::nullopt},
        {"2027-01-01T00:00:00 PST", std::nullopt},
        {"soon", std::nullopt},
        {"", std::nullopt},
    };
    // A fraction of a second rounds up, so .25 ends one second later while .000 adds nothing. A
    // day or hour that does not exist, a zone name or free text gives no end at all.
    for (const auto& c : cases) {
        nlohmann::json json = {{"endUtc", c.text}};
        EXPECT_EQ(SeasonPassConfig::FromJson(json).EndUnixSeconds, c.unix) << c.text;
    }
}

TEST_F(SeasonPassSeasonTest, TheMultiplierRoundsTiesToEvenAndExperienceRoundsHalfUp) {
    RecordPass();
    const struct {
        float multiplier;
        std::int32_t permille;
    } steps[] = {{0, 1000}, {-2, 1000}, {0.8f, 1000}, {1.0625f, 1062}, {1.1875f, 1188}, {1.5f, 1500}, {1.2f, 1500}};
    // The steps run in order, since a lower value never replaces a higher one: 1.2 after 1.5
    // leaves 1500. 1.0625 is 1062.5 permille and goes to the even 1062, while 1187.5 goes to the
    // even 1188. Anything below 1.0 leaves 1000.
    for (const auto& step : steps) {
        SeasonPass::SetExpMultiplier(step.multiplier);
        EXPECT_EQ(SeasonPass::ExpMultiplierPermille(), step.permille) << step.multiplier;
    }
    // Only the three raises saved and announced, and never the claimable set.
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "changed", "save", "changed", "save", "changed"}));

    const struct {
        std::int32_t amount;
        bool applyMultiplier;
        std::int32_t added;
    } grants[] = {{3, true, 5}, {1, true, 2}, {3, false, 3}, {0, true, 0}, {-4, false, 0}};
    // The multiplier is now 1.5, so 3 gives 4.5 and adds 5, and 1 gives 1.5 and adds 2. Zero and
    // negative amounts add nothing.
    for (const auto& grant : grants) {
        const std::int32_t before = SeasonPass::Exp();
        SeasonPass::AddExp(grant.amount, grant.applyMultiplier);
        EXPECT_EQ(SeasonPass::Exp() - before, grant.added) << grant.amount;
    }
    // The shown count uses the same rounding as AddExp, so 3 appears as 5. Case, blanks and the
    // separator in the reward name do not matter, and other rewards are not multiplied.
    EXPECT_EQ(SeasonPass::DisplayRewardCount(" Pass-Exp", 10), 15);
    EXPECT_EQ(SeasonPass::DisplayRewardCount("pass exp", 3), 5);
    EXPECT_EQ(SeasonPass::DisplayRewardCount("Star", 10), 10);
    EXPECT_EQ(SeasonPass::DisplayRewardCount("Pass_Exp", 0), 0);
}

TEST_F(SeasonPassSeasonTest, ExperienceHoldsAtTheLargestValue) {
    Data().PassExp.SetValue(2147483600);
    // The sum would be 2147483700, 53 above the 32-bit limit, so it stops at the limit instead of
    // wrapping to a negative value.
    SeasonPass::AddExp(100, false);
    EXPECT_EQ(SeasonPass::Exp(), 2147483647);
}

TEST_F(SeasonPassSeasonTest, ThePassProductsAreOwnedForTheirSeasonOnly) {
    EXPECT_TRUE(SeasonPass::IsLimitedPassProduct("VR_PASS_VIP"));
    EXPECT_TRUE(SeasonPass::IsLimitedPassProduct("vr_pass_vip_plus"));
    EXPECT_FALSE(SeasonPass::IsLimitedPassProduct("vr_ad_remove"));

    EXPECT_FALSE(SeasonPass::IsPassProductPurchasedThisSeason("vr_pass_vip"));
    // The flag chooses the plus pass; with false the plain VIP pass is still recorded as bought.
    SeasonPass::SetVipOwned(false);
    EXPECT_TRUE(SeasonPass::IsPassProductPurchasedThisSeason("vr_pass_vip"));
    EXPECT_FALSE(SeasonPass::IsPassProductPurchasedThisSeason("vr_pass_vip_plus"));
    SeasonPass::SetVipOwned(true);
    EXPECT_TRUE(SeasonPass::IsPassProductPurchasedThisSeason("Vr_Pass_Vip_Plus"));
    EXPECT_FALSE(SeasonPass::IsPassProductPurchasedThisSeason("vr_ad_remove"));

    // Day 6 is 1 January, a new season. The test makes no refresh call of its own before asking.
    SetDay(6);
    EXPECT_FALSE(SeasonPass::IsPassProductPurchasedThisSeason("vr_pass_vip"));
    EXPECT_FALSE(SeasonPass::IsPassProductPurchasedThisSeason("vr_pass_vip_plus"));
}

}  // namespace
}  // namespace quorbit
