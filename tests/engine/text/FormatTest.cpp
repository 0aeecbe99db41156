/*
 * Checks composite formatting, where numbered items in braces are replaced by arguments of mixed
 * types. An item can carry a width and a format, and the format is applied according to the type
 * of its argument. Format throws on a malformed string, while TryFormat returns a result with a
 * flag, the text and an error message. The Args variants take a list built at run time instead of
 * separate arguments.
 */
#include "engine/text/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine::Format;
using engine::TryFormat;

TEST(Format, FillsItemsFromArgumentsOfEveryType) {
    const std::string name = "Gold";
    const std::size_t count = 3;
    const auto time = engine::DateTime::FromUnixMilliseconds(1'700'000'000'123);
    EXPECT_EQ(Format("{0} of {1}", 3, 10), "3 of 10");
    EXPECT_EQ(Format("{0}:{1}:{2}:{3}:{4}", name, "Stars", count, true, false), "Gold:Stars:3:True:False");
    EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}", 1, 5, 42), "01:05:42");
    // 2.25 is an exact tie. The standard F1 goes to the even digit, 2.2, while the custom pattern
    // on the next line goes away from zero, 2.3.
    EXPECT_EQ(Format("x{0:F1}", 2.25), "x2.2");
    EXPECT_EQ(Format("x{0:0.0}", 2.25), "x2.3");
    EXPECT_EQ(Format("{0:0.#}%", 12.34), "12.3%");
    EXPECT_EQ(Format("{0:N0}", std::int64_t{-1234567}), "-1,234,567");
    // The float must keep its own short form. Widened to double first, it would print as
    // 0.10000000149011612.
    EXPECT_EQ(Format("{0}", 0.1f), "0.1");
    EXPECT_EQ(Format("{0}", 1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(Format("{0}e{1}", 1.5, -3), "1.5e-3");
    EXPECT_EQ(Format("CreatedUtc={0:O}", time), "CreatedUtc=2023-11-14T22:13:20.1230000Z");
    EXPECT_EQ(Format("Quorbit_Save_{0}_{1:yyyyMMdd_HHmmss}.zip", "AB12", time),
              "Quorbit_Save_AB12_20231114_221320.zip");
    // A format on text or a flag is ignored; an argument may be used twice or not at all.
    EXPECT_EQ(Format("{0:F2}/{1:00}", "text", true), "text/True");
    EXPECT_EQ(Format("{1}{1}", 1, 2, 3), "22");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(Format, AlignsAndEscapesBraces) {
    EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
    EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
    // The width is a minimum, so longer text is never cut.
    EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
    // Width counts characters, not bytes: the two Hangul syllables take six bytes in UTF-8 but
    // still get two spaces.
    EXPECT_EQ(Format("[{0,4}]", "한글"), "[  한글]");
    EXPECT_EQ(Format("[{0 , -6:0.0}]", 1.25), "[1.3   ]");
    EXPECT_EQ(Format("[{0 }]", 7), "[7]");
    EXPECT_EQ(Format("{{0}}"), "{0}");
    // Read from the left, the first two braces give a literal one, the third opens the item, and
    // after the item closes the last two give a literal one.
    EXPECT_EQ(Format("{{{0}}}", 7), "{7}");
    EXPECT_EQ(Format("a}}b{{c"), "a}b{c");
}

TEST(Format, MalformedFormatsAreReportedNotFormatted) {
    const char* formats[] = {
        "{",        "}",       "a}b",     "{0",      "{x}",     "{-1}",    "{ 0}",    "{5}",
        "{0:F1",    "{0,}",    "{0,x}",   "{0,5",    "{0:{}",   "{0}}",    "{0:D}",   "{0:0;0}",
        "{0:F100}", "{2}{0}",  "{1000000}",
    };
    for (const char* format : formats) {
        // Only indexes 0 and 1 exist here, so "{5}" and "{2}{0}" fail on the index, and "{0:D}"
        // fails because D takes no fractional type.
        const engine::FormatResult result = TryFormat(format, 1.5, "x");
        EXPECT_TRUE(result.malformed) << format;
        // No partial output may leak: in "{0}}" the item is complete before the stray brace is
        // met, yet the text stays empty.
        EXPECT_TRUE(result.text.empty()) << format;
        EXPECT_FALSE(result.error.empty()) << format;
        EXPECT_THROW(Format(format, 1.5, "x"), engine::FormatError) << format;
    }
    EXPECT_TRUE(TryFormat("{0}").malformed);
    EXPECT_FALSE(TryFormat("{1}", 1, 2).malformed);
}

TEST(Format, ArgumentListsFromRuntimeData) {
    const std::vector<engine::FormatArg> args = {std::string_view("a"), 2, 3.5};
    EXPECT_EQ(engine::FormatArgs("{0}-{1}-{2}", args), "a-2-3.5");
    const engine::FormatResult result = engine::TryFormatArgs("{3}", args);
    EXPECT_TRUE(result.malformed);
    EXPECT_NE(result.error.find("index 3"), std::string::npos);
}

}  // namespace
