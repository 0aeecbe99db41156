/*
 * Checks how a reward word, a count and a context turn into a grant. Words are normalised, then
 * matched to a wallet, the pass experience, tickets or a weapon row or grade, while the context
 * names the caller in warnings and picks the analytics source. Most checks compare state before
 * and after a grant, so both missing and misplaced credits show. Refusals must leave everything
 * untouched, except that weapons granted before the inventory filled up are kept.
 */
#include "progression/RewardGrantService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/rows/WeaponRow.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Log.h"
#include "game/progression/RewardGrantTest.h"
#include "online/NoticeContentTickets.h"
#include "progression/ItemText.h"
#include "progression/Weapons.h"

namespace quorbit {
namespace {

class RewardGrantServiceTest : public testing_support::RewardGrantTest {
protected:
    // B weapons come only as Spread.
    void LoadWeaponTable() {
        // Fan is the sole B row and Lance the sole S row, so a grant by grade has a predictable
        // type despite the random pick.
        SetTable<WeaponRow>("Weapon",
                            "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,"
                            "MinimumInterval,ExpectedHits\nFan,weapon_fan,B,Spread,100,2,4,7,1.5,0.1,0\n"
                            "Lance,weapon_lance,S,Pierce,900,2,4,7,0,0.1,0\n");
    }
    // D Projectiles in the first `count` cells.
    static void FillInventory(int count) {
        // Weapon n gets id n and slot n - 1. WeaponNextId holds the last id in use, so it is set
        // to count; weapons granted later then have higher ids and OwnedAbove(count) finds just
        // those.
        PlayerData& data = ProcessPlayerData();
        for (std::int32_t id = 1; id <= count; ++id) {
            data.OwnedWeapons.Add(EncodeWeapon({id, WeaponGrade::D, WeaponType::Projectile}));
            data.WeaponInventorySlots.Set(std::to_string(id), id - 1);
        }
        data.WeaponNextId.SetValue(count);
    }
    static std::vector<WeaponInstance> OwnedAbove(std::int32_t id) {
        std::vector<WeaponInstance> owned;
        for (const WeaponInstance& weapon : Weapons::Owned())
            if (weapon.Id > id) owned.push_back(weapon);
        return owned;
    }
};

TEST_F(RewardGrantServiceTest, EveryCurrencyWordReachesItsWallet) {
    struct Case {
        const char* word;
        const char* balance;
    };
    for (const Case& c : {Case{"Gold", "Gold"}, Case{" coin ", "Gold"}, Case{"Star", "Star"}, Case{"DIAMOND", "Star"},
                          Case{"engine", "EngineCoin"}, Case{"Engine Coin", "EngineCoin"},
                          Case{"Training", "TrainingPoint"}, Case{"Training Point", "TrainingPoint"},
                          Case{"PurpleCore", "PurpleCore"}, Case{" yellowcore", "YellowCore"}}) {
        SCOPED_TRACE(c.word);
        // Taken anew for each word, since the balances add up over the loop: Gold, for instance,
        // is credited twice.
        Balances expected = Current();
        expected[c.balance] += 7;
        EXPECT_TRUE(RewardGrantService::TryGrant(c.word, 7, false, "guide_quest"));
        EXPECT_EQ(Current(), expected);
    }
    // The cores report their earning with the caller's source word.
    EXPECT_EQ(analytics_->earned, (std::vector<std::string>{"purple_core mission 7 7", "yellow_core mission 7 7"}));
}

TEST_F(RewardGrantServiceTest, PassExperienceWordsAreUnderstoodWhateverTheirSpelling) {
    engine::LogCapture log;
    for (const char* word : {"pass_exp", "Pass-Exp", "PASS_EXP", "pass exp", " PassExp "}) {
        SCOPED_TRACE(word);
        EXPECT_TRUE(RewardGrantService::TryGrant(word, 40, false, "Store"));
    }
    // An unrecognised word would leave a warning, so an empty log confirms that each spelling was
    // matched.
    EXPECT_TRUE(log.Messages().empty());
    // Normalising trims, lowers the case and turns hyphens into underscores, but drops inner
    // spaces. That gives two forms, pass_exp and passexp, and the grant has to accept both.
    EXPECT_EQ(RewardGrantService::Normalize(" Pass-Exp\t"), "pass_exp");
    EXPECT_EQ(RewardGrantService::Normalize("pass exp"), "passexp");
}

TEST_F(RewardGrantServiceTest, RefusedGrantsChangeNothing) {
    struct Case {
        const char* name;
        const char* word;
        std::int32_t count;
        const char* warning;  // empty for none
    };
    // Taken once for the whole loop, because no case may move a balance.
    const Balances before = Current();
    // A count of zero or less, a blank word and None are refused silently. Only a real but unknown
    // word warns, and the warning quotes it as it was given, not normalised.
    for (const Case& c : {Case{"no count", "Star", 0, ""}, Case{"negative count", "Gold", -3, ""},
                          Case{"empty word", "", 5, ""}, Case{"blank word", "  ", 5, ""}, Case{"none", "None", 5, ""},
                          Case{"ruby has no reward word", "Ruby", 5, "[notice] Unknown reward type 'Ruby'."},
                          Case{"a core's analytics word is no reward word", "purple_core", 5,
                               "[notice] Unknown reward type 'purple_core'."}}) {
        SCOPED_TRACE(c.name);
        // A new capture for each case keeps earlier warnings out of the comparison.
        engine::LogCapture log;
        EXPECT_FALSE(RewardGrantService::TryGrant(c.word, c.count, false, "notice"));
        EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
                  std::string(c.warning).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    }
    EXPECT_EQ(Current(), before);
    EXPECT_TRUE(analytics_->earned.empty());
}

TEST_F(RewardGrantServiceTest, AClosedAccountGateRefusesEveryWord) {
    // Without rows, Fan and B could be refused for lack of a weapon and not because of the gate.
    LoadWeaponTable();
    const Balances before = Current();
    // The gate stays closed for as long as this object lives, here to the end of the test.
    const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_switch");
    for (const char* word :
         {"Gold", "Star", "EngineCoin", "TrainingPoint", "GreenCore", "pass_exp", "milky_way_ticket", "Fan", "B"}) {
        SCOPED_TRACE(word);
        EXPECT_FALSE(RewardGrantService::TryGrant(word, 3, false, "Store"));
    }
    EXPECT_EQ(Current(), before);
    EXPECT_TRUE(Weapons::Owned().empty());
    EXPECT_EQ(NoticeContentTickets::Amount(ContentType::MilkyWay), 0);
}

TEST_F(RewardGrantServiceTest, TicketWordsAddMilkyWayTickets) {
    EXPECT_TRUE(RewardGrantService::TryGrant("Milky-Way-Ticket", 2, false, "notice"));
    EXPECT_TRUE(RewardGrantService::TryGrant(" milkywayticket", 1, false, "notice"));
    // Both spellings add to one counter: 2 + 1.
    EXPECT_EQ(NoticeContentTickets::Amount(ContentType::MilkyWay), 3);
}

TEST_F(RewardGrantServiceTest, WeaponWordsGrantWeaponsOfTheirRowOrGrade) {
    LoadWeaponTable();
    struct Case {
        // Fan is a Name cell, weapon_lance a Localize cell, and b a grade in lower case.
        const char* word;
        WeaponGrade grade;
        WeaponType type;
    };
    // Grade B has only the Spread row, so a random B is a Spread too.
    for (const Case& c :
         {Case{"Fan", WeaponGrade::B, WeaponType::Spread}, Case{"weapon_lance", WeaponGrade::S, WeaponType::Pierce},
          Case{"b", WeaponGrade::B, WeaponType::Spread}}) {
        SCOPED_TRACE(c.word);
        // Ids keep growing from case to case, so the last one used marks where this case's weapons
        // begin.
        const std::int32_t last = ProcessPlayerData().WeaponNextId.Value();
        EXPECT_TRUE(RewardGrantService::TryGrant(c.word, 2, false, "Store"));
        const std::vector<WeaponInstance> granted = OwnedAbove(last);
        ASSERT_EQ(granted.size(), 2u);
        for (const WeaponInstance& weapon : granted) {
            EXPECT_EQ(weapon.Grade, c.grade);
            EXPECT_EQ(weapon.Type, c.type);
        }
    }
}

TEST_F(RewardGrantServiceTest, AFullInventoryKeepsTheWeaponsGrantedBeforeIt) {
    LoadWeaponTable();
    // Leaves exactly one free slot for the three weapons requested below.
    FillInventory(Weapons::MaxInventorySlots - 1);
    engine::LogCapture log;
    // The result is true as soon as one weapon was granted, even though two of the three are
    // missing.
    EXPECT_TRUE(RewardGrantService::TryGrant("b", 3, false, "guide_quest"));
    ASSERT_EQ(OwnedAbove(Weapons::MaxInventorySlots - 1).size(), 1u);
    EXPECT_EQ(OwnedAbove(Weapons::MaxInventorySlots - 1)[0].Grade, WeaponGrade::B);
    const std::string full = "[guide_quest] Failed to grant weapon reward 'b'. Weapon inventory is full.";
    // A single warning for two missing weapons: the grant stops at the first refusal and does not
    // try the third.
    EXPECT_EQ(log.Messages(engine::LogLevel::Warning), std::vector<std::string>{full});

    // With no room at all, the first refusal is the result.
    EXPECT_FALSE(RewardGrantService::TryGrant("b", 3, false, "guide_quest"));
    EXPECT_EQ(Weapons::Owned().size(), std::size_t{Weapons::MaxInventorySlots});
    // One warning from each call; the second call stopped at its first weapon.
    EXPECT_EQ(log.Count(full), 2);
}

TEST_F(RewardGrantServiceTest, ContextsMapToAnalyticsSourcesByTheFirstWordTheyContain) {
    struct Case {
        // Words are matched as substrings in any case and in a fixed order, not by their position
        // in the text. "season pass quest" gives mission because quest is looked for before season
        // pass, and "mail_store" gives mail before store. LeaderboardService gives ad because
        // "Leaderboard" contains those letters. A context with no known word, or an empty one,
        // falls back to stage_clear.
        const char* context;
        const char* source;
    };
    for (const Case& c :
         {Case{"guide_quest", "mission"}, Case{"DailyMission", "mission"}, Case{"SeasonPass", "season_pass"},
          Case{"season pass quest", "mission"}, Case{"attendance", "attendance"}, Case{"offline_ad", "offline"},
          Case{"Inbox", "mail"}, Case{"mail_store", "mail"}, Case{"Store", "iap"}, Case{"LevelUpIapOffers", "iap"},
          Case{"LeaderboardService", "ad"}, Case{"content_settlement_ad_bonus", "ad"},
          Case{"content_settlement_base", "stage_clear"}, Case{"notice", "stage_clear"},
          Case{"survey_reward", "stage_clear"}, Case{"", "stage_clear"}}) {
        SCOPED_TRACE(c.context);
        EXPECT_EQ(RewardGrantService::RewardSource(c.context), c.source);
    }
}

}  // namespace
}  // namespace quorbit
