/*
 * Runs the guide quest banner over a small canvas: quests come from table rows, progress from
 * raised events and claims from real clicks, and the result is read from the banner's texts,
 * sprite and button and from the star balance. The quest service has to start before the banner
 * part, which reads it while it is built. From then on changes reach the banner through events, so
 * the tests read it straight after raising one, without a tick. The last tests take the part or
 * the banner away early and check what the one left behind still does.
 */
#include "ui/hud/HudGuideQuestController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/currency/Stars.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/ui/HudUiObjects.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"
#include "game/progression/GuideQuestTest.h"
#include "game/ui/hud/HudTestSupport.h"
#include "progression/Training.h"
#include "progression/TutorialProgress.h"
#include "support/UiDriver.h"
#include "ui/hud/UIRewardCollectLayer.h"
#include "ui/hud/UI_CollectItem.h"
#include "ui/popups/UI_Popup_Guide_WeaponSelect.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

constexpr const char* Banner = "HUD/UI_GuideHud";
// A row holds the id, the text, the condition with its goal, the reward and its amount: here one
// training completes quest 1, which pays 30 stars.
constexpr const char* TrainQuest = "1,Train,training::1:accumulate,Star,30";
// Follows the numbered quests in most lists, so that a claim has a next quest to show.
constexpr const char* RepeatTrain = "R1,Train again,training::1:accumulate,Star,5";

class HudGuideQuestControllerTest : public testing_support::GuideQuestTest {
protected:
    void SetUp() override {
        GuideQuestTest::SetUp();
        // The root serves ui_.Root() below, UI_CollectItem the reward flight, and the two sprites
        // the unlit and lit button.
        testing_support::ShipAssets(assets_, {"Prefabs/UI/UI_Root.json", "Prefabs/UI/Component/UI_CollectItem.json",
                                              "Sprites/UI/Buttons/Btn_Guide_Off.sprite",
                                              "Sprites/UI/Buttons/Btn_Guide_On.sprite"});
        // Only quest 1 has a translation; another id falls back to the text of its row with the
        // count behind it, as in "Train again 0/1".
        testing_support::SelectTestLocale("xx", "Mission", {{"Guide_1", "Train {0}/{1}"}});

        ServiceRootUI::Set(&ui_);
        ui_.Root();
        hud_ = &UiDriver::CreateCanvas("HUD");
        ui_.RegisterHud(&hud_->AddComponent<UI_Hud>());
        // Rewards fly on this layer, found by its name. Anchors from 0 to 1 with no size delta
        // stretch it over the whole HUD, and the overriding canvas gives it a sorting order
        // independent of its parent's.
        layer_ = &engine::GameObject::Create(UIRewardCollectLayer::LayerName, hud_);
        auto& layerRect = engine::RectTransform::Of(*layer_);
        layerRect.SetAnchorMin({0, 0});
        layerRect.SetAnchorMax({1, 1});
        layerRect.SetSizeDelta({0, 0});
        auto& layerCanvas = layer_->AddComponent<engine::Canvas>();
        layerCanvas.SetOverrideSorting(true);
        layerCanvas.SetSortingOrder(UIRewardCollectLayer::SortingOrder);

        engine::GameObject& banner = UiDriver::CreateImage("UI_GuideHud", *hud_, {0, -400}, {600, 140});
        banner.AddComponent<engine::Button>();
        banner.AddComponent<halvicorn::UI_Button>();
        AddText("txtGuide", banner);
        UiDriver::CreateImage("imgReward_Icon", banner, {200, 0}, {60, 60}).AddComponent<halvicorn::UI_Image>();
        AddText("txtValue", banner);
        // Lays the canvas out now, so that the banner has its rect before a test clicks it or
        // starts a flight from it.
        engine::Canvas::ForceUpdateCanvases();
    }

    static void AddText(const std::string& name, engine::GameObject& parent) {
        engine::GameObject& text = engine::GameObject::Create(name, &parent);
        engine::RectTransform::Of(text);
        text.AddComponent<engine::Text>();
        text.AddComponent<halvicorn::UI_Text>();
    }

    // The service starts first because the part's Initialize already shows the current quest.
    void StartBanner() {
        Start();
        objects_.Initialize(hud_);
        part_.Initialize(objects_);
    }
    static std::string Shown(const std::string& child) {
        return UiDriver::Require(std::string(Banner) + "/" + child).GetComponent<engine::Text>()->GetText();
    }
    static std::string ButtonSprite() {
        const engine::SpriteHandle sprite = UiDriver::Require(Banner).GetComponent<engine::Image>()->GetSprite();
        return sprite ? sprite->name : "none";
    }
    static bool Interactable() { return UiDriver::Require(Banner).GetComponent<engine::Button>()->Interactable(); }
    // Counts only active items that are playing; an idle child of the layer is no flight.
    int Flying() const {
        int flying = 0;
        for (const engine::GameObject* child : layer_->Children())
            if (const auto* item = child->GetComponent<UI_CollectItem>(); item && child->ActiveSelf() && item->Playing())
                ++flying;
        return flying;
    }

    engine::LogCapture log_;
    UIManager ui_;
    engine::GameObject* hud_ = nullptr;
    engine::GameObject* layer_ = nullptr;
    HudUiObjects objects_;
    // Declared after the index and the interface manager, so it is destroyed while both still
    // exist.
    HudGuideQuestController part_;
    testing_support::UiDriver driver_;
};

TEST_F(HudGuideQuestControllerTest, TheBannerShowsTheQuestAndLightsUpOnceItIsComplete) {
    SetQuests({TrainQuest, RepeatTrain});
    StartBanner();
    EXPECT_EQ(Shown("txtGuide"), "Train 0/1");
    EXPECT_EQ(Shown("txtValue"), "30");
    EXPECT_EQ(ButtonSprite(), "Btn_Guide_Off");
    EXPECT_FALSE(Interactable());

    Training::Completed().Raise();
    EXPECT_EQ(Shown("txtGuide"), "Train 1/1");
    EXPECT_EQ(ButtonSprite(), "Btn_Guide_On");
    EXPECT_TRUE(Interactable());

    {
        // The gate is held just for this block. The button goes dead but keeps its lit sprite,
        // since the quest is still complete, and comes back as soon as the hold is released.
        const AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("test");
        EXPECT_FALSE(Interactable()) << "the closed gate refuses the claim at once";
        EXPECT_EQ(ButtonSprite(), "Btn_Guide_On");
    }
    EXPECT_TRUE(Interactable());
}

TEST_F(HudGuideQuestControllerTest, ATapClaimsTheQuestAndFliesItsCurrencyFromTheBanner) {
    SetQuests({TrainQuest, RepeatTrain});
    StartBanner();
    Training::Completed().Raise();
    driver_.Click(Banner);
    // The stars are credited within the click; the flight is only the show and gets five frames to
    // begin.
    EXPECT_EQ(Stars::Amount(), 30);
    Frames(5);
    EXPECT_GT(Flying(), 0);
    EXPECT_EQ(Shown("txtGuide"), "Train again 0/1") << "the next quest, without a translation";
    EXPECT_EQ(ButtonSprite(), "Btn_Guide_Off");

    // The next quest stands at 0/1, so this click must not add its 5 stars to the 30.
    driver_.Click(Banner);
    EXPECT_EQ(Stars::Amount(), 30) << "an open quest is not claimed";
}

TEST_F(HudGuideQuestControllerTest, AWeaponChoiceOpensItsPopupAndAnItemRewardFliesNothing) {
    // A rect and the popup's own component are all the manager needs to open it.
    assets_.Set("Prefabs/UI/Popup/UI_Popup_Guide_WeaponSelect",
                R"({"components": [{"type": "RectTransform"}, {"type": "UI_Popup_Guide_WeaponSelect"}]})", ".json");
    // The first reward asks for a choice and the second is an item, so neither claim may send
    // currency flying.
    SetQuests({"1,Train,training::1:accumulate,weapon_select_b,1", "2,Train more,training::1:accumulate,pass_exp,50",
               RepeatTrain});
    StartBanner();
    Training::Completed().Raise();
    driver_.Click(Banner);
    EXPECT_EQ(ui_.Popups().size(), 1u);
    EXPECT_NE(ui_.GetPopup<UI_Popup_Guide_WeaponSelect>(), nullptr);
    EXPECT_EQ(Flying(), 0);
    EXPECT_EQ(VisibleId(), "1") << "the quest waits for the choice";

    // The choice completes the claim that the tap only began: the second quest comes up with its
    // count at 0.
    ASSERT_TRUE(GuideQuest::SelectBWeapon(WeaponType::Laser));
    EXPECT_EQ(Shown("txtGuide"), "Train more 0/1");
    Training::Completed().Raise();
    driver_.Click(Banner);
    EXPECT_EQ(VisibleId(), "R1") << "claimed";
    EXPECT_EQ(Flying(), 0);
}

TEST_F(HudGuideQuestControllerTest, TheBannerHidesWhileThereIsNoQuestToShow) {
    SetQuests({"T1,Move,enemy_kill::2:accumulate,Star,10", TrainQuest, RepeatTrain});
    // Set before the start, so that the very first refresh already finds the quest held back and
    // hides the banner.
    Data().TutorialCohort.SetValue(1);
    StartBanner();
    EXPECT_FALSE(UiDriver::IsActive(Banner)) << "the first quest waits for the movement lesson";
    TutorialProgress::MarkMovementLessonCompleted();
    EXPECT_TRUE(UiDriver::IsActive(Banner));
    EXPECT_EQ(Shown("txtGuide"), "Move 0/2");
}

TEST_F(HudGuideQuestControllerTest, ADisposedBannerNeitherRefreshesNorClaims) {
    SetQuests({TrainQuest, RepeatTrain});
    StartBanner();
    part_.Dispose();
    Training::Completed().Raise();
    EXPECT_EQ(Shown("txtGuide"), "Train 0/1");
    // The disposed part leaves the button off although the quest is complete. It is switched on by
    // hand so that the click can reach a listener, and the balance of 0 then shows that none
    // claims.
    UiDriver::Require(Banner).GetComponent<engine::Button>()->SetInteractable(true);
    driver_.Click(Banner);
    EXPECT_EQ(Stars::Amount(), 0);
}

TEST_F(HudGuideQuestControllerTest, ABannerThatFailsToBuildLeavesNoClickBehind) {
    // The single colon in "training:1" breaks the row, and the part meets it on the refresh inside
    // Initialize.
    SetQuests({"1,Train,training:1,Star,30"});
    objects_.Initialize(hud_);
    // Kept by pointer so that the half-built part can be destroyed here while the button lives on
    // to be asked for its listeners.
    auto failed = std::make_unique<HudGuideQuestController>();
    EXPECT_ANY_THROW(failed->Initialize(objects_)) << "the broken table fails the first refresh";
    failed.reset();
    EXPECT_EQ(UiDriver::Require(Banner).GetComponent<engine::Button>()->OnClick().ListenerCount(), 0);
}

TEST_F(HudGuideQuestControllerTest, TheBannerMayGoBeforeThePart) {
    SetQuests({TrainQuest, RepeatTrain});
    StartBanner();
    engine::SceneGraph::Destroy(&UiDriver::Require(Banner));
    // One frame lets the destruction finish before the part is used again.
    Frames(1);
    Training::Completed().Raise();
    // Called directly, since there is no button left to tap.
    part_.Claim();
    part_.Dispose();
    EXPECT_EQ(Stars::Amount(), 30) << "the claim is the service's; only its flight needs the banner";
}

}  // namespace
}  // namespace quorbit
