/*
 * Checks how scene templates are read from JSON text and how one template places another. The
 * first test hands text straight to the parser and looks only at the refusal of extreme nesting.
 * The others share a fixture whose asset folder supplies JSON by path, so a load follows
 * references from one entry to the next. A failed load yields a false result and its reason goes
 * to the log, which is why a log capture accompanies the checks on failures.
 */
#include "engine/scene/Template.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "support/AssetFolder.h"
#include "support/EngineTest.h"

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
    // The last case opens its arrays and never closes them, yet must give the same depth error.
    // The reader therefore has to refuse on the way down, before it reaches the end of the text
    // and could complain about missing brackets.
    const Case cases[] = {
        {"children", Repeat(R"({"children": [)", kHostileDepth) + "{}" + Repeat("]}", kHostileDepth)},
        {"a field", R"({"components": [{"type": "Transform", "fields": {"x": )" + std::string(kHostileDepth, '[') +
                        std::string(kHostileDepth, ']') + "}}]}"},
        {"unclosed", Repeat(R"({"children": [)", kHostileDepth)},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case keeps a message logged by an earlier case from satisfying
        // the check below.
        engine::LogCapture log;
        EXPECT_FALSE(engine::Template::Parse("Prefabs/Deep", "Deep", c.text)) << c.where;
        EXPECT_TRUE(log.Contains("[Engine] Template 'Prefabs/Deep' is malformed: JSON nests deeper than 256 levels"))
            << c.where;
    }
}

class PlacedTemplateTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
        // The box's JSON carries no name of its own. An unnamed placement is expected to be called
        // "Box", which is the last part of the path.
        assets_.Set("Prefabs/Box", R"({"active": true, "children": [{"name": "Lid"}]})", ".json");
    }

    testing_support::AssetFolder assets_;
    engine::LogCapture log_;
};

TEST_F(PlacedTemplateTest, APlacedTemplateIsCopiedWithTheNodesNameStateAndExtraChildren) {
    assets_.Set("Prefabs/Shelf",
                R"({"children": [{"template": "Prefabs/Box", "name": "Left", "active": false, "position": [1, 2, 3],
                                  "children": [{"name": "Label"}]},
                                 {"template": "Prefabs/Box"}]})",
                ".json");
    const auto shelf = engine::Templates::Load("Prefabs/Shelf");
    ASSERT_TRUE(shelf);
    const auto& placed = shelf->Root().children;
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].name, "Left");
    EXPECT_FALSE(placed[0].active);
    EXPECT_EQ(placed[0].position, (engine::Vector3{1, 2, 3}));
    // The template's own children come first and the node's are appended, so "Lid" precedes
    // "Label". Neither list replaces the other.
    ASSERT_EQ(placed[0].children.size(), 2u);
    EXPECT_EQ(placed[0].children[0].name, "Lid");
    EXPECT_EQ(placed[0].children[1].name, "Label");
    EXPECT_EQ(placed[1].name, "Box") << "the template's own name when the node gives none";
    EXPECT_TRUE(placed[1].active);
}

TEST_F(PlacedTemplateTest, ATemplateThatIsMissingOrPlacesItselfMakesThePlacingOneMalformed) {
    assets_.Set("Prefabs/Gap", R"({"children": [{"template": "Prefabs/Nothing"}]})", ".json");
    assets_.Set("Prefabs/Ring", R"({"children": [{"template": "Prefabs/Loop"}]})", ".json");
    assets_.Set("Prefabs/Loop", R"({"children": [{"template": "Prefabs/Ring"}]})", ".json");

    EXPECT_FALSE(engine::Templates::Load("Prefabs/Gap"));
    EXPECT_TRUE(log_.Contains("Template 'Prefabs/Gap' is malformed: template 'Prefabs/Nothing' is missing"));
    // The count is taken after the first failure has been logged, so the check below measures only
    // what the ring adds. Ring places Loop and Loop places Ring: one line must appear for the
    // outermost load, not one for each template on the way back out.
    const auto before = log_.Messages().size();
    EXPECT_FALSE(engine::Templates::Load("Prefabs/Ring"));
    EXPECT_EQ(log_.Messages().size(), before + 1) << "one line for the loop";
    EXPECT_TRUE(
        log_.Contains("[Engine] Template 'Prefabs/Ring' is malformed: a template places itself: "
                      "Prefabs/Ring > Prefabs/Loop > Prefabs/Ring"));
    EXPECT_TRUE(engine::Templates::Load("Prefabs/Box")) << "the templates placed stay usable";
}

TEST_F(PlacedTemplateTest, ANodePlacingATemplateWithWhatOnlyTheTemplateSaysIsMalformed) {
    for (const char* key : {R"("rotation": [0, 90, 0])", R"("scale": [2, 2, 2])", R"("components": [])"}) {
        // The same path is overwritten with another forbidden key on each pass. Even an empty
        // "components" list is refused, so the presence of the key matters and not its content.
        assets_.Set("Prefabs/Shelf", std::string(R"({"children": [{"template": "Prefabs/Box", )") + key + "}]}",
                    ".json");
        EXPECT_FALSE(engine::Templates::Load("Prefabs/Shelf")) << key;
    }
    EXPECT_TRUE(log_.Contains("[Engine] Template 'Prefabs/Shelf' is malformed: a placed template takes no 'scale'"));
}

}  // namespace
