/*
 * Loads damaged or odd player files and checks what each field reads as, what is logged and
 * whether a copy is kept aside. Load puts one file in an empty save folder, restarts the log
 * capture and returns the process document that reads it. A value of the wrong kind costs at most
 * its own field or entry, is reported as an error and leaves one .corrupt copy. A negative balance
 * is of the right kind, so it only draws a warning and reads as zero.
 */
#include "core/save/PlayerFileRules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "core/save/ProcessPlayerData.h"
#include "engine/core/Log.h"
#include "framework/save/Save.h"
#include "support/SaveFolderTest.h"

namespace quorbit {
namespace {

using halvicorn::SaveJson;

class PlayerFileRulesTest : public testing_support::SaveFolderTest {
protected:
    // A new process that finds this file: its document, and what the load logged.
    PlayerData& Load(const SaveJson& file) {
        // Drops the document of the previous case, so that the ProcessPlayerData call below has to
        // read the new file.
        halvicorn::Save::ResetStatics();
        // Clears the whole folder, because a .corrupt copy left by an earlier case would be
        // counted by Copies.
        std::filesystem::remove_all(SavePath("PlayerData").parent_path());
        WriteText(SavePath("PlayerData"), file.dump());
        // A new capture right before the load, so the messages belong to this load alone.
        log.emplace();
        return ProcessPlayerData();
    }
    int Copies() const {
        int copies = 0;
        // The comparison adds 1 for a .corrupt file and 0 for another one.
        for (const auto& entry : std::filesystem::directory_iterator(SavePath("PlayerData").parent_path()))
            copies += entry.path().extension() == ".corrupt";
        return copies;
    }

    // Empty until the first Load, which has to come before a test reads it.
    std::optional<engine::LogCapture> log;
};

TEST_F(PlayerFileRulesTest, AHostileFieldIsLoggedAndKeptAsideWhileTheOthersLoad) {
    constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
    constexpr std::int64_t never = std::numeric_limits<std::int64_t>::max();
    struct Case {
        const char* key;
        SaveJson value;
        const char* error;  // after "Failed to load field '<key>' in PlayerData: "; empty for none
        SaveJson read;      // the field's value afterwards
    };
    // A braced list of pairs with string keys makes an object and another list an array, as the
    // "found object" and "found array" messages show. Damage inside a container costs only the
    // entry: UpgradeLevels drops Speed and keeps Attack 3. Ruby's 2147483648 is one above the
    // 32-bit maximum and falls back to 0, while the maximum itself loads into Stage unchanged.
    const Case cases[] = {
        // Values the field can still read are kept.
        {"GoldBig", 12345, "expected a string, found 12345", "12345"},
        {"LeaderboardDisplayName", true, "expected a string, found boolean", "true"},
        {"OwnedWeapons", {"1|0|0", 7}, "expected a string, found 7", {"1|0|0", "7"}},
        {"SurveyRewardTokens", {{"c", 5}}, "expected a string, found 5", {{"c", "5"}}},
        {"UpgradeLevels", {{"Attack", 3}, {"Speed", "x"}}, "expected an integer, found string", {{"Attack", 3}}},
        // The others are the field's default.
        {"AchievementCounters", {1, 2, 3}, "expected an object, found array", SaveJson::object()},
        {"SurveyRewardIssuedAtUtc", "x", "expected an object, found string", SaveJson::object()},
        {"TutorialCompleted", nullptr, "expected an object, found null", SaveJson::object()},
        {"OwnedSkins", {{"a", "Skin"}}, "expected an array, found object", SaveJson::array()},
        {"EquippedSkin", {{"a", 1}}, "expected a string, found object", nullptr},
        {"Stage", "12", "expected an integer, found string", 0},
        {"LastSeenUnix", 1.5, "expected an integer, found 1.5", 0},
        {"Ruby", 2147483648LL, "integer 2147483648 is out of range", 0},
        // The kinds the game writes load without a word.
        {"GoldBig", "12345", "", "12345"},
        {"OwnedWeapons", {"1|0|0", nullptr}, "", {"1|0|0", nullptr}},
        {"SurveyRewardTokens", {{"c", nullptr}}, "", {{"c", nullptr}}},
        {"Stage", top, "", top},
        {"AttackBuffUntilUnix", never, "", never},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value.dump());
        // Diamonds is the healthy neighbour in every case and must read 4242 whatever happens to
        // the other field. The key is also in the file before the damaged one.
        PlayerData& data = Load({{"Diamonds", 4242}, {c.key, c.value}});

        // The first character tells whether an error is expected; only then is the full log line
        // built around the case's short text.
        const std::string error =
            *c.error ? std::string("[Halvicorn.Save] Failed to load field '") + c.key + "' in PlayerData: " + c.error
                     : "";
        EXPECT_EQ(log->Messages(engine::LogLevel::Error),
                  error.empty() ? std::vector<std::string>{} : std::vector{error});
        // One copy for each file with an error and none for a file that loads without one.
        EXPECT_EQ(Copies(), error.empty() ? 0 : 1);
        // Reading through ToJson lets one comparison serve fields of every type.
        EXPECT_EQ(data.ToJson()[c.key], c.read);
        EXPECT_EQ(data.Diamonds.Value(), 4242);
    }
}

TEST_F(PlayerFileRulesTest, NegativeBalancesReadAsZeroWithOneLineEach) {
    // Covers text balances, one with an exponent and one with a leading space, whole numbers down
    // to the 32-bit minimum, and a balance inside an object.
    PlayerData& data = Load({{"GoldBig", "-1.5e3"},
                             {"TrainingPoints", -3},
                             {"TrainingPointsBig", " -20"},
                             {"Diamonds", -5},
                             {"Ruby", -1},
                             {"EngineCoins", std::numeric_limits<std::int32_t>::min()},
                             {"LaboratoryCurrencies", {{"GreenCore", 9}, {"PinkCore", 0}, {"PurpleCore", -4}}},
                             {"AutoStarPending", -2}});

    const std::string prefix = "[PlayerData] Negative balance '";
    // Each line quotes the value as the file had it, and an entry of an object is named with a
    // dot. PinkCore at 0 and AutoStarPending at -2 draw no line.
    EXPECT_EQ(log->Messages(engine::LogLevel::Warning),
              (std::vector<std::string>{prefix + "GoldBig' \"-1.5e3\" in the file reads as 0.",
                                        prefix + "TrainingPoints' -3 in the file reads as 0.",
                                        prefix + "TrainingPointsBig' \" -20\" in the file reads as 0.",
                                        prefix + "Diamonds' -5 in the file reads as 0.",
                                        prefix + "Ruby' -1 in the file reads as 0.",
                                        prefix + "EngineCoins' -2147483648 in the file reads as 0.",
                                        prefix + "LaboratoryCurrencies.PurpleCore' -4 in the file reads as 0."}));
    // No error is logged, since these values are readable numbers.
    EXPECT_TRUE(log->Messages(engine::LogLevel::Error).empty());
    // Text balances become the text "0" and not an empty value.
    EXPECT_EQ(data.GoldBig.Value(), "0");
    EXPECT_EQ(data.TrainingPoints.Value(), 0);
    EXPECT_EQ(data.TrainingPointsBig.Value(), "0");
    EXPECT_EQ(data.Diamonds.Value(), 0);
    EXPECT_EQ(data.Ruby.Value(), 0);
    EXPECT_EQ(data.EngineCoins.Value(), 0);
    // Only the negative entry changes; its neighbours in the object keep their amounts.
    EXPECT_EQ(data.ToJson()["LaboratoryCurrencies"], (SaveJson{{"GreenCore", 9}, {"PinkCore", 0}, {"PurpleCore", 0}}));
    // Not a balance: its reader caps it.
    EXPECT_EQ(data.AutoStarPending.Value(), -2);
}

}  // namespace
}  // namespace quorbit
