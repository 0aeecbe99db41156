// The HUD's feature and mode icons tapped as a player would, over the shipped Content rows, the lock and
// information popups, probe screens opened from templates of their type's name, and a fieldless content
// controller.
#include "ui/hud/HudActionButtons.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "HudPartFixture.h"
#include "core/data/EnumNames.h"
#include "core/reddot/RedDotKey.h"
#include "core/save/ProcessPlayerData.h"
#include "core/simulator/SimulatorRuntime.h"
#include "engine/localization/Localization.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ui/UI_Button.h"
#include "modes/ContentRules.h"
#include "modes/entries/ContentEntryService.h"
#include "modes/weeklyboss/WeeklyBossProgress.h"
#include "progression/Stage.h"
#include "progression/TutorialProgress.h"
#include "progression/Unlocks.h"
#include "progression/Upgrades.h"
#include "ui/panels/UI_Panel_Engine.h"
#include "ui/panels/UI_Panel_Medal.h"
#include "ui/panels/UI_Panel_Research.h"
#include "ui/panels/UI_Panel_Shop.h"
#include "ui/panels/UI_Panel_Skin.h"
#include "ui/panels/UI_Panel_Subjugation.h"
#include "ui/panels/UI_Panel_Training.h"
#include "ui/panels/UI_Panel_Weapon.h"
#include "ui/popups/UI_Popup_Boss.h"
#include "ui/popups/UI_Popup_Content_Lock.h"
#include "ui/popups/UI_Popup_Information.h"
#include "ui/popups/UI_Popup_Information_MilkyWay.h"
#include "ui/reddot/UI_RedDot.h"

namespace quorbit {
namespace {

using testing_support::UiDriver;

// A screen or popup that a template can place in place of a type that ships no template of its own.
template <typename View>
class Probe final : public View {
public:
    // Reads nothing, since the templates that place a probe give only its type.
    void SetFields(const nlohmann::json&) {}
};
// The registered names must match the "type" that the templates written by the tests carry, here
// "Probe_UI_Panel_" plus the panel's short name.
ENGINE_REGISTER_COMPONENT(Probe<UI_Panel_Training>, "Probe_UI_Panel_Training");
ENGINE_REGISTER_COMPONENT(Probe<UI_Panel_Weapon>, "Probe_UI_Panel_Weapon");
ENGINE_REGISTER_COMPONENT(Probe<UI_Panel_Skin>, "Probe_UI_Panel_Skin");
ENGINE_REGISTER_COMPONENT(Probe<UI_Panel_Engine>, "Probe_UI_Panel_Engine");
ENGINE_REGISTER_COMPONENT(Probe<UI_Panel_Medal>, "Probe_UI_Panel_Medal");
ENGINE_REGISTER_COMPONENT(Probe<UI_Panel_Shop>, "Probe_UI_Panel_Shop");
ENGINE_REGISTER_COMPONENT(Probe<UI_Panel_Research>, "Probe_UI_Panel_Research");
// Used by one test alone, which writes the boss entry popup's template itself; the other tests run
// without that template.
ENGINE_REGISTER_COMPONENT(Probe<UI_Popup_Boss>, "Probe_UI_Popup_Boss");

// A template rather than a lambda per panel, so that each panel type yields a plain function
// pointer that fits FeatureCase::open.
template <typename Panel>
bool IsOpen(const UIManager& ui) {
    return ui.GetPanel<Panel>() != nullptr;
}

// One feature icon and what its taps should do: open tells whether its screen is up, and toggles
// whether a second tap closes it again.
struct FeatureCase {
    const char* icon;
    bool (*open)(const UIManager&);
    bool toggles;
};

const std::vector<FeatureCase>& Features() {
    // The order fixes each icon's place in the bottom row. Research stands last and is the one
    // screen that a second tap leaves open.
    static const std::vector<FeatureCase> cases{
        {"UI_Icon_Training", &IsOpen<UI_Panel_Training>, true},
        {"UI_Icon_Weapons", &IsOpen<UI_Panel_Weapon>, true},
        {"UI_Icon_Skin", &IsOpen<UI_Panel_Skin>, true},
        {"UI_Icon_Engine", &IsOpen<UI_Panel_Engine>, true},
        {"UI_Icon_Medal", &IsOpen<UI_Panel_Medal>, true},
        {"UI_Icon_Shop", &IsOpen<UI_Panel_Shop>, true},
        {"UI_Icon_Subjugation", &IsOpen<UI_Panel_Subjugation>, true},
        {"UI_Icon_Research", &IsOpen<UI_Panel_Research>, false},
    };
    return cases;
}

struct ModeCase {
    const char* icon;
    ContentType content;
};

// The icon names do not always follow the enum, as "UI_Icon_Invade" stands for Invasion, so the
// pairs are spelled out. The order is also the order in which the tests enter the modes.
constexpr ModeCase Modes[] = {{"UI_Icon_Boss", ContentType::Boss},
                              {"UI_Icon_MilkyWay", ContentType::MilkyWay},
                              {"UI_Icon_Invade", ContentType::Invasion},
                              {"UI_Icon_Challenge", ContentType::Challenge}};

// SetUp builds the icons and screen templates but leaves the part under test unwired. A test first
// sets the progress, locale or templates it needs and then calls Build; progress changed after
// that shows only once an event is raised.
class HudActionButtonsTest : public testing_support::HudPartFixture {
protected:
    void SetUp() override {
        HudPartFixture::SetUp();
        // Each template is a single probe component, so "Weapon" gives UI_Panel_Weapon.json with
        // the type Probe_UI_Panel_Weapon. They must exist before a tap asks for the screen.
        for (const char* panel : {"Training", "Weapon", "Skin", "Engine", "Medal", "Shop", "Research"})
            Write(std::string("Prefabs/UI/Panel/UI_Panel_") + panel + ".json",
                  (std::string(R"({"components": [{"type": "Probe_UI_Panel_)") + panel + R"("}]})").c_str());
        // Subjugation has a shipped template, so its real screen is opened instead of a probe.
        CopyShipped("Prefabs/UI/Panel/UI_Panel_Subjugation.json");

        // Two rows along the bottom, clear of the popups in the middle of the screen.
        float x = -450;
        for (const FeatureCase& feature : Features()) {
            // Research is skipped but x still advances, which leaves its slot free: seven steps of
            // 100 from -450 end at 250, where the research icon is placed below. Icons are 80
            // wide, so 20 units stay between neighbours and a tap hits one icon only.
            if (std::string(feature.icon) != "UI_Icon_Research") Icon(feature.icon, {x, -850});
            x += 100;
        }
        x = -450;
        for (const ModeCase& mode : Modes) {
            Icon(mode.icon, {x, -740});
            x += 100;
        }
        // The research icon carries its button on "btnIcon" and a badge.
        engine::GameObject& research = UiDriver::CreateImage("UI_Icon_Research", *hud_, {250, -850}, {80, 80});
        // The icon itself gets no button, unlike the others, so the part has to find it on the
        // child.
        Clickable(UiDriver::CreateImage("btnIcon", research));
        Mask(research);
        // The only badge with a UI_RedDot component. The badges made by Icon() are bare images,
        // which is fine as long as no key is meant for them.
        UiDriver::CreateImage("UI_RedDot", research).AddComponent<UI_RedDot>();
    }

    // An icon with its own button and a lock mask over it.
    engine::GameObject& Icon(const std::string& name, engine::Vector2 at) {
        engine::GameObject& icon = UiDriver::CreateImage(name, *hud_, at, {80, 80});
        Clickable(icon);
        Mask(icon);
        UiDriver::CreateImage("UI_RedDot", icon);
        return icon;
    }
    static void Clickable(engine::GameObject& object) {
        object.AddComponent<engine::Button>();
        object.AddComponent<halvicorn::UI_Button>();
    }
    // An overlay that would catch every tap on the icon, with a graphic that shows only later.
    static void Mask(engine::GameObject& icon) {
        engine::GameObject& mask = UiDriver::CreateImage("Mask", icon);
        UiDriver::CreateImage("imgLock", mask).SetActive(false);
    }

    // Kept out of SetUp so that locks can be evaluated against whatever the test has prepared.
    void Build() { buttons_.Initialize(Index()); }
    void UseShippedEnglish() const {
        const std::filesystem::path shipped = std::filesystem::path(QUORBIT_ASSETS_DIR) / "Localization";
        // The tables have to be in the asset folder before Localization is initialized, or the
        // shipped English would not be found.
        std::filesystem::copy(shipped, assets_.Path() / "Localization", std::filesystem::copy_options::recursive);
        engine::Localization::Initialize();
        // Selecting may report false when "en" is already the current locale, so that state passes
        // as well.
        ASSERT_TRUE(engine::Localization::SelectLocale("en") || engine::Localization::SelectedLocale()->code == "en");
    }
    // Goes through a click at the icon's place on the screen, so an overlay that still catches
    // taps makes the test fail.
    void Tap(const std::string& icon) { driver_.Click(UiDriver::Require("HUD/" + icon)); }
    static bool MaskShown(const std::string& icon) { return UiDriver::IsActive("HUD/" + icon + "/Mask"); }

    static void UnlockEverything() {
        // Stage 100 is past the stage locks of the modes. The challenge tower waits for stat
        // upgrades instead, so its permanent key is set directly.
        ProcessPlayerData().Stage.SetValue(100);
        Unlocks::MarkPermanent(Unlocks::ContentKey(ContentType::Challenge));
    }
    void UnlockAllFeatures() {
        UnlockEverything();
        // Weapons and skin wait for one challenge clear and research for one subjugation clear,
        // neither of which the stage number can give.
        challengeClears_ = 1;
        weeklyBossCleared_ = true;
    }
    static void UseAllEntries(ContentType content) {
        // The daily state is refreshed first, so that a reset for a new day cannot wipe the count
        // written next.
        ContentEntryService::RefreshDailyState();
        ProcessPlayerData().ContentEntryCountsDaily.Set(EnumName(content), 100);
    }

    // The description of the open lock popup; empty when none is open.
    std::string LockText() const {
        // The popup's first visible text is taken as its description. Both a closed popup and one
        // without text give an empty string, which matches none of the expected lock texts.
        const UI_Popup_Content_Lock* popup = ui_.GetPopup<UI_Popup_Content_Lock>();
        if (!popup) return {};
        const std::vector<std::string> texts = UiDriver::VisibleTexts(popup->GetGameObject());
        return texts.empty() ? std::string() : texts.front();
    }
    const std::type_info* LatestPopupType() const {
        const halvicorn::UI_Popup* popup = ui_.GetLatestPopup();
        // typeid of the dereferenced pointer gives the popup's actual class, not UI_Popup, so a
        // derived popup can be told from its base.
        return popup ? &typeid(*popup) : nullptr;
    }
    // No mode was asked for: no switch runs and none was entered.
    bool NothingEntered() const { return !(*content_)->IsSwitching() && content_->Entered().empty(); }
    void CloseEverything() {
        ui_.CloseAllPopups();
        ui_.CloseAllPanels();
    }

    // Taps each unmasked feature icon twice: its screen opens, and only research's stays for the second tap.
    void ExpectEveryFeatureScreenOpens() {
        // Needs the features to be open already, by progress or by the simulator, and Build to
        // have run.
        for (const FeatureCase& feature : Features()) {
            SCOPED_TRACE(feature.icon);
            EXPECT_FALSE(MaskShown(feature.icon));
            Tap(feature.icon);
            EXPECT_TRUE(feature.open(ui_));
            Tap(feature.icon);
            // Gives a closing screen time to go away before its absence is checked.
            UiDriver::Seconds(1);
            // A screen that toggles must now be gone and research must still be there, so the
            // expected state is the opposite of toggles.
            EXPECT_EQ(feature.open(ui_), !feature.toggles);
            // The second tap on research must not stack another copy on the first.
            EXPECT_LE(ui_.Panels().size(), 1u);
            EXPECT_TRUE(ui_.Popups().empty()) << "no lock popup";
            // Research is still open here, and a screen left behind would spoil the panel count of
            // the next icon.
            CloseEverything();
        }
    }

    UiDriver driver_;
    HudActionButtons buttons_;
};

// Runs with everything locked and then with everything unlocked. A locked icon would normally
// raise its lock popup and an open one its screen, so both staying away shows that the login check
// comes before the lock check.
TEST_F(HudActionButtonsTest, NoTapDoesAnythingBeforeTheLoginPopupsEnd) {
    UI_Hud::SetLoginPopupSequenceCompleted(false);
    Build();
    for (bool unlocked : {false, true}) {
        if (unlocked) UnlockAllFeatures();
        for (const FeatureCase& feature : Features()) Tap(feature.icon);
        for (const ModeCase& mode : Modes) Tap(mode.icon);
        EXPECT_TRUE(ui_.Popups().empty()) << "unlocked: " << unlocked;
        EXPECT_TRUE(ui_.Panels().empty()) << "unlocked: " << unlocked;
        EXPECT_TRUE(NothingEntered()) << "unlocked: " << unlocked;
    }
}

// Starts from fresh progress, where the shop alone is open. The expected texts join the unlock
// condition from the Content rows with the shipped English, so a change to either shows up here.
TEST_F(HudActionButtonsTest, ALockedIconSaysWhatUnlocksItAndNeitherOpensNorEntersAnything) {
    UseShippedEnglish();
    Build();
    const struct {
        const char* icon;
        const char* lockText;
    } cases[] = {{"UI_Icon_Training", "Clear 3-1 to unlock Training"},
                 {"UI_Icon_Weapons", "Clear Challenge Tower 1 time(s) to unlock Weapon"},
                 {"UI_Icon_Skin", "Clear Challenge Tower 1 time(s) to unlock Skin"},
                 {"UI_Icon_Engine", "Clear 5-1 to unlock Engine"},
                 {"UI_Icon_Medal", "Clear 6-1 to unlock Medal"},
                 {"UI_Icon_Subjugation", "Clear 13-1 to unlock Subjugation"},
                 {"UI_Icon_Research", "Clear Subjugation 1 time(s) to unlock Research"},
                 {"UI_Icon_Boss", "Clear 4-1 to unlock Boss Raid"},
                 {"UI_Icon_MilkyWay", "Clear 3-1 to unlock Milky Way Mine"},
                 {"UI_Icon_Invade", "Clear 7-1 to unlock Invasion Defense"},
                 {"UI_Icon_Challenge", "Upgrade stats 3 times to unlock Challenge Tower"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.icon);
        EXPECT_TRUE(MaskShown(c.icon));
        Tap(c.icon);
        // The text is compared before the popups are closed, and closing them keeps one icon's
        // popup from being read for the next.
        EXPECT_EQ(LockText(), c.lockText);
        EXPECT_TRUE(ui_.Panels().empty());
        CloseEverything();
    }
    EXPECT_FALSE(MaskShown("UI_Icon_Shop")) << "the shop is always open";

    // Without an interface manager neither the lock popup nor the entry popup can open.
    ServiceRootUI::Set(nullptr);
    for (const ModeCase& mode : Modes) Tap(mode.icon);
    EXPECT_TRUE(NothingEntered());
}

// The modes are unlocked, so the spent entries are what stops them. The message must stand alone,
// and no mode may be entered behind it.
TEST_F(HudActionButtonsTest, WithNoEntryLeftTheLimitMessageOpensTheMilkyWayItsOwn) {
    UnlockEverything();
    Build();
    for (const ModeCase& mode : Modes) {
        SCOPED_TRACE(mode.icon);
        EXPECT_FALSE(MaskShown(mode.icon));
        UseAllEntries(mode.content);
        Tap(mode.icon);
        ASSERT_EQ(ui_.Popups().size(), 1u);
        const bool milkyWay = mode.content == ContentType::MilkyWay;
        // The exact class is compared because the Milky Way's popup is also a
        // UI_Popup_Information. The lookup on the next line finds either one and so could not tell
        // them apart.
        EXPECT_EQ(*LatestPopupType(), milkyWay ? typeid(UI_Popup_Information_MilkyWay) : typeid(UI_Popup_Information));
        EXPECT_EQ(ui_.GetPopup<UI_Popup_Information>()->Content(), mode.content);
        CloseEverything();
    }
    EXPECT_TRUE(NothingEntered());
}

TEST_F(HudActionButtonsTest, AnOpenModeWithEntriesOpensItsEntryPopupOrIsEnteredWhenThereIsNone) {
    UnlockEverything();
    // The template is looked up by the mode's entry popup name, UI_Popup_Content_Boss, while the
    // component it places is the probe of UI_Popup_Boss. It is written before the first tap so
    // that the boss takes the popup path.
    Write("Prefabs/UI/Popup/UI_Popup_Content_Boss.json", R"({"components": [{"type": "Probe_UI_Popup_Boss"}]})");
    Build();
    Tap("UI_Icon_Boss");
    EXPECT_NE(ui_.GetPopup<UI_Popup_Boss>(), nullptr);
    EXPECT_TRUE(NothingEntered()) << "the entry popup enters";
    CloseEverything();

    // The other modes ship no entry popup template.
    for (const ModeCase& mode : Modes) {
        // The boss now has a popup, so a tap would open that instead of entering.
        if (mode.content == ContentType::Boss) continue;
        Tap(mode.icon);
        EXPECT_TRUE(ui_.Popups().empty()) << mode.icon;
        // A switch takes several frames, so the current mode is read only after it has finished.
        content_->Settle();
        EXPECT_EQ((*content_)->CurrentContent(), mode.content);
        (*content_)->ExitToDefault();
        // The next mode is entered from the idle stage, so the way back has to finish as well.
        content_->Settle();
    }
    // The record follows the order of Modes without the boss, and shows that each tap entered its
    // mode exactly once.
    EXPECT_EQ(content_->Entered(),
              (std::vector<ContentType>{ContentType::MilkyWay, ContentType::Invasion, ContentType::Challenge}));
}

TEST_F(HudActionButtonsTest, ResearchOpensItsScreenTheOtherFeaturesToggleTheirs) {
    UnlockAllFeatures();
    Build();
    ExpectEveryFeatureScreenOpens();
}

TEST_F(HudActionButtonsTest, TheSimulatorOpensEveryFeatureWithoutALockButModesKeepTheirs) {
    // Nothing is unlocked here, so the simulator flag alone opens the features. It is set before
    // Build, which decides the first masks.
    SimulatorRuntime::SetActive(true);
    Build();
    ExpectEveryFeatureScreenOpens();
    for (const ModeCase& mode : Modes) EXPECT_TRUE(MaskShown(mode.icon)) << mode.icon;
    // A locked mode must still answer with its lock popup, although the features beside it skip
    // theirs.
    Tap("UI_Icon_Boss");
    EXPECT_NE(ui_.GetPopup<UI_Popup_Content_Lock>(), nullptr);
    EXPECT_TRUE(NothingEntered());
}

TEST_F(HudActionButtonsTest, LocksAndBadgesFollowTheProgressEventsUntilDisposed) {
    Build();
    auto* badge = UiDriver::Require("HUD/UI_Icon_Research/UI_RedDot").GetComponent<UI_RedDot>();
    // The key is assigned during Build even though research is still locked; the lock only hides
    // the badge object.
    EXPECT_EQ(badge->Key(), RedDotKey::LaboratoryResearchAvailable);
    EXPECT_FALSE(UiDriver::IsActive("HUD/UI_Icon_Research/UI_RedDot")) << "no badge on a locked icon";
    EXPECT_TRUE(MaskShown("UI_Icon_Training"));

    // Each event alone brings the icons up to date.
    const struct {
        // These events carry no arguments and can share one table. The clear event carries a mode
        // and a count and is checked separately below.
        const char* name;
        const engine::Event<>& event;
    } events[] = {{"upgrades", Upgrades::Changed()},
                  {"stage", Stage::Changed()},
                  {"weekly boss", WeeklyBossProgress::Changed()},
                  {"flow started", TutorialProgress::FlowStarted()},
                  {"flow completed", TutorialProgress::FlowCompleted()}};
    for (const auto& e : events) {
        SCOPED_TRACE(e.name);
        // Each round first locks research again and raises the event, so a pass cannot come from
        // the state an earlier event left. Then the flag changes silently, and only the event can
        // make the icon notice: the mask goes and the badge appears.
        ProcessPlayerData().Stage.SetValue(1);
        weeklyBossCleared_ = false;
        e.event.Raise();
        ASSERT_TRUE(MaskShown("UI_Icon_Research"));
        weeklyBossCleared_ = true;
        e.event.Raise();
        EXPECT_FALSE(MaskShown("UI_Icon_Research"));
        EXPECT_TRUE(UiDriver::IsActive("HUD/UI_Icon_Research/UI_RedDot"));
    }

    // None of the rounds above touched the challenge clears, so the weapons must still be locked.
    ASSERT_TRUE(MaskShown("UI_Icon_Weapons"));
    challengeClears_ = 1;
    ContentRules::ContentCleared().Raise(ContentType::Challenge, 1);
    EXPECT_FALSE(MaskShown("UI_Icon_Weapons")) << "the first challenge clear unlocks the weapons at once";

    // Stage 100 would unlock training, so a mask that stays after the event proves the handlers
    // are gone.
    buttons_.Dispose();
    ProcessPlayerData().Stage.SetValue(100);
    Stage::Changed().Raise();
    EXPECT_TRUE(MaskShown("UI_Icon_Training")) << "a disposed part no longer follows";
}

// Compares handler counts around the life of a part. A handler left behind would later call into a
// destroyed object.
TEST_F(HudActionButtonsTest, APartDestroyedWithoutDisposeLeavesNoHandlerBehind) {
    const engine::Event<>* events[] = {&Upgrades::Changed(), &Stage::Changed(), &WeeklyBossProgress::Changed(),
                                       &TutorialProgress::FlowStarted(), &TutorialProgress::FlowCompleted()};
    std::vector<std::size_t> before;
    // Handlers of other objects may be present already, so the counts are compared with these and
    // not with zero. An empty event counts as 0 without asking for its count.
    for (const engine::Event<>* event : events) before.push_back(event->Empty() ? 0 : event->Count());
    {
        // A local part instead of buttons_, so that its destructor runs at the closing brace,
        // before the counts are taken again.
        HudActionButtons part;
        part.Initialize(Index());
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(events[i]->Empty() ? 0 : events[i]->Count(), before[i]) << i;
}

// Research's badge is swapped for a bare image of the same name, so the object is found but its
// view is not.
TEST_F(HudActionButtonsTest, ABadgeThatShouldCarryAKeyButLacksItsViewIsLogged) {
    engine::GameObject& research = UiDriver::Require("HUD/UI_Icon_Research");
    engine::SceneGraph::Destroy(&UiDriver::Require("HUD/UI_Icon_Research/UI_RedDot"));
    // One frame lets the destruction take effect, so the old badge is gone before another of that
    // name is made.
    UiDriver::Frames(1);
    UiDriver::CreateImage("UI_RedDot", research);
    Build();
    EXPECT_THAT(log_.Messages(engine::LogLevel::Error),
                testing::Contains("[HudActionButtons] 'btnIcon/UI_RedDot' is missing UI_RedDot."));
    // Training's badge lacks the view as well, but it has no key to carry and so must not be
    // reported.
    EXPECT_FALSE(log_.Contains("[HudActionButtons] 'UI_Icon_Training/UI_RedDot'")) << "no key, no message";
}

TEST_F(HudActionButtonsTest, AnIconsButtonIsOnItOrOnItsBtnIconDescendant) {
    EXPECT_EQ(HudActionButtons::ActionButton(nullptr), nullptr);
    engine::GameObject& training = UiDriver::Require("HUD/UI_Icon_Training");
    EXPECT_EQ(HudActionButtons::ActionButton(&training), training.GetComponent<halvicorn::UI_Button>());
    engine::GameObject& research = UiDriver::Require("HUD/UI_Icon_Research");
    EXPECT_EQ(HudActionButtons::ActionButton(&research),
              UiDriver::Require("HUD/UI_Icon_Research/btnIcon").GetComponent<halvicorn::UI_Button>());
    // The mask has neither a button nor a "btnIcon" below it. The search does not climb to the
    // parent icon, so the result is null, as it is for a null object.
    EXPECT_EQ(HudActionButtons::ActionButton(&UiDriver::Require("HUD/UI_Icon_Research/Mask")), nullptr);
}

}  // namespace
}  // namespace quorbit
