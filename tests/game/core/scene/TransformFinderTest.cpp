/*
 * Searches a small object tree by name and checks which object wins, and what is logged when a
 * part is missing. The tree repeats the names Label and Icon at different depths, so each result
 * shows the search order. TryChild prefers a direct child, while TryChildOutside goes depth first
 * and leaves out one subtree. Child and Component give the same kind of answer but log an error
 * under the caller's label, and the Try forms stay silent.
 */
#include "core/scene/TransformFinder.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using engine::GameObject;
using Messages = std::vector<std::string>;

// Empty on purpose: the tests need just the type, whose name appears in the log lines.
class TextLabel final : public engine::Component {};
class ButtonView final : public engine::Component {};

// View
// ├─ Panel
// │  ├─ Label   (a grandchild named like a later child)
// │  ├─ Icon
// │  └─ Only
// ├─ Label
// └─ Footer
//    └─ Icon
class TransformFinderTest : public testing_support::EngineTest {
protected:
    // The order of creation is the order of the siblings, and the expected results depend on it.
    // Only the Label directly under View gets a TextLabel, so a component lookup that lands on
    // Panel's Label would fail.
    void SetUp() override {
        EngineTest::SetUp();
        view_ = &GameObject::Create("View");
        panel_ = &GameObject::Create("Panel", view_);
        panelLabel_ = &GameObject::Create("Label", panel_);
        panelIcon_ = &GameObject::Create("Icon", panel_);
        GameObject::Create("Only", panel_);
        label_ = &GameObject::Create("Label", view_);
        footer_ = &GameObject::Create("Footer", view_);
        footerIcon_ = &GameObject::Create("Icon", footer_);
        label_->AddComponent<TextLabel>();
    }

    GameObject* view_ = nullptr;
    GameObject* panel_ = nullptr;
    GameObject* panelLabel_ = nullptr;
    GameObject* panelIcon_ = nullptr;
    GameObject* label_ = nullptr;
    GameObject* footer_ = nullptr;
    GameObject* footerIcon_ = nullptr;
    engine::LogCapture log_;
};

TEST_F(TransformFinderTest, DirectChildFirstThenTheEarlierSubtree) {
    // Panel's Label comes earlier in the tree, but the direct child goes first.
    EXPECT_EQ(TransformFinder::TryChild(view_, "Label"), label_);
    // View has no Icon of its own, so the subtrees are searched in order and Panel's comes before
    // Footer's.
    EXPECT_EQ(TransformFinder::TryChild(view_, "Icon"), panelIcon_);
    EXPECT_EQ(TransformFinder::TryChild(footer_, "Icon"), footerIcon_);
    // Names are case-sensitive, the start object is not a match for its own name, and blank names
    // or a null start give null.
    EXPECT_EQ(TransformFinder::TryChild(view_, "label"), nullptr);
    EXPECT_EQ(TransformFinder::TryChild(view_, "View"), nullptr);
    EXPECT_EQ(TransformFinder::TryChild(view_, ""), nullptr);
    EXPECT_EQ(TransformFinder::TryChild(view_, " "), nullptr);
    EXPECT_EQ(TransformFinder::TryChild(nullptr, "Label"), nullptr);
    EXPECT_TRUE(log_.Messages().empty());
}

TEST_F(TransformFinderTest, OutsideSearchSkipsTheExcludedSubtreeAndGivesDirectChildrenNoPriority) {
    EXPECT_EQ(TransformFinder::TryChildOutside(view_, "Icon", panel_), footerIcon_);
    // Panel's Label wins here over View's own, the opposite of TryChild.
    EXPECT_EQ(TransformFinder::TryChildOutside(view_, "Label", footer_), panelLabel_);
    EXPECT_EQ(TransformFinder::TryChildOutside(view_, "Only", panel_), nullptr);
    // The excluded object itself is left out, not just what lies below it.
    EXPECT_EQ(TransformFinder::TryChildOutside(view_, "Panel", panel_), nullptr);
    // Starting at the excluded object or below it finds nothing, although Panel does have an Icon.
    EXPECT_EQ(TransformFinder::TryChildOutside(panel_, "Icon", panel_), nullptr);
    EXPECT_EQ(TransformFinder::TryChildOutside(panel_, "Icon", view_), nullptr);
    // Without an exclusion the whole tree is searched, and Panel's Icon comes first again.
    EXPECT_EQ(TransformFinder::TryChildOutside(view_, "Icon", nullptr), panelIcon_);
    EXPECT_EQ(TransformFinder::TryChildOutside(nullptr, "Icon", panel_), nullptr);
    EXPECT_EQ(TransformFinder::TryChildOutside(view_, "", panel_), nullptr);
}

TEST_F(TransformFinderTest, MissingPartsAreLoggedInOneWording) {
    EXPECT_EQ(TransformFinder::Child(view_, "Label", "UI_Hud"), label_);
    EXPECT_EQ(TransformFinder::Child(view_, "btnClose", "UI_Hud"), nullptr);
    // A blank label is replaced by "TransformFinder", and a null parent is printed as 'null'.
    EXPECT_EQ(TransformFinder::Child(nullptr, "txtTitle", " "), nullptr);

    EXPECT_EQ(TransformFinder::Component<TextLabel>(label_, "UI_Hud"), label_->GetComponent<TextLabel>());
    EXPECT_EQ(TransformFinder::Component<TextLabel>(nullptr, "UI_Hud"), nullptr);
    EXPECT_EQ(TransformFinder::Component<ButtonView>(label_, ""), nullptr);
    EXPECT_EQ(TransformFinder::Component<TextLabel>(view_, "Label", "UI_Hud"), label_->GetComponent<TextLabel>());
    // A missing child logs two lines, first for the child and then for the component that has no
    // target, which are the last two of the six expected.
    EXPECT_EQ(TransformFinder::Component<TextLabel>(view_, "imgIcon", "UI_Hud"), nullptr);

    EXPECT_EQ(
        log_.Messages(engine::LogLevel::Error),
        (Messages{"[UI_Hud] Missing child 'btnClose' under 'View'.",
                  "[TransformFinder] Missing child 'txtTitle' under 'null'.",
                  "[UI_Hud] Missing target for component 'TextLabel'.",
                  "[TransformFinder] 'Label' is missing ButtonView.", "[UI_Hud] Missing child 'imgIcon' under 'View'.",
                  "[UI_Hud] Missing target for component 'TextLabel'."}));
    // The total equals the number of errors, so the successful lookups logged nothing at another
    // level either.
    EXPECT_EQ(log_.Messages().size(), 6u);
}

TEST_F(TransformFinderTest, TryComponentNeverLogs) {
    EXPECT_EQ(TransformFinder::TryComponent<TextLabel>(view_, "Label"), label_->GetComponent<TextLabel>());
    // Covers the three ways to fail: the component is absent, the child is absent, or the parent
    // is null.
    EXPECT_EQ(TransformFinder::TryComponent<ButtonView>(view_, "Label"), nullptr);
    EXPECT_EQ(TransformFinder::TryComponent<TextLabel>(view_, "Missing"), nullptr);
    EXPECT_EQ(TransformFinder::TryComponent<TextLabel>(nullptr, "Label"), nullptr);
    EXPECT_TRUE(log_.Messages().empty());
}

}  // namespace
}  // namespace quorbit
