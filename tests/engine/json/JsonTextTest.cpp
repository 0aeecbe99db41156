/*
 * Checks that the JSON reader limits nesting depth without being misled by brackets inside
 * strings, and that a failed parse carries the parser's message.
 */
#include "engine/json/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Puts all openers before all closers, so a depth of 3 gives [[[]]]. The depth must not be
// negative, as the cast would turn it into a huge length.
std::string Nested(int depth, char open, char close) {
    return std::string(static_cast<std::size_t>(depth), open) + std::string(static_cast<std::size_t>(depth), close);
}

TEST(JsonText, AcceptsNestingUpToTheLimitAndRefusesDeeper) {
    EXPECT_NO_THROW(ParseJsonText<nlohmann::json>(Nested(kJsonMaxDepth, '[', ']')));
    EXPECT_FALSE(JsonDepthError(Nested(kJsonMaxDepth, '[', ']')));

    // Deep enough to exhaust the stack of any recursive walk, and unbalanced, as a hostile text may be.
    for (const std::string& text : {Nested(10'000, '[', ']'), std::string(10'000, '['),
                                    "{\"a\":" + std::string(10'000, '[')}) {
        std::string error;
        EXPECT_FALSE(TryParseJsonText<nlohmann::ordered_json>(text, &error));
        // The limit is spelled out in this text, so a new limit that shows in the message needs a
        // change here too.
        EXPECT_NE(error.find("deeper than 256 levels"), std::string::npos) << error;
    }
}

TEST(JsonText, BracketsInsideStringsDoNotCount) {
    const std::string brackets(1000, '[');
    // The text between the two runs is a backslash and a quote, which JSON reads as one escaped
    // quote. A scan that ended the string there would count the second run as nesting. The value
    // has 1000 + 1 + 1000 characters.
    const auto json = ParseJsonText<nlohmann::json>("{\"s\":\"" + brackets + "\\\"" + brackets + "\"}");
    EXPECT_EQ(json["s"].get<std::string>().size(), 2001u);
}

TEST(JsonText, ReportsTheParsersMessage) {
    try {
        ParseJsonText<nlohmann::json>("{\"a\":");
        FAIL() << "an unfinished document parsed";
    } catch (const JsonTextError& error) {
        EXPECT_NE(std::string(error.what()).find("parse error"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace engine
