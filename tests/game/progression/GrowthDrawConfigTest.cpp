/*
 * Checks that the draw configuration is judged when a value is read and not when the text is
 * parsed. Zero prices, absent sections and faulty lists all get through FromText, and the getters
 * then throw DrawConfigError with an exact message. Most tests build a configuration from a short
 * text, pass one read to ErrorOf and compare the message, where an empty one means that nothing
 * was thrown. The last two go through Load instead.
 */
#include "progression/GrowthDrawConfig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/data/WeaponGrade.h"
#include "engine/json/JsonText.h"
#include "engine/resources/Resources.h"
#include "game/progression/EquipmentItemsTest.h"
#include "progression/DrawConfigError.h"

namespace quorbit {
namespace {

using Json = nlohmann::json;

GrowthDrawConfig FromText(const std::string& text) {
    return GrowthDrawConfig::FromJson(engine::ParseJsonText<Json>(text));
}

// The argument is pasted in as raw JSON, so a case can pass null or an empty list as well as
// entries. The result is returned by value because the configuration it comes from is a temporary.
MedalDrawConfig MedalWith(const std::string& premium) {
    return FromText(R"({"_medal":{"_premiumProbabilities":)" + premium + "}}").Medal();
}

class GrowthDrawConfigTest : public testing_support::EquipmentItemsTest {
protected:
    // This hides the fixture's template of the same name and fixes the error type, so the tests
    // can leave it out. The namespace is spelled out to reach the free function and not this one
    // again.
    static std::string ErrorOf(const std::function<void()>& read) {
        return testing_support::ErrorOf<DrawConfigError>(read);
    }
};

TEST_F(GrowthDrawConfigTest, ProbabilityListsReportTheirFirstFaultInOrder) {
    // Entries are checked from the front and the total comes last. With S, S and a zero percent,
    // the duplicate at index 1 is reported before the bad value at index 2; with a null between
    // two S, the null comes first. The 60 + 30 list has sound entries, so its total of 90 is what
    // fails.
    const struct {
        const char* list;
        const char* error;
    } cases[] = {
        {R"([{"_grade":"D","_percent":60},{"_grade":"C","_percent":30},{"_grade":"B","_percent":10}])", ""},
        {R"([{"_grade":"D","_percent":60},{"_grade":"C","_percent":30}])",
         "Medal draw config Premium probability total must be 100, but was 90."},
        {R"([{"_grade":"D","_percent":60},{"_grade":"D","_percent":40}])",
         "Medal draw config has duplicate Premium grade D."},
        {R"([{"_grade":"D","_percent":100},{"_grade":"C","_percent":0}])",
         "Medal draw config has an invalid Premium probability at index 1."},
        {R"([{"_grade":"S","_percent":50},{"_grade":"S","_percent":40},{"_grade":"A","_percent":0}])",
         "Medal draw config has duplicate Premium grade S."},
        {R"([{"_grade":"S","_percent":50},null,{"_grade":"S","_percent":50}])",
         "Medal draw config has an invalid Premium probability at index 1."},
        {R"([{"_grade":"Q","_percent":100}])", "Medal draw config has an invalid Premium probability at index 0."},
        {R"([{"_grade":3,"_percent":100}])", ""},
        {"[]", "Medal draw config requires Premium probabilities."},
        {"null", "Medal draw config requires Premium probabilities."},
    };
    for (const auto& c : cases) {
        const MedalDrawConfig medal = MedalWith(c.list);
        EXPECT_EQ(ErrorOf([&] { medal.Probabilities(MedalDrawType::Premium); }), c.error) << c.list;
    }
    // A grade may be given as a number counted from D as 0, so 3 is A.
    EXPECT_EQ(MedalWith(R"([{"_grade":3,"_percent":100}])").Probabilities(MedalDrawType::Premium)[0]->Grade,
              WeaponGrade::A);
}

TEST_F(GrowthDrawConfigTest, EachDrawTypeReadsItsOwnList) {
    const MedalDrawConfig medal =
        FromText(R"({"_medal":{"_freeProbabilities":[{"_grade":"C","_percent":100}]}})").Medal();
    EXPECT_EQ(medal.Probabilities(MedalDrawType::Free)[0]->Grade, WeaponGrade::C);
    // The Free list does not stand in for the absent Premium one, and its being valid does not
    // hide the fault.
    EXPECT_EQ(ErrorOf([&] { medal.Probabilities(MedalDrawType::Premium); }),
              "Medal draw config requires Premium probabilities.");
    // The value 7 matches no draw type. It has no list, and the message shows the number where a
    // name would stand.
    EXPECT_EQ(ErrorOf([&] { medal.Probabilities(static_cast<MedalDrawType>(7)); }),
              "Medal draw config requires 7 probabilities.");
}

TEST_F(GrowthDrawConfigTest, EveryValueMustBePositiveWhenRead) {
    // The text "3" and the fraction 1.5 are not integers and fail with the same message as 0 and
    // -5. EngineCoinCost and MaxOwned are left out of the JSON, which counts as not positive too.
    const GrowthDrawConfig config = FromText(R"({"_weapon":{"_starCost":0},"_engine":{"_starCost":-5},
        "_medal":{"_dailyFreeDrawLimit":"3","_starCost":1.5}})");
    const struct {
        std::function<int()> read;
        const char* error;
    } cases[] = {
        {[&] { return config.Weapon().StarCost(); }, "Weapon draw config requires a positive StarCost."},
        {[&] { return config.Engine().EngineCoinCost(); }, "Engine draw config requires a positive EngineCoinCost."},
        {[&] { return config.Engine().StarCost(); }, "Engine draw config requires a positive StarCost."},
        {[&] { return config.Medal().DailyFreeDrawLimit(); },
         "Medal draw config requires a positive DailyFreeDrawLimit."},
        {[&] { return config.Medal().StarCost(); }, "Medal draw config requires a positive StarCost."},
        {[&] { return config.Medal().MaxOwned(); }, "Medal draw config requires a positive MaxOwned."},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf([&] { c.read(); }), c.error);

    const GrowthDrawConfig huge = FromText(R"({"_weapon":{"_starCost":99999999999}})");
    // A number beyond the range of int is cut to the largest int. Wrapping round could have made
    // it negative or a wrong price.
    EXPECT_EQ(huge.Weapon().StarCost(), 2147483647);
}

TEST_F(GrowthDrawConfigTest, AMissingSectionFailsOnlyItsOwnReads) {
    // The null engine section and the absent medal section are reported alike, while the weapon
    // section beside them stays readable.
    const GrowthDrawConfig config = FromText(R"({"_weapon":{"_starCost":100},"_engine":null})");
    EXPECT_EQ(config.Weapon().StarCost(), 100);
    EXPECT_EQ(ErrorOf([&] { config.Engine(); }), "GrowthDrawConfig Engine is missing.");
    EXPECT_EQ(ErrorOf([&] { config.Medal(); }), "GrowthDrawConfig Medal is missing.");
    // An array at the root parses without an error. It holds no sections, so the first read of one
    // fails.
    EXPECT_EQ(ErrorOf([] { FromText("[1]").Weapon(); }), "GrowthDrawConfig Weapon is missing.");
}

TEST_F(GrowthDrawConfigTest, AMissingAssetIsAnError) {
    EXPECT_EQ(ErrorOf([] { GrowthDrawConfig::Load(); }),
              "Missing GrowthDrawConfig at Resources/Config/GrowthDrawConfig.");
}

// Every value of the shipped asset passes its checks.
TEST_F(GrowthDrawConfigTest, TheShippedAssetIsValid) {
    // SetUp pointed the resources at the temporary folder, so the root has to change before Load.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    const Asset<GrowthDrawConfig> config = GrowthDrawConfig::Load();
    EXPECT_GT(config->Weapon().StarCost(), 0);
    // The getters throw unless their value is positive, so reading them is the real test. The sum
    // just lets one line read several.
    EXPECT_GT(config->Engine().EngineCoinCost() + config->Engine().StarCost(), 0);
    const MedalDrawConfig& medal = config->Medal();
    EXPECT_GT(medal.DailyFreeDrawLimit() + medal.StarCost() + medal.MaxOwned(), 0);
    // Reading a list checks it whole, including the total of 100, so one call for each draw type
    // is enough.
    EXPECT_NO_THROW(medal.Probabilities(MedalDrawType::Free));
    EXPECT_NO_THROW(medal.Probabilities(MedalDrawType::Premium));
}

}  // namespace
}  // namespace quorbit
