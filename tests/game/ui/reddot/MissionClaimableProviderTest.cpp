/*
 * Checks when the mission badge's condition is active and when it tells its listeners to ask
 * again. The fixture leaves one quest reward and one level reward claimable, and the first test
 * varies the season config to see which of them count. The provider's answer must match the two
 * SeasonPass queries joined by "or". The second test counts change notifications up to and after
 * disposal.
 */
#include "ui/reddot/MissionClaimableProvider.h"

#include <gtest/gtest.h>

#include "game/progression/SeasonPassTest.h"
#include "progression/Stage.h"

namespace quorbit {
namespace {

class MissionClaimableProviderTest : public testing_support::SeasonPassTest {
protected:
    // A claimable quest and a claimable VIP level reward; the free reward of that level already claimed.
    void SetUp() override {
        SeasonPassTest::SetUp();
        SeasonPass::ReportKillEnemy(3);
        Own(true, false);
        Data().SeasonPassRewardClaims.Set("1", 1);
    }
};

TEST_F(MissionClaimableProviderTest, TheSwitchesChooseWhatLightsTheBadge) {
    // A config without a redDot object leaves both sources on, while a present object turns off
    // each switch it does not name. The free-track row expects nothing because SetUp has already
    // marked that level's free reward as claimed.
    const struct {
        const char* config;  // none: no asset
        bool quest;
        bool level;
    } cases[] = {
        {nullptr, true, true},
        {R"({"seasonId":"winter"})", true, true},
        {R"({"redDot":{}})", false, false},
        {R"({"redDot":{"missionClaimable":true}})", true, false},
        {R"({"redDot":{"paidTrackClaimableWhenOwned":true}})", false, true},
        {R"({"redDot":{"freeTrackClaimable":true}})", false, false},
    };
    const MissionClaimableProvider provider;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.config ? c.config : "no asset");
        // The row without an asset has to stay first: once a row has set a config, nothing in the
        // loop takes it away again.
        if (c.config) SetConfig(c.config);
        EXPECT_EQ(SeasonPass::HasClaimableQuestReward(), c.quest);
        EXPECT_EQ(SeasonPass::HasClaimableLevelReward(), c.level);
        EXPECT_EQ(provider.IsActive(), c.quest || c.level);
    }
}

TEST_F(MissionClaimableProviderTest, ItAsksAgainOnStageAndClaimableChangesUntilDisposed) {
    MissionClaimableProvider provider;
    EXPECT_EQ(provider.Key(), RedDotKey::MissionClaimable);
    int changes = 0;
    provider.Changed().Add([&] { ++changes; });
    Stage::Changed().Raise();
    ASSERT_TRUE(SeasonPass::ClaimQuest(1));
    // One change comes from the stage event and one from claiming the quest.
    EXPECT_EQ(changes, 2);

    provider.Dispose();
    Stage::Changed().Raise();
    SeasonPass::ClaimableChanged().Raise();
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace quorbit
