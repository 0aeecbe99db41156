/*
 * Pays rewards through Rewards and reads the result back from the gold wallet, the star count, the
 * fake progression's medal list or the log. A grant looks its id up in the reward database, picks
 * the payout by the record's kind and, for gold, multiplies the base amount by the progression's
 * factors. The fixture points the resource root at a temporary folder, so a test decides whether a
 * database exists by writing one before its first grant. The remaining tests parse a database or a
 * weighted table straight from JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/currency/GoldWallet.h"
#include "core/currency/Stars.h"
#include "core/rewards/RewardDatabase.h"
#include "core/rewards/RewardTable.h"
#include "core/rewards/Rewards.h"
#include "core/save/ProcessPlayerData.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

using namespace quorbit;

// Gold factors chosen so that each one shows in the product: 2 × 1.5 × 2 × 1.25 × (3 or 4).
class FakeProgression final : public IRewardProgression {
public:
    BigNumber GoldGainValue() override { return BigNumber::FromLong(2); }
    // The level itself is the gain, so a call with level 5 puts 5 in the product where the plain
    // gain would put 2.
    BigNumber GoldGainValueAtGoldLevel(std::int32_t goldLevel) override { return BigNumber::FromLong(goldLevel); }
    float SkinGoldMultiplier() override { return skin; }
    float EngineGoldMultiplier() override { return 2.0f; }
    double LaboratoryGoldMultiplier() override { return 1.25; }
    double LaboratoryOfflineRewardMultiplier() override { return 4.0; }
    float AdGoldMultiplier() override { return 3.0f; }
    // The name is recorded before the answer is given, so a refused medal shows up in the list
    // too.
    bool GrantMedal(std::string_view name) override {
        medals.emplace_back(name);
        return medalGrants;
    }

    float skin = 1.5f;
    bool medalGrants = true;
    std::vector<std::string> medals;
};

class RewardsTest : public testing_support::EngineTest {
protected:
    // The fake is shared with Rewards, so a test that changes progression_ afterwards changes what
    // the next grant reads. The wallet starts at zero, which lets the tests compare absolute
    // totals.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(assets_.Path());
        Rewards::SetProgression(progression_);
        GoldWallet::Set(BigNumber::Zero, "test");
    }

    // The stream is a temporary that closes at the end of the statement, so the whole text is on
    // disk before the next line can load it.
    void WriteDatabase(const std::string& json) { std::ofstream(assets_.Path() / "RewardDatabase.json") << json; }
    static std::int64_t Gold() { return GoldWallet::AmountLongClamped(); }

    testing_support::TempFolder assets_;
    std::shared_ptr<FakeProgression> progression_ = std::make_shared<FakeProgression>();
};

TEST_F(RewardsTest, TheGoldFormulaMultipliesEveryFactorInOrder) {
    const BigNumber base = BigNumber::FromLong(100);
    // 100 × 2 × 1.5 × 2 × 1.25 × 3 = 2250.
    EXPECT_EQ(Rewards::GoldAmount(base).ToLongClamped(), 2250);         // advert factor 3
    EXPECT_EQ(Rewards::OfflineGoldAmount(base).ToLongClamped(), 3000);  // offline factor 4 instead
    // Gold level 5 replaces the gain of 2: 100 × 5 × 1.5 × 2 × 1.25 × 4 = 7500.
    EXPECT_EQ(Rewards::OfflineGoldAmount(base, 5).ToLongClamped(), 7500);
    // Taken while the skin factor is still 1.5. The zero set next wipes out a freshly computed
    // amount but must not reach an amount computed from this copy.
    const Rewards::GoldFactors factors = Rewards::OfflineGoldFactors();
    progression_->skin = 0;
    EXPECT_TRUE(Rewards::GoldAmount(base).IsZero());
    EXPECT_EQ(Rewards::OfflineGoldAmount(base, 5, factors).ToLongClamped(), 7500);  // the factors as read

    // With no progression every factor counts as 1, so the base amount comes back as it is.
    Rewards::SetProgression(nullptr);
    EXPECT_EQ(Rewards::GoldAmount(base).ToLongClamped(), 100);
}

TEST_F(RewardsTest, RecordsPayByKindAndUnknownIdsPayTheFallbackGold) {
    WriteDatabase(R"({"_rewards":[
        {"_id":"coin","_kind":"Gold"},
        {"_id":"bag","_kind":0,"_amount":7,"_goldAmountBig":"1e3"},
        {"_id":"gem","_kind":"Gem","_amount":30},
        {"_id":"medal","_kind":"Item","_itemId":"M_Star"},
        {"_id":"odd","_kind":9,"_amount":2,"_itemId":"X"}]})");
    engine::LogCapture log;

    // 1 × 22.5 = 22.5, which reads as 22 in whole gold; the fallback would have paid 22500.
    Rewards::Grant("coin", 1000);  // _amount 1 through the formula; the fallback is not paid
    EXPECT_EQ(Gold(), 22);
    // Kind 0 is gold, as the name "Gold" is. The big amount wins over _amount: 1000 × 22.5 =
    // 22500, where 7 would have paid 157.
    Rewards::Grant("bag", 0);
    EXPECT_EQ(Gold(), 22 + 22500);
    // The fallback goes through the same factors: 10 × 22.5 = 225.
    Rewards::Grant("missing", 10);
    EXPECT_EQ(Gold(), 22 + 22500 + 225);

    Rewards::Grant("gem", 10);
    EXPECT_EQ(Stars::Amount(), 30);  // stars take no multipliers

    // The first medal is accepted and leaves no log line. The second is refused and is logged
    // instead, as is the record of unknown kind 9, which is named by its number. Neither of them
    // falls back to gold, as the unchanged total at the end shows.
    Rewards::Grant("medal", 10);
    progression_->medalGrants = false;
    Rewards::Grant("medal", 10);
    Rewards::Grant("odd", 10);
    EXPECT_EQ(progression_->medals, (std::vector<std::string>{"M_Star", "M_Star"}));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[Reward] Item x1 M_Star", "[Reward] 9 x2 X"}));
    EXPECT_EQ(Gold(), 22 + 22500 + 225);
}

TEST_F(RewardsTest, WithoutADatabaseEveryGrantPaysItsFallback) {
    // A missing database is a null result, which Grant must cope with: 4 × 22.5 = 90.
    EXPECT_EQ(RewardDatabase::Load(), nullptr);
    Rewards::Grant("coin", BigNumber::FromLong(4));
    EXPECT_EQ(Gold(), 90);
}

TEST_F(RewardsTest, TheDatabaseIsFoundInTheResourceManagersFolders) {
    // The file lies in the SO subfolder and not in the root, so this grant pays 30 stars only if
    // the folder search finds it. A miss would pay fallback gold and leave the stars alone.
    std::filesystem::create_directories(assets_.Path() / "SO");
    std::ofstream(assets_.Path() / "SO" / "RewardDatabase.json")
        << R"({"_rewards":[{"_id":"gem","_kind":"Gem","_amount":30}]})";
    Rewards::Grant("gem", 10);
    EXPECT_EQ(Stars::Amount(), 30);
}

TEST_F(RewardsTest, ZeroGoldLeavesTheWalletUntouched) {
    // SetUp has already stored a zero balance, so the field is emptied first; otherwise an
    // untouched wallet would look the same as one that was written with zero.
    ProcessPlayerData().GoldBig.SetValue(std::nullopt);
    Rewards::GrantGold(0);
    Rewards::GrantGold(BigNumber::Zero);
    EXPECT_EQ(ProcessPlayerData().GoldBig.Value(), std::nullopt);  // not even read, so not repaired
}

TEST(RewardDatabase, IndexSkipsMissingRecordsAndEmptyIdsAndKeepsTheLastOfAnId) {
    const RewardDatabase database = RewardDatabase::FromJson(halvicorn::SaveJson::parse(R"({"_rewards":[
        {"_id":"a","_amount":1}, null, {"_id":"","_amount":2}, {"_id":"a","_amount":3,"_kind":"gem"},
        {"_id":"b","_amount":"many","_kind":"Unknown","_icon":"Icons/B"}]})"));
    // The null record keeps its place in the list, so positions still match the file, and only the
    // index by id leaves it out.
    ASSERT_EQ(database.Rewards().size(), 5u);
    EXPECT_EQ(database.Rewards()[1], nullptr);
    // Two records share this id and the later one wins, with amount 3 instead of 1. Its kind is
    // written "gem" in lower case and still reads as Gem.
    EXPECT_EQ(database.Get("a")->Amount(), 3);
    EXPECT_EQ(database.Get("a")->Kind(), RewardKind::Gem);
    EXPECT_EQ(database.Get(""), nullptr);
    EXPECT_EQ(database.Get("c"), nullptr);
    const RewardData* b = database.Get("b");  // unreadable members keep their defaults
    EXPECT_EQ(b->Amount(), 1);
    EXPECT_EQ(b->Kind(), RewardKind::Gold);
    EXPECT_EQ(b->Icon(), "Icons/B");
    // Without a big amount, the gold amount is taken from _amount, here its default of 1.
    EXPECT_EQ(b->GoldAmount().ToLongClamped(), 1);
}

TEST_F(RewardsTest, TablesRollByWeight) {
    // Entries without a reward drop out and negative weights count as 0, so the total is 0 + 1 + 0
    // + 3 = 4. A roll picks the first entry whose running sum reaches random01 × 4. 0.25 gives 1
    // and lands on "one" because the limit is inclusive, 0.26 gives 1.04 and passes on to "three",
    // and 0 is already reached by the weightless "zero".
    const RewardTable table = RewardTable::FromJson(halvicorn::SaveJson::parse(R"({"_entries":[
        {"reward":null,"weight":5}, {"reward":{"_id":"zero"},"weight":0}, {"reward":{"_id":"one"},"weight":1},
        {"reward":{"_id":"minus"},"weight":-4}, {"reward":{"_id":"three"},"weight":3}]})"));
    struct Case {
        float random01;
        const char* id;
    };
    for (const Case& c : {Case{0.0f, "zero"}, Case{0.25f, "one"}, Case{0.26f, "three"}, Case{1.0f, "three"}}) {
        SCOPED_TRACE(c.random01);
        ASSERT_NE(table.Roll(c.random01), nullptr);
        EXPECT_EQ(table.Roll(c.random01)->Id(), c.id);
    }

    // The weight of 9 has no reward and does not count, so the total is 0 and there is nothing to
    // pick, even at 0 where a weightless entry could otherwise win.
    const RewardTable nothing = RewardTable::FromJson(halvicorn::SaveJson::parse(
        R"({"_entries":[{"reward":{"_id":"a"},"weight":0}, {"reward":{"_id":"b"},"weight":-1}, {"weight":9}]})"));
    EXPECT_EQ(nothing.Roll(), nullptr);
    EXPECT_EQ(nothing.Roll(0.0f), nullptr);

    const RewardTable single = RewardTable::FromJson(halvicorn::SaveJson::parse(
        R"({"_entries":[{"reward":{"_id":"gem","_kind":"Gem","_amount":2},"weight":0.5}]})"));
    // With one entry the outcome does not depend on chance, so 20 rolls of 2 stars make 40.
    for (int i = 0; i < 20; ++i) single.GrantRoll();
    EXPECT_EQ(Stars::Amount(), 40);
}

}  // namespace
