/*
 * Checks which UI objects a ray at a screen point reports, and in what order. Tests build canvases
 * and images through UiDriver; HitNames then reduces the hits of the current EventSystem to names,
 * so one comparison covers both the set and its order. Later steps change a setting of the same
 * scene and cast again, so they depend on the steps before them.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using testing_support::UiDriver;

class RaycastTest : public testing_support::EngineTest {
protected:
    // The default point (540, 960) is where an image placed at {0, 0} on a canvas has its centre.
    static std::vector<std::string> HitNames(Vector2 at = {540, 960}) {
        std::vector<std::string> names;
        for (const auto& hit : engine::EventSystem::Current()->RaycastAll(at)) names.push_back(hit.gameObject->Name());
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(RaycastTest, HitsComeFrontMostFirstBySortingOrderThenHierarchy) {
    GameObject& back = UiDriver::CreateCanvas("Back", 10);
    GameObject& front = UiDriver::CreateCanvas("Front", 20);
    UiDriver::CreateImage("FrontImage", front, {0, 0}, {100, 100});
    GameObject& panel = UiDriver::CreateImage("Panel", back);
    UiDriver::CreateImage("Below", panel, {0, 0}, {100, 100});
    UiDriver::CreateImage("Above", panel, {0, 0}, {100, 100});
    // Spans 250 to 350 right of and above the centre, so the default point misses it.
    UiDriver::CreateImage("Elsewhere", panel, {300, 300}, {100, 100});

    EXPECT_EQ(HitNames(), (Names{"FrontImage", "Above", "Below", "Panel"}));

    auto& nested = panel.AddComponent<engine::Canvas>();
    panel.AddComponent<engine::GraphicRaycaster>();
    nested.SetOverrideSorting(true);
    // Order 30 beats Front's 20, so the panel moves ahead of FrontImage and takes both children
    // with it.
    nested.SetSortingOrder(30);
    EXPECT_EQ(HitNames(), (Names{"Above", "Below", "Panel", "FrontImage"}));
}

TEST_F(RaycastTest, SkipsWhatCannotBeHit) {
    GameObject& canvas = UiDriver::CreateCanvas("Canvas");
    UiDriver::CreateImage("Target", canvas, {0, 0}, {100, 100});
    UiDriver::CreateImage("NotATarget", canvas, {0, 0}, {100, 100})
        .GetComponent<engine::Image>()
        ->SetRaycastTarget(false);
    UiDriver::CreateImage("Inactive", canvas, {0, 0}, {100, 100}).SetActive(false);
    UiDriver::CreateImage("Disabled", canvas, {0, 0}, {100, 100}).GetComponent<engine::Image>()->SetEnabled(false);
    GameObject& see = UiDriver::CreateImage("SeeThrough", canvas, {0, 0}, {100, 100});
    // Shuts out this image and also UnderSeeThrough, which has no group of its own.
    see.AddComponent<engine::CanvasGroup>().SetBlocksRaycasts(false);
    UiDriver::CreateImage("UnderSeeThrough", see, {0, 0}, {100, 100});
    GameObject& own = UiDriver::CreateImage("OwnGroup", see, {0, 0}, {100, 100});
    auto& ownGroup = own.AddComponent<engine::CanvasGroup>();
    // Cuts the tie to SeeThrough's group, so OwnGroup is hit although its parent is not.
    ownGroup.SetIgnoreParentGroups(true);
    GameObject& noRaycaster = GameObject::Create("NoRaycaster");
    // With order 99, Unraycast would head the list if a canvas without a raycaster could be hit.
    noRaycaster.AddComponent<engine::Canvas>().SetSortingOrder(99);
    UiDriver::CreateImage("Unraycast", noRaycaster, {0, 0}, {100, 100});

    EXPECT_EQ(HitNames(), (Names{"OwnGroup", "Target"}));

    // A disabled group no longer shields its object from the parent's group, so OwnGroup drops out
    // too.
    ownGroup.SetEnabled(false);
    EXPECT_EQ(HitNames(), (Names{"Target"}));
    canvas.GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(HitNames(), Names{});
}

TEST_F(RaycastTest, MasksCropWhatCanBeHit) {
    GameObject& canvas = UiDriver::CreateCanvas("Canvas");
    GameObject& viewport = UiDriver::CreateImage("Viewport", canvas, {0, 0}, {200, 200});
    viewport.GetComponent<engine::Image>()->SetRaycastTarget(false);
    auto& mask = viewport.AddComponent<engine::RectMask2D>();
    // Row covers y 1010 to 1210 and the viewport 860 to 1060: 1040 lies in both, 1100 in Row
    // alone, so there only the mask can prevent the hit.
    UiDriver::CreateImage("Row", viewport, {0, 150}, {200, 200});  // half outside, above

    EXPECT_EQ(HitNames({540, 1040}), Names{"Row"});
    EXPECT_EQ(HitNames({540, 1100}), Names{});
    mask.SetEnabled(false);
    EXPECT_EQ(HitNames({540, 1100}), Names{"Row"});
}

}  // namespace
