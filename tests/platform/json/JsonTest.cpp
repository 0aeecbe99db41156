#include "platform/json/Json.h"

#include <gtest/gtest.h>

namespace {

using platform::Json;
using platform::JsonKind;

TEST(Json, WritersKeepMemberOrder) {
    Json document = Json::object();
    document["Stage"] = 4;
    document["Gold"] = "1.5e3";
    document["Ratio"] = 0.25;
    document["Owned"] = Json::array({"w1", true, nullptr});
    document["Empty"] = Json::object();

    EXPECT_EQ(platform::WriteCompact(document),
              R"({"Stage":4,"Gold":"1.5e3","Ratio":0.25,"Owned":["w1",true,null],"Empty":{}})");
    EXPECT_EQ(platform::WriteIndented(document), "{\n"
                                                 "  \"Stage\": 4,\n"
                                                 "  \"Gold\": \"1.5e3\",\n"
                                                 "  \"Ratio\": 0.25,\n"
                                                 "  \"Owned\": [\n"
                                                 "    \"w1\",\n"
                                                 "    true,\n"
                                                 "    null\n"
                                                 "  ],\n"
                                                 "  \"Empty\": {}\n"
                                                 "}");
    // Reading keeps the file's order too, so a rewrite does not shuffle it.
    const auto reparsed = platform::ParseJson(platform::WriteIndented(document));
    ASSERT_TRUE(reparsed);
    EXPECT_EQ(platform::WriteCompact(reparsed.Value()), platform::WriteCompact(document));
}

TEST(Json, KindsTellIntegersFromFloats) {
    const std::pair<const char*, JsonKind> cases[] = {
        {"1", JsonKind::Integer},     {"-7", JsonKind::Integer},  {"18446744073709551615", JsonKind::Integer},
        {"1.0", JsonKind::Float},     {"1e3", JsonKind::Float},   {"\"1\"", JsonKind::String},
        {"false", JsonKind::Boolean}, {"null", JsonKind::Null},   {"{\"a\":1}", JsonKind::Object},
        {"[]", JsonKind::Array},
    };
    for (const auto& [text, kind] : cases) {
        const auto parsed = platform::ParseJson(text);
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(platform::KindOf(parsed.Value()), kind) << text;
    }
    EXPECT_STREQ(platform::KindName(JsonKind::String), "String");
    EXPECT_STREQ(platform::KindName(JsonKind::Integer), "Integer");
    EXPECT_STREQ(platform::KindName(JsonKind::Object), "Object");
}

TEST(Json, ParseReportsMalformedTextWithoutRaising) {
    for (const char* text : {"", "{", "{} {}", "{'a':1}", "[1,]", "\xff", "// note\n{}"}) {
        const auto parsed = platform::ParseJson(text);
        ASSERT_FALSE(parsed) << text;
        EXPECT_NE(parsed.Message().find("parse error"), std::string::npos) << parsed.Message();
    }
}

}  // namespace
