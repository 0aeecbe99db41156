// The HUD's name index: the object visited last depth-first owns its name, and each plain lookup logs what
// is missing in its own words while the Try forms stay silent.
#include "core/ui/HudUiObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Text.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class HudUiObjectsTest : public testing_support::EngineTest {
protected:
    // Adds a child with a rect and hands it back, so that a test can nest further objects under
    // it.
    engine::GameObject& Add(std::string name, engine::GameObject& parent) {
        engine::GameObject& object = engine::GameObject::Create(std::move(name), &parent);
        engine::RectTransform::Of(object);
        return object;
    }
};

// Depth first, the tree is visited as UI_Hud, the outer Panel, the nested btnShop, the inner Panel
// and then the outer btnShop. Keeping the last visit for each name gives the outer btnShop and the
// inner Panel.
TEST_F(HudUiObjectsTest, TheObjectVisitedLaterDepthFirstOwnsTheName) {
    engine::GameObject& root = engine::GameObject::Create("UI_Hud");
    engine::GameObject& first = Add("Panel", root);
    engine::GameObject& nested = Add("btnShop", first);
    engine::GameObject& later = Add("btnShop", root);
    Add("Panel", nested).SetActive(false);
    HudUiObjects hud;
    hud.Initialize(&root);

    EXPECT_EQ(hud.TryObject("btnShop"), &later) << "a later sibling beats an earlier subtree";
    EXPECT_EQ(hud.TryObject("Panel"), nested.FindChild("Panel")) << "a child beats its ancestor, inactive or not";
    EXPECT_EQ(hud.TryObject("UI_Hud"), &root);

    // A second Initialize replaces the index rather than adding to it, so with a null root even
    // the root's own name is gone.
    hud.Initialize(nullptr);
    EXPECT_EQ(hud.TryObject("UI_Hud"), nullptr) << "forgotten";
}

TEST_F(HudUiObjectsTest, PlainLookupsLogWhatIsMissingAndTryLookupsStaySilent) {
    engine::GameObject& root = engine::GameObject::Create("UI_Hud");
    Add("imgPlain", root);
    engine::GameObject& group = Add("grpGold", root);
    Add("imgIcon", group);
    HudUiObjects hud;
    hud.Initialize(&root);

    // Each row pairs a plain lookup with its quiet counterpart, and both functions return true
    // when nothing was found. The message is the one error the plain form must log.
    struct Case {
        std::string name;
        std::function<bool()> plainGaveNone;
        std::function<bool()> tryGaveNone;
        std::string message;
    };
    // A lookup under a parent can fail at three steps: the parent is not indexed, the child is not
    // under it, or the child lacks the component. The three text rows take one step each, and each
    // step has its own wording. The rect row uses TryObject as its quiet counterpart.
    const std::vector<Case> cases = {
        {"object", [&] { return !hud.Object("btnGone"); }, [&] { return !hud.TryObject("btnGone"); },
         "[HudUiObjects] Missing object 'btnGone'."},
        {"button view", [&] { return !hud.Button("imgPlain"); }, [&] { return !hud.TryButton("imgPlain"); },
         "[HudUiObjects] Object 'imgPlain' is missing UI_Button."},
        {"text view", [&] { return !hud.Text("imgPlain"); }, [&] { return !hud.TryText("imgPlain"); },
         "[HudUiObjects] Object 'imgPlain' is missing UI_Text."},
        {"rect", [&] { return !hud.Rect("btnGone"); }, [&] { return !hud.TryObject("btnGone"); },
         "[HudUiObjects] Missing object 'btnGone'."},
        {"text child's parent", [&] { return !hud.TextIn("grpGone", "txtValue"); },
         [&] { return !hud.TryTextIn("grpGone", "txtValue"); }, "[HudUiObjects] Missing object 'grpGone'."},
        {"text child", [&] { return !hud.TextIn("grpGold", "txtValue"); },
         [&] { return !hud.TryTextIn("grpGold", "txtValue"); },
         "[HudUiObjects] Missing text child 'txtValue' under 'grpGold'."},
        {"text child's view", [&] { return !hud.TextIn("grpGold", "imgIcon"); },
         [&] { return !hud.TryTextIn("grpGold", "imgIcon"); },
         "[HudUiObjects] Child 'imgIcon' under 'grpGold' is missing UI_Text."},
        {"image child", [&] { return !hud.ImageIn("grpGold", "imgBadge"); },
         [&] { return !hud.TryImageIn("grpGold", "imgBadge"); },
         "[HudUiObjects] Missing image child 'imgBadge' under 'grpGold'."},
        {"image child's view", [&] { return !hud.ImageIn("grpGold", "imgIcon"); },
         [&] { return !hud.TryImageIn("grpGold", "imgIcon"); },
         "[HudUiObjects] Child 'imgIcon' under 'grpGold' is missing UI_Image."},
        {"bound button",
         [&] {
             // This row does not look at a result of BindButton, so it always reports true and the
             // logged message alone decides it.
             hud.BindButton("btnGone", [] {});
             return true;
         },
         [&] { return !hud.TryBindButton("btnGone", [] {}); }, "[HudUiObjects] Missing object 'btnGone'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture is made anew for each row, so the exact comparison below sees no message
        // from an earlier one.
        engine::LogCapture log;
        EXPECT_TRUE(c.plainGaveNone());
        EXPECT_EQ(log.Messages(engine::LogLevel::Error), std::vector<std::string>{c.message});
        log.Clear();
        EXPECT_TRUE(c.tryGaveNone());
        // Messages without a level covers warnings and plain notes too, so the Try form may not
        // log at a lower level either.
        EXPECT_TRUE(log.Messages().empty());
    }
}

}  // namespace
}  // namespace quorbit
