/*
 * Checks how the stage asset is loaded, validated and turned into typed settings. Load finds the
 * asset, fills each section field by field over its defaults, and then checks sections, pool sizes
 * and the spawn band in that order, throwing a logic error at the first failure. FromJson does the
 * conversion without those checks, which lets out-of-range numbers be examined. Pool failures also
 * log a warning that names the field. Most tests install an asset text through the fixture and
 * compare either the resulting values or the error message.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/stage/StageConfigTest.h"
#include "world/config/StageRuntimeConfig.h"

namespace quorbit {
namespace {

using StageRuntimeConfigTest = StageConfigTest;

// Turns the outcome of a load into a text to compare: the message of a logic error, or an empty
// string when the load succeeds. Other exception types pass through and fail the test.
std::string LoadError() {
    try {
        StageRuntimeConfig::Load();
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return "";
}

TEST_F(StageRuntimeConfigTest, ShippedAssetLoadsWithTheDefaults) {
    // Reads the real asset instead of a test text. Comparing whole sections with default-built
    // settings means that a default changed in the code or in the asset, but not in both, fails
    // here.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    const StageRuntimeConfig& config = StageRuntimeConfig::Load();
    EXPECT_EQ(config.Layout(), StageLayoutRuntimeSettings{});
    EXPECT_EQ(config.Camera(), StageCameraRuntimeSettings{});
    EXPECT_EQ(config.Flow(), StageFlowRuntimeSettings{});
    EXPECT_EQ(config.Pool(), StagePoolRuntimeSettings{});
    EXPECT_EQ(config.AirShooter(), AirShooterRuntimeSettings{});
    EXPECT_EQ(config.Visual(), StageVisualRuntimeSettings{});
}

TEST_F(StageRuntimeConfigTest, MissingAssetFailsWithItsPath) {
    assets_.Erase(std::string(StageRuntimeConfig::ResourcePath));
    // The message gives the full path below Resources with its extension, so the missing file can
    // be found from the log.
    EXPECT_EQ(LoadError(), "[StageRuntimeConfig] Missing Resources/Config/StageRuntimeConfig.asset.");
}

struct ValidationCase {
    // Becomes part of the test's name, so it must be unique in the list and made of letters,
    // digits and underscores.
    const char* name;
    const char* json;
    const char* error;  // empty when the asset passes
};

// Also the message for a section, or a whole asset, that is present but is not a JSON object.
constexpr const char* kSections = "[StageRuntimeConfig] One or more required setting sections are missing.";
constexpr const char* kPools = "[StageRuntimeConfig] Pool sizes must be positive and buffer must not be negative.";
constexpr const char* kViewport = "[StageRuntimeConfig] Air shooter viewport bounds are invalid.";

class StageRuntimeConfigValidation : public StageConfigTest, public ::testing::WithParamInterface<ValidationCase> {};

// A load reports one message even when several checks would fail, so the cases with two faults fix
// the order of the checks.
TEST_P(StageRuntimeConfigValidation, FirstFailingCheckNamesItself) {
    UseStageConfig(GetParam().json);
    EXPECT_EQ(LoadError(), GetParam().error);
}

// The spawn band must satisfy 0 <= left < right <= 1. The whole screen, 0 to 1, is therefore
// allowed, while 0.4 to 0.4 is empty and refused. A case that stores one edge is checked against
// the default of the other, so -0.01 fails on its own. The pool cases likewise set one size and
// leave the rest at valid defaults.
INSTANTIATE_TEST_SUITE_P(
    Cases, StageRuntimeConfigValidation,
    ::testing::Values(
        ValidationCase{"NoLayout", R"({"_camera":{},"_flow":{},"_pool":{},"_airShooter":{},"_visual":{}})", kSections},
        ValidationCase{"NoVisual", R"({"_layout":{},"_camera":{},"_flow":{},"_pool":{},"_airShooter":{}})", kSections},
        ValidationCase{"SectionNotAnObject",
                       R"({"_layout":{},"_camera":[],"_flow":{},"_pool":{},"_airShooter":{},"_visual":{}})", kSections},
        ValidationCase{"NotAnObject", "[1, 2]", kSections},
        // Sections come before pools even when both fail.
        ValidationCase{"NoFlowAndZeroPool",
                       R"({"_layout":{},"_camera":{},"_pool":{"_baseProjectilePoolSize":0},"_airShooter":{},
                           "_visual":{}})",
                       kSections},
        ValidationCase{"ZeroExtra",
                       R"({"_layout":{},"_camera":{},"_flow":{},"_pool":{"_targetViewPoolExtra":0},"_airShooter":{},
                           "_visual":{}})",
                       ""},
        ValidationCase{"NegativeExtra",
                       R"({"_layout":{},"_camera":{},"_flow":{},"_pool":{"_targetViewPoolExtra":-1},
                           "_airShooter":{},"_visual":{}})",
                       kPools},
        ValidationCase{"ZeroTargetViews",
                       R"({"_layout":{},"_camera":{},"_flow":{},"_pool":{"_baseTargetViewPoolSize":0},
                           "_airShooter":{},"_visual":{}})",
                       kPools},
        ValidationCase{"ZeroProjectiles",
                       R"({"_layout":{},"_camera":{},"_flow":{},"_pool":{"_baseProjectilePoolSize":0},
                           "_airShooter":{},"_visual":{}})",
                       kPools},
        // Pools come before the viewport.
        ValidationCase{"ZeroPoolAndEqualBand",
                       R"({"_layout":{},"_camera":{},"_flow":{},"_pool":{"_baseProjectilePoolSize":-3},
                           "_airShooter":{"_spawnViewportLeft":0.5,"_spawnViewportRight":0.5},"_visual":{}})",
                       kPools},
        ValidationCase{"WholeScreenBand",
                       R"({"_layout":{},"_camera":{},"_flow":{},"_pool":{},
                           "_airShooter":{"_spawnViewportLeft":0,"_spawnViewportRight":1},"_visual":{}})",
                       ""},
        ValidationCase{"EqualBand",
                       R"({"_layout":{},"_camera":{},"_flow":{},"_pool":{},
                           "_airShooter":{"_spawnViewportLeft":0.4,"_spawnViewportRight":0.4},"_visual":{}})",
                       kViewport},
        ValidationCase{"ReversedBand",
                       R"({"_layout":{},"_camera":{},"_flow":{},"_pool":{},
                           "_airShooter":{"_spawnViewportLeft":0.8,"_spawnViewportRight":0.2},"_visual":{}})",
                       kViewport},
        ValidationCase{"BandLeftOfScreen",
                       R"({"_layout":{},"_camera":{},"_flow":{},"_pool":{},
                           "_airShooter":{"_spawnViewportLeft":-0.01},"_visual":{}})",
                       kViewport},
        ValidationCase{"BandRightOfScreen",
                       R"({"_layout":{},"_camera":{},"_flow":{},"_pool":{},
                           "_airShooter":{"_spawnViewportRight":1.01},"_visual":{}})",
                       kViewport}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageRuntimeConfigTest, FailedValidationIsNotKeptForLaterReads) {
    UseStageConfig(R"({"_layout":{}})");
    EXPECT_EQ(LoadError(), kSections);
    // The second load must fail like the first. If the refused settings had been cached, this call
    // would return them without an error.
    EXPECT_EQ(LoadError(), kSections);
}

TEST_F(StageRuntimeConfigTest, StoredValuesReplaceDefaultsFieldByField) {
    // Mixes good values with a text where a number belongs, a fraction where a whole number
    // belongs, and a key that no setting uses. None of these makes the load fail.
    UseStageConfig(R"({
        "_layout": {"_stepDistance": 2, "_diagonalLineCount": 7, "_circleRadius": "wide", "_unknown": 1},
        "_camera": {"_size": 6.5},
        "_flow": {},
        "_pool": {"_baseProjectilePoolSize": 12, "_targetViewPoolExtra": 1.5},
        "_airShooter": {"_spawnViewportLeft": 0.2},
        "_visual": {"_diagonalRightDirection": {"x": 0, "y": 3}, "_playerColor": {"g": 0.5}}})");
    const StageRuntimeConfig& config = StageRuntimeConfig::Load();
    EXPECT_FLOAT_EQ(config.Layout().StepDistance, 2);
    EXPECT_EQ(config.Layout().DiagonalLineCount, 7);
    // Wrong types and absent keys keep the default.
    EXPECT_FLOAT_EQ(config.Layout().CircleRadius, 11);
    EXPECT_FLOAT_EQ(config.Layout().ContactRange, 2.6f);
    // 1.5 is not a whole number, so the default of 24 stays; it is not cut to 1.
    EXPECT_EQ(config.Pool().TargetViewPoolExtra, 24);
    EXPECT_FLOAT_EQ(config.Camera().Size, 6.5f);
    EXPECT_FLOAT_EQ(config.Camera().SmoothTime, 0.22f);
    EXPECT_EQ(config.Pool().BaseProjectilePoolSize, 12);
    EXPECT_FLOAT_EQ(config.AirShooter().SpawnViewportLeft, 0.2f);
    // Storing the left edge leaves the right one alone.
    EXPECT_FLOAT_EQ(config.AirShooter().SpawnViewportRight, 0.88f);
    // A vector or colour keeps the components it does not store.
    EXPECT_EQ(config.Visual().StoredDiagonalRightDirection, engine::Vector3(0, 3, 0));
    // The getter returns the stored (0, 3, 0) scaled to length 1.
    EXPECT_EQ(config.Visual().DiagonalRightDirection(), engine::Vector3(0, 1, 0));
    // The default colour is white, and just its green part is replaced.
    EXPECT_EQ(config.Visual().PlayerColor, (engine::Color{1, 0.5f, 1, 1}));
}

// Read without the validation, which refuses such pool sizes.
TEST_F(StageRuntimeConfigTest, NumbersBeyondTheirTypeSaturate) {
    const StageRuntimeConfig config = StageRuntimeConfig::FromJson(nlohmann::ordered_json::parse(
        R"({"_layout": {"_stepDistance": 1e300, "_contactRange": -1e300}, "_camera": {}, "_flow": {},
        "_pool": {"_baseProjectilePoolSize": 99999999999, "_baseTargetViewPoolSize": 18446744073709551615,
                  "_targetViewPoolExtra": 2147483647},
        "_airShooter": {}, "_visual": {}})"));
    constexpr int max = std::numeric_limits<int>::max();
    // 1e300 is too large for a float, so it becomes infinity with its sign kept.
    EXPECT_EQ(config.Layout().StepDistance, std::numeric_limits<float>::infinity());
    EXPECT_EQ(config.Layout().ContactRange, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(config.Pool().BaseProjectilePoolSize, max);
    // The stored number is the largest unsigned 64-bit value. Read as a signed number it would
    // turn into -1, so it has to be compared with the limit while still unsigned.
    EXPECT_EQ(config.Pool().BaseTargetViewPoolSize, max);
    // Both parts are already at the largest int, so a plain int addition would overflow. The sum
    // has to stop at the limit as well.
    EXPECT_EQ(config.Pool().MaxActiveTargetViewCount(), max);
}

// The prewarm makes each pool's size of objects: a size one step past either end of its range is refused with
// the pool message and a warning naming the field and the range.
TEST_F(StageRuntimeConfigTest, PoolSizesHaveRanges) {
    struct Case {
        const char* field;
        std::vector<int> inside;
        std::vector<int> outside;
        const char* range;
    } cases[] = {
        {"_baseProjectilePoolSize", {1, 4096}, {0, 4097}, "1 to 4096"},
        {"_baseTargetViewPoolSize", {1, 1024}, {0, 1025}, "1 to 1024"},
        {"_targetViewPoolExtra", {0, 1024}, {-1, 1025}, "0 to 1024"},
    };
    // Builds an asset that stores this one pool field, so the other sizes keep valid defaults and
    // a refusal can come from nothing else.
    const auto use = [this](const char* field, int value) {
        UseStageConfig(std::string(R"({"_layout":{},"_camera":{},"_flow":{},"_pool":{")") + field +
                       "\":" + std::to_string(value) + R"(},"_airShooter":{},"_visual":{}})");
    };
    for (const Case& c : cases) {
        for (const int value : c.inside) {
            SCOPED_TRACE(std::string(c.field) + " " + std::to_string(value));
            use(c.field, value);
            // Opened after the asset is installed, so it records what the load itself logs. A size
            // within the range must log nothing.
            engine::LogCapture log;
            EXPECT_EQ(LoadError(), "");
            EXPECT_TRUE(log.Messages().empty());
        }
        for (const int value : c.outside) {
            SCOPED_TRACE(std::string(c.field) + " " + std::to_string(value));
            use(c.field, value);
            engine::LogCapture log;
            // The exception's text is the same for all three fields, and it is the warning below
            // that tells them apart.
            EXPECT_EQ(LoadError(), kPools);
            // Comparing the whole list also requires that there is exactly one warning.
            EXPECT_EQ(log.Messages(engine::LogLevel::Warning),
                      (std::vector<std::string>{"[StageRuntimeConfig] Refused value " + std::to_string(value) +
                                                " in section '_pool', field '" + c.field + "', which allows " +
                                                c.range + "."}));
        }
    }
}

TEST(StageRuntimeSettings, DerivedValues) {
    // The default base of 72 plus the default extra of 24.
    EXPECT_EQ(StagePoolRuntimeSettings{}.MaxActiveTargetViewCount(), 96);
    const engine::Vector3 diagonal = StageVisualRuntimeSettings{}.DiagonalRightDirection();
    EXPECT_NEAR(diagonal.Magnitude(), 1, 1e-6);
    // Scaling to length 1 keeps the ratio of y to x, so the slope of the stored default can be
    // checked on the result.
    EXPECT_NEAR(diagonal.y / diagonal.x, 0.45, 1e-6);
    // A vector of length 0.00001 counts as having no direction. It gives zero and is not stretched
    // to (1, 0, 0).
    for (const engine::Vector3 tooShort : {engine::Vector3::Zero(), engine::Vector3(1e-5f, 0, 0)}) {
        const StageVisualRuntimeSettings visual{.StoredDiagonalRightDirection = tooShort};
        EXPECT_EQ(visual.DiagonalRightDirection(), engine::Vector3::Zero());
    }
}

}  // namespace
}  // namespace quorbit
