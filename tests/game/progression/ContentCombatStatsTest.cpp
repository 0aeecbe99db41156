/*
 * Checks which upgrade levels count towards combat growth in each content type. Boss and Invasion
 * use the training levels alone, the other types use gold and training together, and laboratory
 * research multiplies attack in both. The fixture gives every upgrade fixed levels and feeds the
 * current content through ModeProgress callbacks, so a test selects a mode by setting a member.
 */
#include "progression/ContentCombatStats.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/data/EnumNames.h"
#include "core/save/ProcessPlayerData.h"
#include "game/progression/LaboratoryResearchTest.h"
#include "progression/LaboratoryResearch.h"
#include "progression/ModeProgress.h"
#include "progression/Upgrades.h"

namespace quorbit {
namespace {

// Meant for small multipliers: a large exponent would overflow a double to infinity.
double ValueOf(const BigNumber& number) { return number.Mantissa() * std::pow(10.0, number.Exponent()); }

// Gold level 3 and training level 2 on every upgrade, and one laboratory attack research.
class ContentCombatStatsTest : public testing_support::LaboratoryResearchTest {
protected:
    void SetUp() override {
        LaboratoryResearchTest::SetUp();
        for (UpgradeId id : Upgrades::All()) {
            ProcessPlayerData().UpgradeLevels.Set(Upgrades::Key(id), 3);
            ProcessPlayerData().TrainingUpgradeLevels.Set(Upgrades::Key(id), 2);
        }
        SetResearch("P1", 1);
        ModeProgress::Install(
            {.contentControllerExists = [this] { return controller_; }, .currentContent = [this] { return content_; }});
    }

    bool controller_ = true;
    ContentType content_ = ContentType::Idle;
};

TEST_F(ContentCombatStatsTest, BossAndInvasionFightWithTrainingAloneTheOthersWithGold) {
    const double laboratory = LaboratoryResearch::AttackMultiplier();
    // Makes sure the research has an effect, since a factor of 1 would hide a missing laboratory
    // multiplier.
    ASSERT_GT(laboratory, 1);
    const double trainingAttack = std::pow(1.05, 2) * laboratory;
    // Before the laboratory factor this is about 1.2526 * 1.1025 = 1.381, against 1.1025 for
    // training alone, far enough apart for the tolerance below.
    const double goldAttack = std::pow(1.07795, 3) * std::pow(1.05, 2) * laboratory;
    const float goldSpeed = Upgrades::Value(UpgradeId::Speed);
    // If the gold speed were close to the training value of 1.1, the speed check could not tell
    // the two sources apart.
    ASSERT_GT(std::abs(goldSpeed - 1.1f), 0.01f);
    const struct {
        ContentType content;
        bool training;
    } cases[] = {{ContentType::Idle, false},
                 {ContentType::Boss, true},
                 {ContentType::MilkyWay, false},
                 {ContentType::Challenge, false},
                 {ContentType::Invasion, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.content));
        content_ = c.content;
        EXPECT_NEAR(ValueOf(ContentCombatStats::AttackGrowthMultiplier()), c.training ? trainingAttack : goldAttack,
                    1e-5);
        EXPECT_FLOAT_EQ(ContentCombatStats::GrowthMultiplier(UpgradeId::Speed), c.training ? 1.1f : goldSpeed);
    }
}

TEST_F(ContentCombatStatsTest, WithoutAContentControllerTheGoldUpgradesApply) {
    // Boss would normally select training alone, so getting the gold values shows that the missing
    // controller overrides the content type.
    content_ = ContentType::Boss;
    controller_ = false;
    EXPECT_FLOAT_EQ(ContentCombatStats::GrowthMultiplier(UpgradeId::Speed), Upgrades::Value(UpgradeId::Speed));
    EXPECT_NEAR(ValueOf(ContentCombatStats::AttackGrowthMultiplier()),
                ValueOf(Upgrades::BigValue(UpgradeId::Attack)) * LaboratoryResearch::AttackMultiplier(), 1e-5);
}

}  // namespace
}  // namespace quorbit
