/*
 * Checks how views look up their child objects and components by name, and what happens when a
 * lookup misses. The tests build small object trees by hand and compare the results by address.
 * Lookups come in three strengths: the plain form returns null and may log, the Require form
 * throws, and the Try form returns null silently. Rect lookups have a rule of their own for nested
 * views that carry a canvas.
 */
#include "core/ui/UIBinder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"
#include "support/ErrorOf.h"

namespace quorbit {
namespace {

using engine::GameObject;
using engine::RectTransform;
using testing_support::ErrorOf;

// Adds nothing to its base; it is there to mark an object as a view.
class InnerView final : public halvicorn::UIBase {};

class UIBinderTest : public testing_support::EngineTest {
protected:
    static GameObject& Node(std::string name, GameObject* parent) {
        GameObject& node = GameObject::Create(std::move(name), parent);
        // Called for its effect: it gives the object the RectTransform that the rect lookups
        // return.
        RectTransform::Of(node);
        return node;
    }
};

TEST_F(UIBinderTest, ADirectChildBeatsADeeperOneThatComesFirstDepthFirst) {
    GameObject& view = Node("View", nullptr);
    // The header is created first, so a depth-first walk reaches its txtTitle before the direct
    // child. Returning the first match would bind the wrong label.
    GameObject& deep = Node("txtTitle", &Node("Header", &view));
    GameObject& direct = Node("txtTitle", &view);
    direct.AddComponent<halvicorn::UI_Text>();
    deep.AddComponent<halvicorn::UI_Text>();

    EXPECT_EQ(UIBinder::Child(&view, "txtTitle"), &direct);
    EXPECT_EQ(&UIBinder::RequireChild(&view, "txtTitle"), &direct);
    EXPECT_EQ(UIBinder::UiText(&view, "txtTitle"), direct.GetComponent<halvicorn::UI_Text>());
    EXPECT_EQ(UIBinder::TryUiText(&view, "txtTitle"), direct.GetComponent<halvicorn::UI_Text>());
    // The slash is treated as part of the name, and no object is called that.
    EXPECT_EQ(UIBinder::Child(&view, "Header/txtTitle"), nullptr) << "names are not paths";
}

TEST_F(UIBinderTest, ARectOfAViewWithItsOwnCanvasIsItsFirstChildsRect) {
    GameObject& screen = Node("Screen", nullptr);
    GameObject& nested = Node("UI_Nested", &screen);
    GameObject& content = Node("Content", &nested);
    // The nested object has both a canvas and a view, so its rect lookup steps down to Content.
    // The icon has neither and gives its own rect.
    nested.AddComponent<engine::Canvas>();
    nested.AddComponent<InnerView>();
    GameObject& plain = Node("imgIcon", &screen);

    EXPECT_EQ(UIBinder::Rect(&screen, "UI_Nested"), content.GetComponent<RectTransform>());
    EXPECT_EQ(&UIBinder::RequireRect(&screen, "UI_Nested"), content.GetComponent<RectTransform>());
    EXPECT_EQ(UIBinder::Rect(&screen, "imgIcon"), plain.GetComponent<RectTransform>());
    EXPECT_EQ(UIBinder::Component<engine::Canvas>(&nested), nested.GetComponent<engine::Canvas>())
        << "other kinds are the object's own";
}

TEST_F(UIBinderTest, MissesLogOrThrowTheirMessageByStrength) {
    GameObject& view = Node("View", nullptr);
    // The child exists but has no text or button component. The Require forms report that with the
    // same wording as a child that is not there at all.
    Node("txtDesc", &view);  // no text on it
    engine::LogCapture log;

    // A null parent is named '<root>' in the thrown message, but 'null' in the logged one below.
    EXPECT_EQ(ErrorOf<std::logic_error>([] { UIBinder::RequireChild(nullptr, "btnClose"); }),
              "[UIBinder] Required Transform 'btnClose' is missing under '<root>'.");
    EXPECT_EQ(ErrorOf<std::logic_error>([&] { UIBinder::RequireChild(&view, "btnClose"); }),
              "[UIBinder] Required Transform 'btnClose' is missing under 'View'.");
    EXPECT_EQ(ErrorOf<std::logic_error>([&] { UIBinder::RequireUiText(&view, "txtDesc"); }),
              "[UIBinder] Required UI_Text 'txtDesc' is missing under 'View'.");
    EXPECT_EQ(ErrorOf<std::logic_error>([&] { UIBinder::RequireUiButton(&view, "txtDesc"); }),
              "[UIBinder] Required UI_Button 'txtDesc' is missing under 'View'.");
    // With no object to search, the error names the argument and is of a different type from a
    // missed lookup.
    EXPECT_EQ(ErrorOf<std::invalid_argument>([] { UIBinder::RequireComponent<halvicorn::UI_Text>(nullptr); }),
              "target");
    EXPECT_TRUE(log.Messages().empty()) << "the required forms throw and do not log";

    EXPECT_EQ(UIBinder::Child(nullptr, "btnClose"), nullptr);
    EXPECT_EQ(UIBinder::UiButton(&view, "btnClose"), nullptr);
    EXPECT_EQ(UIBinder::UiText(&view, "txtDesc"), nullptr);
    // Three lookups failed but two lines are expected, since the third found its child and lacked
    // just the text.
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              (std::vector<std::string>{"[UIBinder] Missing child 'btnClose' under 'null'.",
                                        "[UIBinder] Missing child 'btnClose' under 'View'."}))
        << "a found child without the component is not logged";

    log.Clear();
    // The Try forms stay silent in all three cases: no child, no component on the child, and no
    // parent.
    EXPECT_EQ(UIBinder::TryUiButton(&view, "btnClose"), nullptr);
    EXPECT_EQ(UIBinder::TryUiText(&view, "txtDesc"), nullptr);
    EXPECT_EQ(UIBinder::TryUiText(nullptr, "txtDesc"), nullptr);
    EXPECT_TRUE(log.Messages().empty());
}

}  // namespace
}  // namespace quorbit
