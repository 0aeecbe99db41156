/*
 * Drives the ticket store through the player's saved data and checks both the count it returns and
 * the journal of saves each call causes. Add and TryConsume save at once, while Amount may only
 * ask for a deferred save, when it moves a count from the legacy key to the owned one. Tests
 * therefore clear journal_ after their setup calls, so that it holds nothing but the saves of the
 * calls under test.
 */
#include "online/NoticeContentTickets.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/save/AccountRuntimeGate.h"
#include "core/save/PlayerSaveDirtySignal.h"
#include "core/save/ProcessPlayerData.h"
#include "game/progression/EquipmentItemsTest.h"

namespace quorbit {
namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

class NoticeContentTicketsTest : public testing_support::EquipmentItemsTest {
protected:
    void SetUp() override {
        EquipmentItemsTest::SetUp();
        // Journals a request for a later save under its own name, so that a test can tell it from
        // the "save" entry of an immediate one.
        Record(PlayerSaveDirtySignal::Requested(), "deferred save");
    }

    static PlayerData::IntMap& Keys() { return ProcessPlayerData().PermanentUnlocks; }
    static std::int32_t Tickets() { return NoticeContentTickets::Amount(ContentType::MilkyWay); }
};

TEST_F(NoticeContentTicketsTest, OnlyMilkyWayReceivesTicketsAndTheyAreSavedAtOnce) {
    EXPECT_EQ(Tickets(), 0);
    EXPECT_TRUE(NoticeContentTickets::Add(ContentType::MilkyWay, 2));
    EXPECT_TRUE(NoticeContentTickets::Add(ContentType::MilkyWay, 3));
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "save"}));
    EXPECT_EQ(Keys()["OwnedContentTicket:MilkyWay"], 5);

    EXPECT_FALSE(NoticeContentTickets::Add(ContentType::Boss, 2));
    EXPECT_FALSE(NoticeContentTickets::Add(ContentType::MilkyWay, 0));
    EXPECT_FALSE(NoticeContentTickets::Add(ContentType::MilkyWay, -4));
    EXPECT_EQ(Tickets(), 5);
    EXPECT_EQ(NoticeContentTickets::Amount(ContentType::Boss), 0);

    // 5 + Max does not fit in 32 bits: the add still succeeds, and the count stops at Max instead
    // of wrapping to a negative number.
    EXPECT_TRUE(NoticeContentTickets::Add(ContentType::MilkyWay, Max));
    EXPECT_EQ(Tickets(), Max);
}

TEST_F(NoticeContentTicketsTest, ConsumingTakesOneAndDropsTheKeyAtZero) {
    ASSERT_TRUE(NoticeContentTickets::Add(ContentType::MilkyWay, 2));
    journal_.clear();
    EXPECT_TRUE(NoticeContentTickets::TryConsume(ContentType::MilkyWay));
    EXPECT_EQ(Tickets(), 1);
    EXPECT_TRUE(NoticeContentTickets::TryConsume(ContentType::MilkyWay));
    EXPECT_FALSE(Keys().ContainsKey("OwnedContentTicket:MilkyWay"));
    EXPECT_FALSE(NoticeContentTickets::TryConsume(ContentType::MilkyWay));
    // Three calls but two saves: the refused third one writes nothing.
    EXPECT_EQ(journal_, (std::vector<std::string>{"save", "save"}));
}

TEST_F(NoticeContentTicketsTest, AClosedAccountGateRefusesEveryChange) {
    ASSERT_TRUE(NoticeContentTickets::Add(ContentType::MilkyWay, 1));
    journal_.clear();
    // Held in a local so that the gate stays closed through all the checks below.
    const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_switch");
    EXPECT_FALSE(NoticeContentTickets::Add(ContentType::MilkyWay, 1));
    EXPECT_FALSE(NoticeContentTickets::TryConsume(ContentType::MilkyWay));
    EXPECT_EQ(Tickets(), 1);
    EXPECT_TRUE(journal_.empty());
}

TEST_F(NoticeContentTicketsTest, ALegacyCountMovesOnceOntoTheOwnedOne) {
    const struct {
        const char* name;
        std::int32_t owned;  // 0 for no key
        std::int32_t legacy;
        std::int32_t expected;
    } cases[] = {
        {"legacy only", 0, 3, 3},
        {"both added", 2, 3, 5},
        {"held at the largest int", Max, 1, Max},
        {"a negative legacy count is dropped", 4, -2, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, so without this the 5 left by "both added" would be part of
        // the next case's count.
        Keys().Clear();
        if (c.owned > 0) Keys().Set("OwnedContentTicket:MilkyWay", c.owned);
        Keys().Set("NoticeTicket:MilkyWay", c.legacy);
        journal_.clear();
        // The read itself does the move: for owned 2 and legacy 3 it stores 5, removes the legacy
        // key and requests one deferred save. The second read below must find nothing left to
        // move, or the legacy 3 would be counted twice.
        EXPECT_EQ(Tickets(), c.expected);
        EXPECT_EQ(journal_, (std::vector<std::string>{"deferred save"}));
        EXPECT_FALSE(Keys().ContainsKey("NoticeTicket:MilkyWay"));
        EXPECT_EQ(Tickets(), c.expected);
        EXPECT_EQ(journal_.size(), 1u);
    }
}

TEST_F(NoticeContentTicketsTest, ANegativeStoredCountReadsAsNone) {
    Keys().Set("OwnedContentTicket:MilkyWay", -3);
    EXPECT_EQ(Tickets(), 0);
    EXPECT_FALSE(NoticeContentTickets::TryConsume(ContentType::MilkyWay));
    // The stored -3 counts as zero before the add, so the result is 2 and not -1.
    EXPECT_TRUE(NoticeContentTickets::Add(ContentType::MilkyWay, 2));
    EXPECT_EQ(Tickets(), 2);
}

}  // namespace
}  // namespace quorbit
