/*
 * Checks how the body of a time answer becomes a number of seconds or a refusal with its reason.
 * Read parses the body and requires an integer member, then judges its value against the device
 * time passed in. Check makes the judgement of the value alone, which lets the window's edges be
 * tested without JSON.
 */
#include "online/ServerTimeAnswer.h"

#include <gtest/gtest.h>

#include <string>

namespace quorbit {
namespace {

constexpr double Device = 1766700000.5;

TEST(ServerTimeAnswer, ReadsOnlyAnIntegerUnixSecondsMember) {
    struct Case {
        std::string body;
        std::string refusal;  // empty: accepted
    };
    // The sign is judged before the distance: the lowest 64-bit value is reported as negative,
    // while 0 is only too far away. In the nested case the object is level 1 and its prefix takes
    // 15 bytes, so the 256th bracket, at byte 270 counted from 0, opens level 257.
    const Case cases[] = {
        {R"({"unixSeconds":1766700000})", ""},
        {R"({"other":1,"unixSeconds":1766690000})", ""},
        {R"({"unixSeconds":1766700000.0})", "unixSeconds is Float, not an integer"},
        {R"({"unixSeconds":1.7667e9})", "unixSeconds is Float, not an integer"},
        {R"({"unixSeconds":"1766700000"})", "unixSeconds is String, not an integer"},
        {R"({"unixSeconds":null})", "unixSeconds is Null, not an integer"},
        {R"({"unixSeconds":18446744073709551615})", "unixSeconds is out of range"},
        {R"({"unixSeconds":-9223372036854775808})", "unixSeconds -9223372036854775808 is negative"},
        {R"({"unixSeconds":9223372036854775807})", "unixSeconds 9223372036854775807 is too far from the device clock"},
        {R"({"unixSeconds":1766700000000})", "unixSeconds 1766700000000 is too far from the device clock"},
        {R"({"unixSeconds":0})", "unixSeconds 0 is too far from the device clock"},
        {R"({"time":1766700000})", "the answer has no unixSeconds"},
        {R"([1766700000])", "the answer has no unixSeconds"},
        {"", "the answer is not JSON: "},
        {"<html>busy</html>", "the answer is not JSON: "},
        {R"({"unixSeconds":)" + std::string(10'000, '[') + std::string(10'000, ']') + "}",
         "the answer is not JSON: JSON nests deeper than 256 levels (at byte 270)"},
    };
    for (const Case& c : cases) {
        // Cut short because the nested body is over 20,000 characters long.
        SCOPED_TRACE(c.body.substr(0, 80));
        const auto read = ServerTimeAnswer::Read(c.body, Device);
        if (c.refusal.empty()) {
            ASSERT_TRUE(read) << read.Message();
            // In accepted bodies the time is the last member and has ten digits, so the text after
            // the last colon is the expected value, such as 1766690000.
            EXPECT_EQ(std::to_string(read.Value()), c.body.substr(c.body.rfind(':') + 1, 10));
        } else {
            ASSERT_FALSE(read);
            // Compares only the start, since a JSON refusal goes on with the parser's own words.
            EXPECT_EQ(read.Message().substr(0, c.refusal.size()), c.refusal);
        }
    }
}

TEST(ServerTimeAnswer, TheDeviceClockWindowIncludesItsEdges) {
    const auto skew = static_cast<double>(ServerTimeAnswer::MaximumDeviceSkewSeconds);
    // The server time stays fixed and the device time moves: exactly the skew away on either side
    // passes, one second more does not.
    EXPECT_TRUE(ServerTimeAnswer::Check(1766700000, 1766700000 - skew));
    EXPECT_TRUE(ServerTimeAnswer::Check(1766700000, 1766700000 + skew));
    EXPECT_FALSE(ServerTimeAnswer::Check(1766700000, 1766700000 - skew - 1));
    EXPECT_FALSE(ServerTimeAnswer::Check(1766700000, 1766700000 + skew + 1));
}

}  // namespace
}  // namespace quorbit
