// The unlock rules as the interface manager asks them, over the shipped Content table, lock popup template
// and localisation tables.
#include "ui/unlock/FeatureUnlockRules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/ContentRow.h"
#include "core/save/ProcessPlayerData.h"
#include "core/scene/TransformFinder.h"
#include "core/simulator/SimulatorRuntime.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UIUnlockGate.h"
#include "core/ui/UI_Hud.h"
#include "engine/localization/Localization.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"
#include "support/UiDriver.h"
#include "ui/panels/UI_Panel_Engine.h"
#include "ui/panels/UI_Panel_Medal.h"
#include "ui/panels/UI_Panel_Research.h"
#include "ui/panels/UI_Panel_SeasonPass.h"
#include "ui/panels/UI_Panel_Shop.h"
#include "ui/panels/UI_Panel_Skin.h"
#include "ui/panels/UI_Panel_Subjugation.h"
#include "ui/panels/UI_Panel_Training.h"
#include "ui/panels/UI_Panel_Weapon.h"
#include "ui/popups/UI_Popup_Boss.h"
#include "ui/popups/UI_Popup_Challenge.h"
#include "ui/popups/UI_Popup_Content_Lock.h"
#include "ui/popups/UI_Popup_Invade.h"
#include "ui/popups/UI_Popup_MilkyWay.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

// These have their own type_info, distinct from that of the base. The rules match the exact type,
// so a subclass of a gated screen is not gated, as UnlockedAndDerivedTypesOpen checks.
class DerivedTrainingPanel : public UI_Panel_Training {};
class DerivedBossPopup : public UI_Popup_Boss {};

// One gated screen with the refusal text expected for a fresh player. The type is held by pointer
// because std::type_info cannot be copied; the object behind typeid lives as long as the program.
struct Gated {
    const std::type_info* type;
    // Picks the gate to ask, since panels and popups are checked through separate calls.
    bool panel;
    // The lock popup's description in English.
    const char* lockText;
};

// Tests loop over this list, so a newly gated type needs a row here to be covered. The texts
// depend on the shipped Content table and the English strings, and change with them.
const std::vector<Gated>& GatedTypes() {
    static const std::vector<Gated> types{
        {&typeid(UI_Panel_Training), true, "Clear 3-1 to unlock Training"},
        {&typeid(UI_Panel_Weapon), true, "Clear Challenge Tower 1 time(s) to unlock Weapon"},
        {&typeid(UI_Panel_Skin), true, "Clear Challenge Tower 1 time(s) to unlock Skin"},
        {&typeid(UI_Panel_Engine), true, "Clear 5-1 to unlock Engine"},
        {&typeid(UI_Panel_Medal), true, "Clear 6-1 to unlock Medal"},
        {&typeid(UI_Panel_Subjugation), true, "Clear 13-1 to unlock Subjugation"},
        {&typeid(UI_Panel_Research), true, "Clear Subjugation 1 time(s) to unlock Research"},
        {&typeid(UI_Panel_SeasonPass), true, "Clear Challenge Tower 1 time(s) to unlock Mission"},
        {&typeid(UI_Popup_Boss), false, "Clear 4-1 to unlock Boss Raid"},
        {&typeid(UI_Popup_MilkyWay), false, "Clear 3-1 to unlock Milky Way Mine"},
        {&typeid(UI_Popup_Challenge), false, "Upgrade stats 3 times to unlock Challenge Tower"},
        {&typeid(UI_Popup_Invade), false, "Clear 7-1 to unlock Invasion Defense"},
    };
    return types;
}

bool Allow(const Gated& gated) {
    return gated.panel ? UIUnlockGate::AllowPanel(*gated.type) : UIUnlockGate::AllowPopup(*gated.type);
}

// A fresh player: stage 1, no clears, no upgrades, no tutorial done, so everything gated is locked.
class FeatureUnlockRulesTest : public testing_support::EngineTest {
protected:
    // The data source goes in before Load asks for the Content table, and the interface manager is
    // registered so that a refusal has somewhere to open its popup. The login popups are marked as
    // finished because until then refusals are silent and no lock text could be checked.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
        GameData::Load<ContentRow>("Content");
        ServiceRootUI::Set(&ui_);
        FeatureUnlockRules::Install();
        UI_Hud::SetLoginPopupSequenceCompleted(true);
    }

    static void UseShippedLocale(const std::string& code) {
        engine::Localization::Initialize();
        // Selecting may return false when the locale is already the current one, so that case
        // passes as well. A fatal assertion leaves only this helper; the calling test carries on.
        ASSERT_TRUE(engine::Localization::SelectLocale(code) || engine::Localization::SelectedLocale()->code == code);
    }

    // Takes the running stage number, not the chapter form shown in the texts. With five stages to
    // a chapter, 16 is 4-1 and 31 is 7-1.
    static void PutStage(int stage) { ProcessPlayerData().Stage.SetValue(stage); }

    // The description of the open lock popup; empty when none is open.
    std::string LockText() const {
        const UI_Popup_Content_Lock* popup = ui_.GetPopup<UI_Popup_Content_Lock>();
        if (!popup) return {};
        // The description is taken to be the first visible text under the popup, so a template
        // that puts another text before it would break each check that uses this helper.
        const std::vector<std::string> texts = UiDriver::VisibleTexts(popup->GetGameObject());
        return texts.empty() ? std::string() : texts.front();
    }

    // Registered by address in SetUp, so the gate and the tests look at the same popups and
    // panels.
    UIManager ui_;
};

// Stage 200 lies well past 13-1, the highest stage named in the list, so the refusal there comes
// from the unfinished login popups and not from stage progress.
TEST_F(FeatureUnlockRulesTest, BeforeTheLoginPopupsEndEveryGatedTypeIsRefusedWithoutAWord) {
    UI_Hud::SetLoginPopupSequenceCompleted(false);
    for (int stage : {1, 200}) {
        PutStage(stage);
        for (const Gated& gated : GatedTypes()) EXPECT_FALSE(Allow(gated)) << gated.lockText << " at " << stage;
    }
    EXPECT_EQ(ui_.OpenPanel<UI_Panel_Training>(), nullptr);
    EXPECT_TRUE(ui_.Popups().empty()) << "no lock popup";
    // Types without a rule are not held back by the login popups. The lock popup has to be among
    // them, or the gate would block its own message.
    EXPECT_TRUE(UIUnlockGate::AllowPanel(typeid(UI_Panel_Shop)));
    EXPECT_TRUE(UIUnlockGate::AllowPopup(typeid(UI_Popup_Content_Lock)));
}

// Goes through the list as a fresh player and expects exactly one popup with the matching text for
// each refusal.
TEST_F(FeatureUnlockRulesTest, ALockedTypeIsRefusedAndTheLockPopupNamesItAndWhatUnlocksIt) {
    UseShippedLocale("en");
    for (const Gated& gated : GatedTypes()) {
        SCOPED_TRACE(gated.lockText);
        EXPECT_FALSE(Allow(gated));
        ASSERT_EQ(ui_.Popups().size(), 1u);
        EXPECT_EQ(LockText(), gated.lockText);
        // Closed on each round so that the next count and text can come only from the next
        // refusal.
        ui_.CloseAllPopups();
    }

    // Asks through the manager instead of the gate, to show that OpenPanel consults the gate and
    // leaves no panel behind.
    EXPECT_EQ(ui_.OpenPanel<UI_Panel_Research>(), nullptr) << "the manager opens nothing either";
    EXPECT_TRUE(ui_.Panels().empty());
    EXPECT_EQ(LockText(), "Clear Subjugation 1 time(s) to unlock Research");
}

// The popup stays open across the locale change, so it has to build its text again from the rule
// and not keep the string it was opened with.
TEST_F(FeatureUnlockRulesTest, TheLockedResearchScreenIsNamedInTheLocaleAndAgainWhenItChanges) {
    UseShippedLocale("en");
    EXPECT_FALSE(UIUnlockGate::AllowPanel(typeid(UI_Panel_Research)));
    EXPECT_EQ(LockText(), "Clear Subjugation 1 time(s) to unlock Research");

    engine::Localization::SelectLocale("ko");
    EXPECT_EQ(LockText(), "연구소 해금 조건: 토벌 1회 클리어") << "the open popup follows the locale";
}

// The bare locale has just a pattern, where {0} is the name and {1} the condition, and an empty
// Research entry. Name and condition then come from the built-in texts, and the pattern joins them
// into the Korean name, a colon and the English condition.
TEST_F(FeatureUnlockRulesTest, MissingEntriesFallBackToTheBuiltInTexts) {
    engine::Localization::AddLocale({.code = "xx", .name = "Bare"});
    engine::Localization::SelectLocale("xx");
    engine::StringTable general("General", "xx");
    general.Set("Content_Lock_Desc", "{0}: {1}");
    general.Set("Research", "");
    engine::Localization::AddTable(std::move(general));

    EXPECT_FALSE(UIUnlockGate::AllowPanel(typeid(UI_Panel_Research)));
    EXPECT_EQ(LockText(), "연구소: Clear 토벌 1 time(s)") << "an empty entry counts as missing";
    ui_.CloseAllPopups();
    // Challenge has no entry at all, unlike Research with its empty one, so both ways of missing a
    // text are covered.
    EXPECT_FALSE(UIUnlockGate::AllowPopup(typeid(UI_Popup_Challenge)));
    EXPECT_EQ(LockText(), "도전의 탑: Upgrade stats 3 times") << "a mode falls back to its Korean design name";

    // A plain number turns into chapter and stage with five stages to a chapter: for 7, (7 - 1) /
    // 5 + 1 = 2 and (7 - 1) % 5 + 1 = 2, giving 2-2. Spaces around it are ignored, and text
    // already in chapter form passes through unchanged.
    const struct {
        const char* stage;
        const char* text;
    } stages[] = {{"3", "Clear 1-3"}, {" 7 ", "Clear 2-2"}, {"13-1", "Clear 13-1"}, {"1-3", "Clear 1-3"}};
    for (const auto& c : stages) EXPECT_EQ(UI_Popup_Content_Lock::StageCondition(c.stage), c.text) << c.stage;
}

// The login popups are left unfinished on purpose: in the simulator that no longer refuses the
// panels, nor does it silence the lock popup of a mode that is still locked.
TEST_F(FeatureUnlockRulesTest, TheSimulatorOpensEveryFeatureButStillGatesALockedMode) {
    UseShippedLocale("en");
    UI_Hud::SetLoginPopupSequenceCompleted(false);
    SimulatorRuntime::SetActive(true);
    for (const Gated& gated : GatedTypes())
        if (gated.panel) {
            EXPECT_TRUE(Allow(gated)) << gated.lockText;
        }
    EXPECT_TRUE(ui_.Popups().empty());

    EXPECT_FALSE(UIUnlockGate::AllowPopup(typeid(UI_Popup_Challenge)));
    EXPECT_EQ(LockText(), "Upgrade stats 3 times to unlock Challenge Tower");
}

TEST_F(FeatureUnlockRulesTest, UnlockedAndDerivedTypesOpen) {
    EXPECT_TRUE(UIUnlockGate::AllowPanel(typeid(DerivedTrainingPanel)));
    EXPECT_TRUE(UIUnlockGate::AllowPopup(typeid(DerivedBossPopup)));
    EXPECT_TRUE(ui_.Popups().empty());

    // Stage 16 is 4-1. That is enough for Training at 3-1 and Boss Raid at 4-1, but not for
    // Invasion Defense at 7-1.
    PutStage(16);
    EXPECT_TRUE(UIUnlockGate::AllowPanel(typeid(UI_Panel_Training)));
    EXPECT_TRUE(UIUnlockGate::AllowPopup(typeid(UI_Popup_Boss)));
    EXPECT_FALSE(UIUnlockGate::AllowPopup(typeid(UI_Popup_Invade)));
}

// The second refusal must reuse the popup that is already open: the list still holds the same
// pointer, and only the text has changed to the later type.
TEST_F(FeatureUnlockRulesTest, OneLockPopupAtATimeShowsTheLatestRefusalAndItsButtonClosesIt) {
    UseShippedLocale("en");
    EXPECT_FALSE(UIUnlockGate::AllowPanel(typeid(UI_Panel_Training)));
    UI_Popup_Content_Lock* first = ui_.GetPopup<UI_Popup_Content_Lock>();
    EXPECT_FALSE(UIUnlockGate::AllowPanel(typeid(UI_Panel_Engine)));
    EXPECT_EQ(ui_.Popups(), std::vector<halvicorn::UI_Popup*>{first});
    EXPECT_EQ(LockText(), "Clear 5-1 to unlock Engine");

    UiDriver::CreateCanvas("Taps");
    UiDriver::Seconds(1);
    // Taps the button through the driver instead of calling a close method, so the button's wiring
    // is tested too. The second that follows leaves time for a close that takes several frames.
    UiDriver().Click(*TransformFinder::TryChild(&first->GetGameObject(), "btnClose"));
    UiDriver::Seconds(1);
    EXPECT_TRUE(ui_.Popups().empty());
}

// With no manager there is nowhere to show a lock popup. The answer must still be a refusal and
// must not depend on the popup having opened.
TEST_F(FeatureUnlockRulesTest, WithoutAnInterfaceManagerALockedTypeIsStillRefused) {
    ServiceRootUI::Set(nullptr);
    EXPECT_FALSE(UIUnlockGate::AllowPanel(typeid(UI_Panel_Medal)));
    EXPECT_FALSE(UIUnlockGate::AllowPopup(typeid(UI_Popup_MilkyWay)));
}

}  // namespace
}  // namespace quorbit
