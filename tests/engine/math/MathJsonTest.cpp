/*
 * Checks that a vector or colour read from a JSON member takes whichever components are usable, by
 * name or by array position, and keeps the caller's fallback for the others.
 */
#include "engine/math/MathJson.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Vector3;
namespace MathJson = engine::MathJson;

TEST(MathJson, ReadsByNameOrByPositionAndKeepsTheFallbackForTheRest) {
    const Vector3 fallback{7, 8, 9};
    const struct {
        const char* json;
        Vector3 expected;
    } cases[] = {
        {R"({"v": {"x": 1, "z": 3}})", {1, 8, 3}},
        {R"({"v": [1, 2, 3]})", {1, 2, 3}},
        {R"({"v": [1]})", {1, 8, 9}},
        {R"({"v": [1, "two", 3]})", {1, 8, 3}},
        {R"({"v": 5})", fallback},
        {R"({"w": [1, 2, 3]})", fallback},
    };
    for (const auto& c : cases) {
        const Vector3 read = MathJson::ReadVector3(nlohmann::json::parse(c.json), "v", fallback);
        EXPECT_TRUE(engine::NearlyEqual(read, c.expected)) << c.json;
    }
    // The array has no fourth element, so alpha stays 1 from the fallback while the other three
    // components are replaced.
    const Color colour = MathJson::ReadColor(nlohmann::json::parse(R"({"c": [1, 0.5, 0]})"), "c", Color{0, 0, 0, 1});
    EXPECT_EQ(colour, (Color{1, 0.5f, 0, 1}));
}

}  // namespace
