#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"

namespace {

// Deep enough to overflow the stack of a recursive reader that did not refuse it first.
constexpr int kHostileDepth = 10'000;

std::string Repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

TEST(Template, DeeplyNestedTextIsRefusedWithTheDepthError) {
    struct Case {
        const char* where;
        std::string text;
    };
    const Case cases[] = {
        {"children", Repeat(R"({"children": [)", kHostileDepth) + "{}" + Repeat("]}", kHostileDepth)},
        {"a field", R"({"components": [{"type": "Transform", "fields": {"x": )" + std::string(kHostileDepth, '[') +
                        std::string(kHostileDepth, ']') + "}}]}"},
        {"unclosed", Repeat(R"({"children": [)", kHostileDepth)},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_FALSE(engine::Template::Parse("Prefabs/Deep", "Deep", c.text)) << c.where;
        EXPECT_TRUE(log.Contains("[Engine] Template 'Prefabs/Deep' is malformed: JSON nests deeper than 256 levels"))
            << c.where;
    }
}

}  // namespace
