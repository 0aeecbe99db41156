/*
 * Exercises the static lookup of the combat text layer and its conversion of screen and world
 * points into that layer's local space. The fixture publishes its own UIManager as the interface
 * root; the tests hang a HUD and a layer object under it and compare what UICombatTextLayer
 * returns with the rect of the object they made. The found layer is held in static state, so
 * earlier calls affect later ones, and a captured log shows when a lookup or a canvas check spoke
 * up.
 */
#include "ui/hud/UICombatTextLayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/scene/SceneGraph.h"
#include "support/CombatTextHud.h"
#include "support/EngineTest.h"
#include "support/ExpectVector.h"

namespace quorbit {
namespace {

using engine::GameObject;
using engine::Vector2;
using testing_support::MakeCombatTextLayer;
using testing_support::MakeHud;

const std::string Lacks = "[UICombatTextLayer] The HUD template lacks its direct child '@CombatTextCanvas'.";
const std::string NoCanvas = "[UICombatTextLayer] '@CombatTextCanvas' is missing Canvas.";
const std::string WrongSorting =
    "[UICombatTextLayer] The canvas of '@CombatTextCanvas' must override sorting with order 120 in the HUD template.";

class UICombatTextLayerTest : public testing_support::EngineTest {
protected:
    // The global root holds a bare pointer to the fixture's `ui` member, so it is set after the
    // base set-up and cleared before the base tear-down.
    void SetUp() override {
        EngineTest::SetUp();
        ServiceRootUI::Set(&ui);
    }
    void TearDown() override {
        ServiceRootUI::Set(nullptr);
        EngineTest::TearDown();
    }

    static engine::RectTransform* RectOf(GameObject& object) { return object.GetComponent<engine::RectTransform>(); }

    UIManager ui;
    engine::LogCapture log;
};

// Damage numbers ask at every hit; a play without a HUD must not fill the log.
TEST_F(UICombatTextLayerTest, WithoutAUsableHudThereIsNoLayerAndNothingIsLogged) {
    ServiceRootUI::Set(nullptr);
    EXPECT_EQ(UICombatTextLayer::Get(), nullptr);
    ServiceRootUI::Set(&ui);
    EXPECT_EQ(UICombatTextLayer::Get(), nullptr);

    GameObject& hud = GameObject::Create("HUD");
    // This HUD is built by hand instead of through MakeHud, so it is registered but has no rect.
    ui.RegisterHud(&hud.AddComponent<UI_Hud>());
    MakeCombatTextLayer(hud);
    EXPECT_EQ(UICombatTextLayer::Get(), nullptr) << "a HUD without a rect";

    GameObject& other = MakeHud(ui);
    GameObject::Create("@CombatTextCanvas", &other);
    EXPECT_EQ(UICombatTextLayer::Get(), nullptr) << "a layer without a rect";
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(UICombatTextLayerTest, TheLayerIsTheHudsDirectChildKeptUntilItIsGone) {
    GameObject& hud = MakeHud(ui);
    // The layer sits one level too deep, under Group. A search through all descendants would find
    // it, so the null result pins the rule that it must be a direct child.
    MakeCombatTextLayer(GameObject::Create("Group", &hud));
    EXPECT_EQ(UICombatTextLayer::Get(), nullptr);
    EXPECT_EQ(log.Count(Lacks), 1);

    GameObject& layer = MakeCombatTextLayer(hud);
    EXPECT_EQ(UICombatTextLayer::Get(), RectOf(layer));
    // A new search by name would now fail, so getting the same rect again shows that it came from
    // the cache.
    layer.SetName("Renamed");
    EXPECT_EQ(UICombatTextLayer::Get(), RectOf(layer)) << "kept while it exists";

    engine::SceneGraph::Destroy(&layer);
    Frame();
    GameObject& next = MakeCombatTextLayer(hud);
    EXPECT_EQ(UICombatTextLayer::Get(), RectOf(next)) << "looked up again once gone";
    // Still the one message from the first failed lookup: neither the cached answers nor the
    // second lookup added another.
    EXPECT_EQ(log.Count(Lacks), 1);
}

TEST_F(UICombatTextLayerTest, TheLayersCanvasIsCheckedWhenTheLayerIsFound) {
    struct Case {
        const char* name;
        std::optional<int> order;
        bool overrideSorting;
        std::string message;  // empty: none
    };
    const Case cases[] = {
        {"override at 120", 120, true, ""},
        {"override at 5000", 5000, true, WrongSorting},
        {"no override at 120", 120, false, WrongSorting},
        {"no canvas", std::nullopt, true, NoCanvas},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the layer cached by the previous case, so that this case's layer is looked up and
        // its canvas checked.
        UICombatTextLayer::ResetStatics();
        const engine::LogCapture messages;
        GameObject& layer = MakeCombatTextLayer(MakeHud(ui), c.order, c.overrideSorting);

        // Without a canvas the first call shows nothing; the layer stays cached for the next ones.
        EXPECT_EQ(UICombatTextLayer::Get(), c.order ? RectOf(layer) : nullptr);
        EXPECT_EQ(UICombatTextLayer::Get(), RectOf(layer));
        // The messages are compared after two calls, so an exact match also shows that the second
        // call does not repeat the complaint.
        if (c.message.empty())
            EXPECT_TRUE(messages.Entries().empty());
        else
            EXPECT_EQ(messages.Messages(), std::vector<std::string>{c.message});
    }
}

TEST_F(UICombatTextLayerTest, PointsLandInTheLayersLocalSpace) {
    EXPECT_FALSE(UICombatTextLayer::ScreenToLocal({0, 0})) << "no layer";
    engine::Screen::SetSize(1080, 1920);
    MakeCombatTextLayer(MakeHud(ui));
    Frame();
    GameObject& eye = GameObject::Create("Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    auto& camera = eye.AddComponent<engine::Camera>();
    camera.orthographic = true;
    EXPECT_FALSE(UICombatTextLayer::WorldToLocal({0, 0, 0})) << "no gameplay camera";
    camera.isMain = true;

    const auto expectAt = [](std::optional<Vector2> local, Vector2 expected) {
        // The assertion leaves just this lambda when there is no point, which keeps the
        // dereference below from running on an empty optional.
        ASSERT_TRUE(local);
        testing_support::ExpectNear(*local, expected, 1e-3f);
    };
    expectAt(UICombatTextLayer::ScreenToLocal({540, 960}), Vector2::Zero());
    // The middle of the 1080 x 1920 screen is the local origin, so (640, 1000) less (540, 960)
    // gives (100, 40).
    expectAt(UICombatTextLayer::ScreenToLocal({640, 1000}), {100, 40});
    expectAt(UICombatTextLayer::WorldToLocal({0, 0, 0}), Vector2::Zero());
    // Half the view is 5 world units high: one unit is 192 pixels.
    expectAt(UICombatTextLayer::WorldToLocal({1, 2, 0}), {192, 384});
    // The camera stands at z = -10 and sees the origin, so z = -20 lies behind it.
    EXPECT_FALSE(UICombatTextLayer::WorldToLocal({0, 0, -20})) << "behind the camera";
}

}  // namespace
}  // namespace quorbit
