/*
 * Checks how UiLoc finds a text in the selected locale's tables and what it gives when the entry
 * is missing, empty or cannot be filled. Format then gives empty text, while Text and
 * FormatFallback turn to the caller's fallback. SafeFormat works on plain strings and needs no
 * table, so its test runs without a fixture. The other tests either build their own tables or take
 * those that UiLocEntriesTest loads in SetUp.
 */
#include "core/ui/UiLoc.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>

#include "engine/localization/Localization.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

// Adds no locale or table of its own, so the test that needs two locales starts from nothing.
class UiLocTest : public testing_support::EngineTest {};

// One "General" table of the selected locale "en" with the entries given.
class UiLocEntriesTest : public UiLocTest {
protected:
    void SetUp() override {
        UiLocTest::SetUp();
        engine::Localization::AddLocale({.code = "en", .name = "English"});
        engine::Localization::SelectLocale("en");
        // A table is filled completely before AddTable, since it is moved from there and must not
        // be used afterwards.
        engine::StringTable general("General", "en");
        general.Set("Research", "Research");
        general.Set("Blank", "");
        general.Set("Stage_Number", "Stage {0}-{1}");
        general.Set("Beyond", "Clear {0} by {2}");  // a translation that wants more than is given
        // The brace is never closed, so this entry fails to format whatever arguments are given.
        general.Set("Broken", "Clear {0");
        engine::Localization::AddTable(std::move(general));
        // A second table with a different key lets the tests show that a key is not sought outside
        // the table asked for.
        engine::StringTable mission("Mission", "en");
        mission.Set("Guide_1", "Draw a weapon ({0}/{1})");
        engine::Localization::AddTable(std::move(mission));
    }
};

TEST_F(UiLocTest, TheSelectedLocalesEntryIsGivenAsItIsAndAnythingMissingIsEmpty) {
    engine::Localization::AddLocale({.code = "en", .name = "English"});
    engine::Localization::AddLocale({.code = "ja", .name = "Japanese"});
    engine::Localization::SelectLocale("en");
    engine::StringTable general("General", "en");
    general.Set("Training", "Training {0}");
    general.Set("Blank", "");
    engine::Localization::AddTable(std::move(general));
    // This table exists for "ja" only while "en" is selected, so looking up its key must give
    // empty text, not the Japanese one.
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

TEST_F(UiLocEntriesTest, TextGivesTheFallbackForAMissingOrEmptyEntry) {
    EXPECT_EQ(UiLoc::Text("Research", "연구소"), "Research");
    EXPECT_EQ(UiLoc::Text("Blank", "연구소"), "연구소") << "an empty entry counts as missing";
    EXPECT_EQ(UiLoc::Text("Missing", "연구소"), "연구소");
    // Text fills nothing in: the placeholders reach the caller as they stand in the entry.
    EXPECT_EQ(UiLoc::Text(UiLoc::MissionTable, "Guide_1", "x"), "Draw a weapon ({0}/{1})");
    EXPECT_EQ(UiLoc::Text(UiLoc::MissionTable, "Research", "x"), "x") << "the table is as asked";
    EXPECT_EQ(UiLoc::Text("Nowhere", "Research", ""), "");
}

TEST_F(UiLocEntriesTest, FormatFillsTheEntryAndGivesEmptyTextForAnythingElse) {
    EXPECT_EQ(UiLoc::Format("General", "Stage_Number", 3, 1), "Stage 3-1");
    EXPECT_EQ(UiLoc::Format("Mission", "Guide_1", std::int64_t{0}, std::int64_t{1}), "Draw a weapon (0/1)");
    EXPECT_EQ(UiLoc::Format("General", "Broken", 3), "") << "a malformed entry without fallback";
    // One argument could fill {0} but not {2}. The result is empty as a whole, not a half-filled
    // "Clear 3 by".
    EXPECT_EQ(UiLoc::Format("General", "Beyond", 3), "");
    EXPECT_EQ(UiLoc::Format("General", "Missing", 3), "");
    EXPECT_EQ(UiLoc::Format("General", "Blank", 3), "");
}

TEST_F(UiLocEntriesTest, FormatFallbackFallsBackOnAMissingEmptyOrUnfillableEntry) {
    const struct {
        const char* key;
        const char* fallback;
        const char* text;
    } cases[] = {
        {"Stage_Number", "{0}-{1}", "Stage 3-1"},
        {"Beyond", "Clear {0}-{1}", "Clear 3-1"},  // a placeholder beyond the arguments
        {"Broken", "Clear {0}-{1}", "Clear 3-1"},
        {"Missing", "Clear {0}-{1}", "Clear 3-1"},
        {"Blank", "Clear {0}-{1}", "Clear 3-1"},
        {"Missing", "Clear {2}", "Clear {2}"},  // an unfillable fallback shows as it is
        {"Beyond", "", ""},
    };
    // No table is passed: the keys are found in "General". The entry is tried first, then the
    // fallback with the same arguments, then the fallback as written. "Beyond" asks for {2} with
    // only 3 and 1 given, so "Clear {0}-{1}" steps in as "Clear 3-1".
    for (const auto& c : cases) EXPECT_EQ(UiLoc::FormatFallback(c.key, c.fallback, 3, 1), c.text) << c.key;
    // Doubled braces become single ones only when a text is formatted, so the result shows that
    // the fallback was. Format, by contrast, leaves an entry untouched when it gets no arguments.
    EXPECT_EQ(UiLoc::FormatFallback("Missing", "{{Stage}}"), "{Stage}")
        << "the fallback is formatted without arguments too";
}

TEST(UiLocSafeFormatTest, AFormatErrorFallsBackToTheFallbackThenToTheRawFormat) {
    // With a single argument only {0} can be filled, so each format asking for {1} fails on
    // purpose.
    const std::array<engine::FormatArg, 1> five{engine::FormatArg(5)};
    const struct {
        const char* format;
        const char* fallback;
        const char* text;
    } cases[] = {
        {"", "fallback {0}", "fallback {0}"},  // an empty format gives the fallback unformatted
        {"", "", ""},
        {"Level {0:00}", "x", "Level 05"},
        {"Level {1}", "Level {0}", "Level 5"},
        {"Level {1}", "Lv {", "Level {1}"},
        {"Level {1}", "", "Level {1}"},
    };
    // "Level {1}" fails, so "Level {0}" is filled and gives "Level 5". When the fallback is
    // malformed like "Lv {", or empty, the raw format is shown instead, so a non-empty format
    // never ends as empty text in these cases.
    for (const auto& c : cases) EXPECT_EQ(UiLoc::SafeFormat(c.format, c.fallback, five), c.text) << c.format;
}

}  // namespace
}  // namespace quorbit
