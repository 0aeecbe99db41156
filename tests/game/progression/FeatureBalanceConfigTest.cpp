/*
 * Checks how the balance JSON for timed buffs and the offline window is read. Numbers out of range
 * are moved to the nearest allowed value, unreadable buff entries are passed over, and a buff that
 * is not configured comes back as null. The first tests feed short texts through Parse. The last
 * two call Load, once with no such asset in the temporary folder, which throws, and once with the
 * resource root moved to the shipped assets.
 */
#include "progression/FeatureBalanceConfig.h"

#include <gtest/gtest.h>

#include "core/data/GameDataRequirements.h"
#include "engine/resources/Resources.h"
#include "game/progression/EquipmentItemsTest.h"

namespace quorbit {
namespace {

using FeatureBalanceConfigTest = testing_support::EquipmentItemsTest;

// Malformed text makes the parser throw before FromJson runs, so the cases have to be valid JSON
// even where their values are wrong.
FeatureBalanceConfig Parse(const char* text) { return FeatureBalanceConfig::FromJson(nlohmann::json::parse(text)); }

TEST_F(FeatureBalanceConfigTest, BuffValuesAreReadThroughTheirFloors) {
    struct Case {
        const char* entry;
        std::int64_t duration, maximum;
        float multiplier;
    };
    for (
        const Case& c : {
            // A maximum of 60 is lifted to the duration of 600, and 800 permille to a factor of 1.
            // Negative seconds become 0. The last duration is 2^64 - 1 and is cut to INT64_MAX,
            // and the absent maximum follows it. 1e4 is not an integer in JSON, so the factor is 1
            // and not 10. Attack, attack and 0 name the same type.
            Case{
                R"({"_type":"Attack","_durationSeconds":1800,"_maximumDurationSeconds":2400,"_multiplierPermille":1500})",
                1800, 2400, 1.5f},
            Case{R"({"_type":"Attack","_durationSeconds":600,"_maximumDurationSeconds":60,"_multiplierPermille":800})",
                 600, 600, 1},
            Case{R"({"_type":0,"_durationSeconds":-5,"_maximumDurationSeconds":-9})", 0, 0, 1},
            Case{R"({"_type":"attack","_durationSeconds":18446744073709551615,"_multiplierPermille":1e4})", INT64_MAX,
                 INT64_MAX, 1},
        }) {
        SCOPED_TRACE(c.entry);
        const FeatureBalanceConfig config = Parse((std::string(R"({"_adBuffs":[)") + c.entry + "]}").c_str());
        const AdBuffConfig* buff = config.TryGetAdBuff(AdBuffType::Attack);
        ASSERT_NE(buff, nullptr);
        EXPECT_EQ(buff->DurationSeconds(), c.duration);
        EXPECT_EQ(buff->MaximumDurationSeconds(), c.maximum);
        EXPECT_FLOAT_EQ(buff->Multiplier(), c.multiplier);
        EXPECT_EQ(config.TryGetAdBuff(AdBuffType::Gold), nullptr);
    }
}

TEST_F(FeatureBalanceConfigTest, TheFirstReadableEntryOfATypeWins) {
    const FeatureBalanceConfig config = Parse(R"({"_adBuffs":[null, 3, {"_type":"Sparkle"}, {"_durationSeconds":5},
        {"_type":"Gold","_durationSeconds":10}, {"_type":1,"_durationSeconds":20}]})");
    ASSERT_NE(config.TryGetAdBuff(AdBuffType::Gold), nullptr);
    EXPECT_EQ(config.TryGetAdBuff(AdBuffType::Gold)->DurationSeconds(), 10);
    // The entry without a type must be skipped and not read as type 0, since 0 is Attack.
    EXPECT_EQ(config.TryGetAdBuff(AdBuffType::Attack), nullptr);
}

TEST_F(FeatureBalanceConfigTest, TheOfflineWindowIsNeverNegative) {
    const FeatureBalanceConfig config =
        Parse(R"({"_offlineReward":{"_minimumOfflineSeconds":-1,"_maximumOfflineSeconds":7200}})");
    EXPECT_EQ(config.OfflineReward().MinimumOfflineSeconds(), 0);
    EXPECT_EQ(config.OfflineReward().MaximumOfflineSeconds(), 7200);
    // Without its section the window is zero seconds long; reading it does not throw.
    EXPECT_EQ(Parse("{}").OfflineReward().MaximumOfflineSeconds(), 0);
}

TEST_F(FeatureBalanceConfigTest, AMissingAssetIsAnError) {
    EXPECT_EQ(ErrorOf<GameDataError>([] { FeatureBalanceConfig::Load(); }),
              "Missing FeatureBalanceConfig at Resources/Config/FeatureBalanceConfig.");
}

TEST_F(FeatureBalanceConfigTest, TheShippedAssetHoldsBothBuffsAndAnOfflineWindow) {
    // The root has to change before Load, because SetUp pointed it at the temporary folder.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    const Asset<FeatureBalanceConfig> config = FeatureBalanceConfig::Load();
    for (const AdBuffType type : {AdBuffType::Attack, AdBuffType::Gold}) {
        const AdBuffConfig* buff = config->TryGetAdBuff(type);
        ASSERT_NE(buff, nullptr) << EnumName(type);
        EXPECT_GT(buff->DurationSeconds(), 0);
        EXPECT_GT(buff->Multiplier(), 1);
    }
    // Strictly less, since equal limits would leave no window between them.
    EXPECT_LT(config->OfflineReward().MinimumOfflineSeconds(), config->OfflineReward().MaximumOfflineSeconds());
}

}  // namespace
}  // namespace quorbit
