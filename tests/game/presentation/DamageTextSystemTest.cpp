/*
 * Exercises damage numbers from the request to the return to the pool. A request needs a positive
 * amount, a main camera that sees the point, a HUD with its text layer, an installed interface
 * manager and no suppression; otherwise nothing appears. A number that does appear is a pooled
 * view placed last under the layer, and it goes back when it ends or when numbers are suppressed.
 * The tests judge this by the layer's active children and by the pool group under the interface
 * root.
 */
#include "presentation/DamageTextSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "DamageTextFixture.h"
#include "core/ui/ServiceRootUI.h"
#include "engine/camera/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/CombatHudViews.h"
#include "support/CombatTextHud.h"
#include "ui/hud/HudCombatViews.h"
#include "ui/hud/UI_DamageText.h"

namespace quorbit {
namespace {

using engine::GameObject;

class DamageTextSystemTest : public testing_support::DamageTextFixture {
protected:
    void SetUp() override {
        DamageTextFixture::SetUp();
        CombatHudViews::Install(std::make_shared<HudCombatViews>());
        layer = &testing_support::MakeCombatTextLayer(testing_support::MakeHud(ui));

        // The camera stands at z -10 and looks towards the origin, so the default point of Show is
        // at the centre of its view. It must be the main one for numbers to be placed.
        GameObject& eye = GameObject::Create("Camera");
        eye.GetTransform().SetPosition({0, 0, -10});
        camera = &eye.AddComponent<engine::Camera>();
        camera->orthographic = true;
        camera->isMain = true;
    }

    // The damage numbers under the layer that show.
    std::vector<UI_DamageText*> Shown() const {
        std::vector<UI_DamageText*> shown;
        for (GameObject* child : layer->Children())
            if (child->ActiveSelf())
                if (auto* view = child->GetComponent<UI_DamageText>(); view && view->IsPlaying()) shown.push_back(view);
        return shown;
    }
    // The numbers waiting in the interface pool.
    int Idle() {
        for (GameObject* child : ui.ExistingRoot()->Children())
            if (child->Name() == "[Pool] UI_DamageText") return child->ChildCount();
        return 0;
    }
    static void Show(double amount, engine::Vector3 at = {}) {
        DamageTextSystem::Show(BigNumber::FromDouble(amount), nullptr, at, DamageTextKind::Critical);
    }

    GameObject* layer = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(DamageTextSystemTest, ShowPlaysANumberOnTopOfTheLayerThatGoesBackWhenItEnds) {
    // Already in the layer before the number, so the order checks show that the number is placed
    // above what was there.
    GameObject& other = GameObject::Create("Other", layer);
    Show(1234);

    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    GameObject& number = shown[0]->GetGameObject();
    EXPECT_EQ(number.FindChild("txtDamage")->GetComponent<engine::Text>()->GetText(), "1.23a");
    EXPECT_TRUE(number.FindChild("imgCrit")->ActiveSelf()) << "the critical style";
    EXPECT_EQ(number.SiblingIndex(), layer->ChildCount() - 1);
    EXPECT_LT(other.SiblingIndex(), number.SiblingIndex());
    // The layer's point under the target, which is the camera's centre, and the style's random start offset.
    const engine::Vector2 at = number.GetComponent<engine::RectTransform>()->AnchoredPosition();
    EXPECT_LE(std::abs(at.x), 18);
    EXPECT_GE(at.y, 34);
    EXPECT_LE(at.y, 58);

    // The reference stays valid after the number ends because the object is switched off and kept,
    // not destroyed.
    Seconds(1);
    EXPECT_FALSE(number.ActiveSelf());
}

TEST_F(DamageTextSystemTest, NothingShowsWhenTheNumberCannotBeShown) {
    // Each condition is put back before the next is tried, so every call fails for one reason. The
    // second point, at z -20, lies behind the camera at -10. Removing the manager comes last, as
    // it is not restored.
    Show(0);
    Show(5, {0, 0, -20});  // behind the camera
    camera->isMain = false;
    Show(5);
    camera->isMain = true;
    DamageTextSystem::SetSuppressed(true);
    Show(5);
    DamageTextSystem::SetSuppressed(false);
    ServiceRootUI::Set(nullptr);
    Show(5);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(log.Messages(engine::LogLevel::Error).empty());
}

TEST_F(DamageTextSystemTest, SuppressingHidesAndReturnsEveryShownNumber) {
    Show(1);
    Show(2);
    ASSERT_EQ(Shown().size(), 2u);

    DamageTextSystem::SetSuppressed(true);

    EXPECT_TRUE(Shown().empty());
    for (GameObject* child : layer->Children()) EXPECT_FALSE(child->ActiveSelf());
    DamageTextSystem::SetSuppressed(false);
    // Lifting the suppression does not bring the old numbers back; only a new request shows one.
    EXPECT_TRUE(Shown().empty());
    Show(3);
    EXPECT_EQ(Shown().size(), 1u);
}

TEST_F(DamageTextSystemTest, PrewarmFillsThePoolOnceWithHiddenNumbers) {
    layer->SetName("Elsewhere");
    DamageTextSystem::Prewarm();  // no layer yet: the next call tries again
    EXPECT_EQ(Idle(), 0);
    layer->SetName("@CombatTextCanvas");

    DamageTextSystem::Prewarm();
    EXPECT_EQ(Idle(), DamageTextSystem::PrewarmCount);
    EXPECT_TRUE(Shown().empty());
    Show(1);
    // The pool has been filled once, so this call does nothing: the number taken by Show is not
    // replaced, and the count stays one below the full amount.
    DamageTextSystem::Prewarm();
    EXPECT_EQ(Idle(), DamageTextSystem::PrewarmCount - 1);
}

TEST_F(DamageTextSystemTest, ATemplateWithoutItsViewIsLoggedAndGivenBack) {
    // Replaces the shipped template with one that has a rect but no view.
    Asset("Prefabs/UI/UI_DamageText", R"({"components": [{"type": "RectTransform"}]})");
    Show(7);
    EXPECT_TRUE(log.Contains("[DamageTextSystem] 'UI_DamageText' is missing UI_DamageText."));
    for (GameObject* child : layer->Children()) EXPECT_FALSE(child->ActiveSelf());
}

// Every hit asks for a number: a play without a HUD must not log at each one.
TEST_F(DamageTextSystemTest, WithoutAHudNumbersAreSkippedSilently) {
    GameObject* hud = layer->Parent();
    // The HUD is both unregistered and switched off, so it can be found neither through the
    // manager nor as an active object.
    ui.UnregisterHud(hud->GetComponent<UI_Hud>());
    hud->SetActive(false);
    DamageTextSystem::Prewarm();
    Show(7);
    Show(8);
    // Checks entries of every level, so even a warning would fail.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(layer->ChildCount(), 0);
}

TEST_F(DamageTextSystemTest, AMissingLayerIsLoggedAndShowsNothing) {
    GameObject* hud = layer->Parent();
    layer->SetName("Elsewhere");
    Show(7);
    EXPECT_TRUE(log.Contains("[UICombatTextLayer] The HUD template lacks its direct child '@CombatTextCanvas'."));
    // The renamed child is still the only one: no substitute layer is created.
    EXPECT_EQ(hud->ChildCount(), 1);
}

}  // namespace
}  // namespace quorbit
