/*
 * Exercises the daily entry rules of contents against the fixture's Content rows: free entries,
 * adverts, tickets, held entries and the change of day. A test begins an entry, may end it with
 * Complete or Cancel, then reads the counts back through the service or straight from the player
 * data. Saves and change events land in one shared journal, so their order can be checked, and
 * tests clear it just before the step they measure. SetDay drives the server clock, and moving to
 * another day gives a case fresh counts.
 */
#include "modes/entries/ContentEntryService.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/data/EnumNames.h"
#include "core/data/GameData.h"
#include "core/data/rows/PassSeasonQuestRow.h"
#include "core/save/ProcessPlayerData.h"
#include "framework/save/Save.h"
#include "game/modes/ContentTableTest.h"
#include "online/NoticeContentTickets.h"
#include "progression/SeasonPass.h"

namespace quorbit {
namespace {

// Starts every test on day 0 with the service's change event recorded as "changed" in the journal.
// The Content rows come from the base class: Boss allows 3 free and 2 advert entries, Challenge 5
// and 2, MilkyWay 3 and 1, and Invasion has 0 for both.
class ContentEntryServiceTest : public testing_support::ContentTableTest {
protected:
    void SetUp() override {
        ContentTableTest::SetUp();
        SetDay(0);
        Record(ContentEntryService::Changed(), "changed");
    }

    static PlayerData& Data() { return ProcessPlayerData(); }
    // Reads the saved mark of a held entry: 1 for one begun free, 2 for one begun with an advert,
    // and 0 when nothing is held.
    static std::int32_t Marker(ContentType content) {
        std::int32_t marker = 0;
        Data().ContentEntryActive.TryGetValue(EnumName(content), marker);
        return marker;
    }
    // Today's free entries of the content already used.
    static void UseEntries(ContentType content, std::int32_t used) {
        // The refresh has to come first. The first service call of a new day empties the daily
        // counts, so a count written before it would be wiped before the test could use it.
        ContentEntryService::RefreshDailyState();
        Data().ContentEntryCountsDaily.Set(EnumName(content), used);
    }
};

// RemainingToday adds the tickets to the free entries, so 3 free and 2 tickets start at 5. The
// ticket entries leave UsedToday at 3, and the last one removes the ticket's key from the player
// data instead of leaving a zero there.
TEST_F(ContentEntryServiceTest, ThreeFreeEntriesThenTwoTicketsCountDownFromFive) {
    ASSERT_TRUE(NoticeContentTickets::Add(ContentType::MilkyWay, 2));
    std::vector<std::int32_t> remaining{ContentEntryService::RemainingToday(ContentType::MilkyWay)};
    std::vector<std::string> types;
    // CanEnter ends the loop once both free entries and tickets are gone. MilkyWay holds no entry,
    // so each pass is a new charged start and needs no Complete.
    while (ContentEntryService::CanEnter(ContentType::MilkyWay)) {
        ASSERT_TRUE(ContentEntryService::TryBegin(ContentType::MilkyWay));
        types.push_back(ContentEntryService::AnalyticsEntryType(ContentType::MilkyWay));
        remaining.push_back(ContentEntryService::RemainingToday(ContentType::MilkyWay));
    }
    EXPECT_EQ(remaining, (std::vector<std::int32_t>{5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(types, (std::vector<std::string>{"free", "free", "free", "ticket", "ticket"}));
    EXPECT_FALSE(ContentEntryService::TryBegin(ContentType::MilkyWay));
    EXPECT_EQ(ContentEntryService::UsedToday(ContentType::MilkyWay), 3);
    EXPECT_FALSE(Data().PermanentUnlocks.ContainsKey("OwnedContentTicket:MilkyWay"));
    EXPECT_FALSE(ContentEntryService::IsActive(ContentType::MilkyWay));
}

// A ticket is used only when both conditions hold: one is owned and the 3 free entries are spent.
TEST_F(ContentEntryServiceTest, UsesTicketOnlyOnceTheFreeEntriesAreGone) {
    EXPECT_FALSE(ContentEntryService::UsesTicket(ContentType::MilkyWay));
    ASSERT_TRUE(NoticeContentTickets::Add(ContentType::MilkyWay, 1));
    EXPECT_FALSE(ContentEntryService::UsesTicket(ContentType::MilkyWay));
    UseEntries(ContentType::MilkyWay, 3);
    EXPECT_TRUE(ContentEntryService::UsesTicket(ContentType::MilkyWay));
    // The analytics type describes an entry already begun, not the next one. Nothing has begun
    // here, so it stays at "free" although a ticket would be used.
    EXPECT_EQ(ContentEntryService::AnalyticsEntryType(ContentType::MilkyWay), "free");
}

TEST_F(ContentEntryServiceTest, AHeldEntryIsChargedWhenItsRunEnds) {
    // Complete charges the count that matches how the entry was begun. Cancel gives a free entry
    // back, but an advert entry stays charged, hence adUsed 1 in the last row.
    const struct {
        const char* name;
        bool (*begin)(ContentType);
        void (*end)(ContentType);
        std::int32_t used, adUsed;
    } cases[] = {
        {"free, completed", &ContentEntryService::TryBegin, &ContentEntryService::Complete, 1, 0},
        {"advert, completed", &ContentEntryService::TryBeginAd, &ContentEntryService::Complete, 0, 1},
        {"free, cancelled", &ContentEntryService::TryBegin, &ContentEntryService::Cancel, 0, 0},
        {"advert, cancelled", &ContentEntryService::TryBeginAd, &ContentEntryService::Cancel, 0, 1},
    };
    for (int day = 0; const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case moves to its own day, starting with day 1, so the charges of the case before
        // do not show in its counts.
        SetDay(++day);
        ASSERT_TRUE(c.begin(ContentType::Boss));
        EXPECT_TRUE(ContentEntryService::IsActive(ContentType::Boss));
        EXPECT_EQ(ContentEntryService::UsedToday(ContentType::Boss), 0);
        // Drops whatever the start wrote, so the journal below shows that ending the entry saves
        // once and announces once, in that order.
        journal_.clear();
        c.end(ContentType::Boss);
        EXPECT_EQ(journal_, (std::vector<std::string>{"save", "changed"}));
        EXPECT_FALSE(ContentEntryService::IsActive(ContentType::Boss));
        EXPECT_EQ(ContentEntryService::UsedToday(ContentType::Boss), c.used);
        EXPECT_EQ(ContentEntryService::AdUsedToday(ContentType::Boss), c.adUsed);
    }
}

// However often the content is entered again while the entry is held, before or after a restart, by a free
// start or an advert, and whatever it was begun with, the held entry is charged exactly once.
TEST_F(ContentEntryServiceTest, ReEnteringAHeldEntryChargesNothingMore) {
    const struct {
        const char* name;
        bool (*begin)(ContentType);
        std::int32_t marker;
        const char* type;
        std::int32_t usedAfter, adUsedAfter;
    } cases[] = {
        {"advert", &ContentEntryService::TryBeginAd, 2, "ad", 3, 1},
        {"free", &ContentEntryService::TryBegin, 1, "free", 3, 0},
    };
    for (int day = 0; const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDay(++day);
        // The advert case starts with all 3 free entries spent, the free case with 2 spent and its
        // last one about to be held. Both therefore finish at 3 used, and only the advert case
        // adds an advert entry.
        UseEntries(ContentType::Boss, c.marker == 2 ? 3 : 2);
        ASSERT_TRUE(c.begin(ContentType::Boss));
        // A restart: the held entry comes back from the save, the entry types start afresh.
        halvicorn::Save::ReloadAll();
        ContentEntryService::ResetStatics();
        // Subscribed again so that the empty journal checked below does not depend on the earlier
        // subscription outliving the reset.
        Record(ContentEntryService::Changed(), "changed");
        EXPECT_EQ(Marker(ContentType::Boss), c.marker);
        journal_.clear();
        for (int again = 0; again < 2; ++again) {
            // In the advert case no free entry is left, so this holds only because the entry is
            // still held.
            EXPECT_TRUE(ContentEntryService::CanEnter(ContentType::Boss));
            EXPECT_TRUE(ContentEntryService::TryBegin(ContentType::Boss));
            EXPECT_TRUE(ContentEntryService::TryBeginAd(ContentType::Boss));
        }
        EXPECT_TRUE(journal_.empty());
        EXPECT_EQ(Marker(ContentType::Boss), c.marker);
        // The last start in the loop was an advert one in both cases, yet the type follows the
        // saved mark.
        EXPECT_EQ(ContentEntryService::AnalyticsEntryType(ContentType::Boss), c.type);
        ContentEntryService::Complete(ContentType::Boss);
        // The second call finds nothing held and must charge nothing.
        ContentEntryService::Complete(ContentType::Boss);
        EXPECT_EQ(ContentEntryService::UsedToday(ContentType::Boss), c.usedAfter);
        EXPECT_EQ(ContentEntryService::AdUsedToday(ContentType::Boss), c.adUsedAfter);
        EXPECT_FALSE(ContentEntryService::CanEnter(ContentType::Boss));
    }
}

// Two completed adverts reach Challenge's limit of 2 while its 5 free entries stay untouched. The
// two kinds are counted apart.
TEST_F(ContentEntryServiceTest, AdvertEntriesAreCountedUpToTheirLimit) {
    EXPECT_EQ(ContentEntryService::AnalyticsEntryType(ContentType::Challenge), "free");
    for (int entry = 0; entry < 2; ++entry) {
        ASSERT_TRUE(ContentEntryService::TryBeginAd(ContentType::Challenge));
        ContentEntryService::Complete(ContentType::Challenge);
    }
    EXPECT_EQ(ContentEntryService::AnalyticsEntryType(ContentType::Challenge), "ad");
    EXPECT_FALSE(ContentEntryService::CanEnterWithAd(ContentType::Challenge));
    EXPECT_FALSE(ContentEntryService::TryBeginAd(ContentType::Challenge));
    EXPECT_EQ(ContentEntryService::AdUsedToday(ContentType::Challenge), 2);
    EXPECT_EQ(ContentEntryService::UsedToday(ContentType::Challenge), 0);

    // A limit of 0 means opposite things in the two columns: Invasion has unlimited free entries
    // but no advert entry at all.
    EXPECT_FALSE(ContentEntryService::CanEnterWithAd(ContentType::Invasion));
    EXPECT_FALSE(ContentEntryService::TryBeginAd(ContentType::Invasion));
    // MilkyWay takes its advert entry at once and holds nothing.
    ASSERT_TRUE(ContentEntryService::TryBeginAd(ContentType::MilkyWay));
    EXPECT_FALSE(ContentEntryService::IsActive(ContentType::MilkyWay));
    EXPECT_EQ(ContentEntryService::AdUsedToday(ContentType::MilkyWay), 1);
}

// Free entries of Invasion are still counted, 40 becoming 41, though the remaining number is
// reported as the largest int32. Nothing is held, so Complete adds no second charge.
TEST_F(ContentEntryServiceTest, AnUnlimitedContentCountsItsEntriesAtOnce) {
    UseEntries(ContentType::Invasion, 40);
    EXPECT_EQ(ContentEntryService::RemainingToday(ContentType::Invasion), std::numeric_limits<std::int32_t>::max());
    ASSERT_TRUE(ContentEntryService::TryBegin(ContentType::Invasion));
    EXPECT_EQ(ContentEntryService::UsedToday(ContentType::Invasion), 41);
    EXPECT_FALSE(ContentEntryService::IsActive(ContentType::Invasion));
    ContentEntryService::Complete(ContentType::Invasion);
    EXPECT_EQ(ContentEntryService::UsedToday(ContentType::Invasion), 41);
}

TEST_F(ContentEntryServiceTest, MilkyWayIsChargedAtEntryAndOnlyItsCompletionReportsToThePass) {
    SetTable<PassSeasonQuestRow>(
        "Pass_Season_Quest",
        "Quest_Number,IsVIP,Quest_Type,Description,Localize,Quest_Count,Reward_Type,"
        "Reward_Count,Get_Again,Get_Again_Reward_Count\n1,FALSE,MilkyWay,d,k,5,Star,1,FALSE,0\n");
    SeasonPass::RefreshDailyState();
    // Looks the progress up anew on each call, so it can be compared before and after a run.
    const auto runs = [] { return SeasonPass::QuestState(GameData::Get<PassSeasonQuestRow>("1")).Progress; };

    ASSERT_TRUE(ContentEntryService::TryBegin(ContentType::MilkyWay));
    EXPECT_EQ(ContentEntryService::UsedToday(ContentType::MilkyWay), 1);
    // MilkyWay was charged when it began, so Cancel gives nothing back, and it leaves the quest
    // progress at 0 as well.
    ContentEntryService::Cancel(ContentType::MilkyWay);
    EXPECT_EQ(runs(), 0);
    EXPECT_EQ(ContentEntryService::UsedToday(ContentType::MilkyWay), 1);

    ASSERT_TRUE(ContentEntryService::TryBegin(ContentType::MilkyWay));
    ContentEntryService::Complete(ContentType::MilkyWay);
    EXPECT_EQ(runs(), 1);
    EXPECT_EQ(ContentEntryService::UsedToday(ContentType::MilkyWay), 2);
}

TEST_F(ContentEntryServiceTest, ANewServerDayClearsEveryCountWithOneChange) {
    ASSERT_TRUE(ContentEntryService::TryBegin(ContentType::Boss));
    ASSERT_TRUE(ContentEntryService::TryBegin(ContentType::Challenge));
    ContentEntryService::Complete(ContentType::Challenge);
    ASSERT_TRUE(ContentEntryService::TryBeginAd(ContentType::MilkyWay));
    // A key that is no content name. It shows that the new day empties the whole map, not just the
    // entries of known contents.
    Data().ContentEntryCountsDaily.Set("WeeklyBoss.Entry.7", 2);
    EXPECT_EQ(Data().ContentEntryDate.Value().value_or(""), "20261226");

    SetDay(1);
    journal_.clear();
    // This read is what notices the new day. It clears the counts, the adverts and the held Boss
    // entry together, with one save and one event.
    EXPECT_EQ(ContentEntryService::UsedToday(ContentType::Challenge), 0);
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "changed"}));
    EXPECT_EQ(Data().ContentEntryDate.Value().value_or(""), "20261227");
    EXPECT_EQ(Data().ContentEntryCountsDaily.Count(), 0u);
    EXPECT_EQ(Data().ContentAdEntryCountsDaily.Count(), 0u);
    EXPECT_EQ(Data().ContentEntryActive.Count(), 0u);
    // Yesterday's held Boss entry is dropped without being charged to today, and this further read
    // adds nothing to the journal.
    EXPECT_EQ(ContentEntryService::RemainingToday(ContentType::Boss), 3);
    EXPECT_EQ(journal_.size(), 2u);
}

// With 1 of 3 Boss entries used, a start would normally succeed. Without a server time it is
// refused, while reads keep the stored count and neither clear nor save anything.
TEST_F(ContentEntryServiceTest, WithoutServerTimeNothingBeginsAndReadsShowTheStoredCounts) {
    UseEntries(ContentType::Boss, 1);
    clock_->now.reset();
    journal_.clear();
    EXPECT_FALSE(ContentEntryService::TryBegin(ContentType::Boss));
    EXPECT_FALSE(ContentEntryService::TryBeginAd(ContentType::Boss));
    EXPECT_EQ(ContentEntryService::UsedToday(ContentType::Boss), 1);
    EXPECT_TRUE(journal_.empty());
    EXPECT_GT(clock_->synchronizeRequests, 0);
}

// Tickets are changed outside the service, yet adding and consuming each save once and then raise
// the service's own change event, so its listeners need no second subscription.
TEST_F(ContentEntryServiceTest, TicketChangesAreAnnounced) {
    ASSERT_TRUE(NoticeContentTickets::Add(ContentType::MilkyWay, 1));
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "changed"}));
    journal_.clear();
    ASSERT_TRUE(NoticeContentTickets::TryConsume(ContentType::MilkyWay));
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "changed"}));
}

}  // namespace
}  // namespace quorbit
