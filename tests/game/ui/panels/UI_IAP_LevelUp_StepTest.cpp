// The weapon screen's level-up offer teaser while the offer is not open.
#include "ui/panels/UI_IAP_LevelUp_Step.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/ui/UI_Button.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class UI_IAP_LevelUp_StepTest : public testing_support::EngineTest {
protected:
    // Builds a bare card in code rather than from a template, with or without the btnPurchase
    // child. The child is created before the component is added, so the component finds it
    // whenever it looks.
    static UI_IAP_LevelUp_Step& Card(bool withPurchaseButton) {
        engine::GameObject& card = engine::GameObject::Create("UI_IAP_LevelUp_Step");
        if (withPurchaseButton) engine::GameObject::Create("btnPurchase", &card).AddComponent<halvicorn::UI_Button>();
        return card.AddComponent<UI_IAP_LevelUp_Step>();
    }
};

TEST_F(UI_IAP_LevelUp_StepTest, TheTeaserHidesWithoutAnOpenOfferAndAStepCardIsLeftAlone) {
    engine::LogCapture log;
    UI_IAP_LevelUp_Step& teaser = Card(true);
    teaser.InitializeTeaserView();
    EXPECT_FALSE(teaser.GetGameObject().ActiveSelf());

    // This card never goes through InitializeTeaserView, so RefreshTeaserView must not treat it as
    // a teaser and leaves it active. The empty log covers both cards.
    UI_IAP_LevelUp_Step& step = Card(true);
    step.RefreshTeaserView();
    EXPECT_TRUE(step.GetGameObject().ActiveSelf());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(UI_IAP_LevelUp_StepTest, ATeaserWithoutItsPurchaseButtonIsLoggedAndStillHides) {
    engine::LogCapture log;
    UI_IAP_LevelUp_Step& teaser = Card(false);
    // The missing button is reported exactly once, and the card is hidden all the same.
    teaser.InitializeTeaserView();
    EXPECT_FALSE(teaser.GetGameObject().ActiveSelf());
    EXPECT_EQ(log.Count("[UI_IAP_LevelUp_Step] Teaser btnPurchase is missing."), 1);
}

}  // namespace
}  // namespace quorbit
