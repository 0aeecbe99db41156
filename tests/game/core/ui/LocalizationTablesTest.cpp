// The string tables the game ships: every locale has what the code asks for, and every entry fills with the
// arguments its callers give.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/ui/UiLoc.h"
#include "engine/localization/Localization.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

// A locale added here goes through every table check below; one left out is not checked.
constexpr const char* ShippedLocales[] = {"en", "ko", "ja"};

class LocalizationTablesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The root has to point at the shipped assets before Localization initialises, so that it
        // finds the real tables.
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        engine::Localization::Initialize();
    }

    // Takes the text before the first comma of each row, so "7,abc,3" gives "7". A row without a
    // comma is taken whole, and blank rows are skipped.
    static std::vector<std::string> GuideQuestIds() {
        std::vector<std::string> ids;
        std::istringstream rows(engine::Resources::LoadText("Data/Guide_Quest")->text);
        std::string row;
        std::getline(rows, row);  // header
        while (std::getline(rows, row))
            if (!row.empty()) ids.push_back(row.substr(0, row.find(',')));
        return ids;
    }

    // The keys come from the English table, which makes English the reference: a key present only
    // in another locale goes unnoticed.
    static std::set<std::string> Keys(const char* table) {
        std::set<std::string> keys;
        const auto entries = engine::Resources::LoadJson(std::string("Localization/en/") + table);
        for (const auto& item : entries->items()) keys.insert(item.key());
        return keys;
    }
};

TEST_F(LocalizationTablesTest, EveryLocaleFillsEveryEntryWithItsCallersArguments) {
    // How many arguments the callers give.
    const struct {
        const char* key;
        int arguments;
    } filled[] = {
        {"Stage_Number", 2},
        {"Wave_Number", 2},
        {"Boss_Number", 1},
        {"Challenge_Number", 1},
        {"Content_Lock_Desc", 2},
        {"Content_Lock_Stage", 1},
        {"Content_Lock_Challenge_Clear", 2},
        {"Content_Lock_Upgrade_Count", 1},
    };
    // Six values are the most that an entry can draw on here, so placeholders {0} to {5} can be
    // filled.
    const std::array<engine::FormatArg, 6> six{std::int64_t{1}, std::int64_t{2}, std::int64_t{3},
                                               std::int64_t{4}, std::int64_t{5}, std::int64_t{6}};
    const std::set<std::string> generalKeys = Keys("General");
    // An empty key set would let the loops below pass without checking anything.
    ASSERT_FALSE(generalKeys.empty());

    for (const char* code : ShippedLocales) {
        ASSERT_TRUE(engine::Localization::SelectLocale(code)) << code;
        for (const std::string& key : generalKeys) {
            const engine::StringTableEntry* entry = UiLoc::Entry(UiLoc::GeneralTable, key);
            ASSERT_NE(entry, nullptr) << code << " " << key;
            EXPECT_FALSE(entry->Value().empty()) << code << " " << key;
            // A listed key gets exactly its callers' number. Stage_Number is given two, so a {2}
            // in one translation has no argument to fill it, while an unlisted key may use all
            // six.
            int arguments = 6;  // the others need only be well formed
            for (const auto& f : filled)
                if (key == f.key) arguments = f.arguments;
            const engine::FormatResult result = entry->GetLocalizedString(std::span(six).first(arguments));
            EXPECT_FALSE(result.malformed) << code << " " << key << ": " << result.error;
        }
        // The ids come from the quest data, so a quest added there without a "Guide_" entry fails
        // in each locale that lacks it.
        for (const std::string& id : GuideQuestIds()) {
            const engine::StringTableEntry* entry = UiLoc::Entry(UiLoc::MissionTable, "Guide_" + id);
            ASSERT_NE(entry, nullptr) << code << " Guide_" << id;
            const engine::FormatResult result = entry->GetLocalizedString(six);
            EXPECT_FALSE(result.malformed || result.text.empty()) << code << " Guide_" << id << ": " << result.error;
        }
    }
}

TEST_F(LocalizationTablesTest, TheGameStartsInEnglishAndNamesFeaturesInTheSelectedLocale) {
    // Nothing has selected a locale yet, so this is the choice Initialize makes.
    EXPECT_EQ(engine::Localization::SelectedLocale()->code, "en");
    // The fallback is deliberately in the other language: getting "Research" shows that the text
    // came from the table. The Korean check below swaps the two.
    EXPECT_EQ(UiLoc::Text("Research", "연구소"), "Research");
    engine::Localization::SelectLocale("ko");
    EXPECT_EQ(UiLoc::Text("Research", "Research"), "연구소");
    // The fallback pattern would give "Clear 13-1"; the different word order shows that the
    // table's own pattern was filled.
    EXPECT_EQ(UiLoc::FormatFallback("Content_Lock_Stage", "Clear {0}", "13-1"), "13-1 클리어");
}

}  // namespace
}  // namespace quorbit
