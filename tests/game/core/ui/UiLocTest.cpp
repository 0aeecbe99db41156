#include "core/ui/UiLoc.h"

#include <gtest/gtest.h>

#include <utility>

#include "engine/localization/Localization.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class UiLocTest : public testing_support::EngineTest {};

TEST_F(UiLocTest, TheSelectedLocalesEntryIsGivenAsItIsAndAnythingMissingIsEmpty) {
    engine::Localization::AddLocale({.code = "en", .name = "English"});
    engine::Localization::AddLocale({.code = "ja", .name = "Japanese"});
    engine::Localization::SelectLocale("en");
    engine::StringTable general("General", "en");
    general.Set("Training", "Training {0}");
    general.Set("Blank", "");
    engine::Localization::AddTable(std::move(general));
    engine::StringTable japanese("Mission", "ja");
    japanese.Set("Guide_1", "ガイド");
    engine::Localization::AddTable(std::move(japanese));

    const struct {
        const char* table;
        const char* key;
        const char* text;
    } cases[] = {
        {"General", "Training", "Training {0}"},  // no arguments: the placeholder stays
        {"General", "Blank", ""},
        {"General", "Missing", ""},
        {"Mission", "Guide_1", ""},  // only in another locale
        {"Nowhere", "Training", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UiLoc::Format(c.table, c.key), c.text) << c.table << " " << c.key;
}

TEST_F(UiLocTest, FallbacksStandInForMissingEntriesAndForFormatsTheArgumentsDoNotFit) {
    engine::Localization::AddLocale({.code = "en", .name = "English"});
    engine::Localization::SelectLocale("en");
    engine::StringTable general("General", "en");
    general.Set("Stage", "Clear {0}");
    general.Set("Blank", "");
    general.Set("TooMany", "{0} of {1}");
    general.Set("Broken", "Clear {0");
    engine::Localization::AddTable(std::move(general));

    EXPECT_EQ(UiLoc::Text("Stage", "fallback"), "Clear {0}");
    EXPECT_EQ(UiLoc::Text("Blank", "fallback"), "fallback");
    EXPECT_EQ(UiLoc::Text("Mission", "Stage", "fallback"), "fallback") << "no such table";

    const engine::FormatArg args[] = {"3-1"};
    const struct {
        const char* key;
        const char* fallback;
        const char* text;
    } cases[] = {
        {"Stage", "Reach {0}", "Clear 3-1"},
        {"Missing", "Reach {0}", "Reach 3-1"},
        {"Blank", "Reach {0}", "Reach 3-1"},
        {"TooMany", "Reach {0}", "Reach 3-1"},  // a placeholder beyond the arguments
        {"Broken", "Reach {0}", "Reach 3-1"},
        {"Broken", "Reach {1}", "Reach {1}"},  // the fallback does not fit either: shown as written
        {"Missing", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(UiLoc::FormatFallback(c.key, c.fallback, args), c.text) << c.key;
    EXPECT_EQ(UiLoc::FormatFallback("Stage", "Reach {0}", {}), "Clear {0}") << "no arguments: the entry as it is";
    EXPECT_EQ(UiLoc::SafeFormat("{0", "", args), "{0") << "no fallback: the format as written";
}

}  // namespace
}  // namespace quorbit
