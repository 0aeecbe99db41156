// The play's player on the shipped weapon, engine and medal screens over the real models: a HUD icon opens
// the screen, and every draw, merge, equip and close is a tap or drag through the input stream.
#include "EquipmentPlayer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "HudPlayer.h"
#include "core/currency/EngineCoins.h"
#include "core/currency/Stars.h"
#include "core/data/rows/MedalRow.h"
#include "core/ui/UI_Hud.h"
#include "engine/ui/Button.h"
#include "framework/ui/UI_Button.h"
#include "game/ui/panels/WeaponEngineScreenFixture.h"
#include "progression/Engines.h"
#include "progression/Medals.h"
#include "progression/Weapons.h"
#include "ui/panels/UI_Panel_Engine.h"
#include "ui/panels/UI_Panel_Medal.h"
#include "ui/panels/UI_Panel_Weapon.h"

namespace quorbit {
namespace {

using G = WeaponGrade;
using testing_support::UiDriver;
constexpr std::size_t WeaponShelf = 0;
constexpr std::size_t EngineShelf = 1;
constexpr std::size_t MedalShelf = 2;

// A HUD canvas, registered as the HUD, for the icons a test places.
template <typename Screens>
class PlayerOnScreens : public Screens {
protected:
    void SetUp() override {
        Screens::SetUp();
        hud_ = &UiDriver::CreateCanvas("HUD");
        this->ui_.RegisterHud(&hud_->template AddComponent<UI_Hud>());
    }

    // A HUD icon that counts its taps, then toggles the screen T (none: opens nothing).
    template <typename T = void>
    void Icon(const std::string& name, engine::Vector2 at) {
        engine::GameObject& icon = UiDriver::CreateImage(name, *hud_, at, {160, 120});
        icon.AddComponent<engine::Button>();
        icon.AddComponent<halvicorn::UI_Button>().SetEvent([this, name] {
            ++iconTaps_[name];
            if constexpr (!std::is_void_v<T>) this->ui_.template TogglePanel<T>();
        });
    }
    static void ExpectCounts(const EquipmentCounts& counts, EquipmentCounts expected) {
        EXPECT_EQ(counts.drawn, expected.drawn);
        EXPECT_EQ(counts.merged, expected.merged);
        EXPECT_EQ(counts.equipped, expected.equipped);
    }
    // Plays the visit's gestures, half a second each, and a second more: every one was made and the screen
    // is closed.
    void PlayVisit(const HudPlayer& player, int gestures) {
        const int before = player.Taps();
        UiDriver::Seconds(gestures * HudPlayer::TapInterval + 1);
        EXPECT_TRUE(this->ui_.Panels().empty());
        EXPECT_EQ(player.Taps(), before + gestures);
    }

    engine::GameObject* hud_ = nullptr;
    std::map<std::string, int> iconTaps_;
};

using EquipmentPlayerTest = PlayerOnScreens<testing_support::WeaponEngineScreenFixture>;

TEST_F(EquipmentPlayerTest, AVisitDrawsWhileAffordableMergesTwoOfAGradeEquipsTheBestAndCloses) {
    Icon<UI_Panel_Weapon>("UI_Icon_Weapons", {-200, -850});
    OwnWeapon(1, G::D, -1);
    Data().EquippedWeapons.Add("1");
    Stars::Add(130);
    const HudPlayer player;

    // Icon, three draws, a merge of the two lowest, the C and then the D into the empty slots, the close.
    PlayVisit(player, 8);
    EXPECT_EQ(Summary<Weapons>(Weapons::Equipped()), "slots 1 5 4 | cells");
    EXPECT_EQ(Stars::Amount(), 10);
    ExpectCounts(player.Equipment().Counts()[WeaponShelf], {.drawn = 3, .merged = 1, .equipped = 2});

    // Nothing changed since it was left: the screen stays closed.
    UiDriver::Seconds(4 * HudPlayer::TapInterval);
    EXPECT_EQ(player.Taps(), 8);

    // Another draw is affordable; the D it brings beats no slot, so the visit ends at the draw.
    Stars::Add(40);
    PlayVisit(player, 3);
    EXPECT_EQ(Summary<Weapons>(Weapons::Equipped()), "slots 1 5 4 | cells 0:6D");
    ExpectCounts(player.Equipment().Counts()[WeaponShelf], {.drawn = 4, .merged = 1, .equipped = 2});
    EXPECT_EQ(iconTaps_, (std::map<std::string, int>{{"UI_Icon_Weapons", 2}}));
}

TEST_F(EquipmentPlayerTest, EnginesAreDrawnWithEachCurrencyMergedAndEquipped) {
    Icon<UI_Panel_Engine>("UI_Icon_Engine", {0, -850});
    Stars::Add(50);
    EngineCoins::Add(30);
    const HudPlayer player;

    // Icon, a star draw, an engine-coin draw, the merge, the C into the first free slot, the close.
    PlayVisit(player, 6);
    EXPECT_EQ(Stars::Amount(), 0);
    EXPECT_EQ(EngineCoins::Amount(), 0);
    EXPECT_EQ(Summary<Engines>(Engines::Equipped()), "slots 3 | cells");
    ExpectCounts(player.Equipment().Counts()[EngineShelf], {.drawn = 2, .merged = 1, .equipped = 1});
    EXPECT_EQ(iconTaps_, (std::map<std::string, int>{{"UI_Icon_Engine", 1}}));
}

TEST_F(EquipmentPlayerTest, AnIconThatOpensNothingIsTappedAgainOnlyOnceTheShelfChanged) {
    Icon("UI_Icon_Weapons", {-200, -850});
    Stars::Add(40);
    const HudPlayer player;
    UiDriver::Seconds(6 * HudPlayer::TapInterval);
    EXPECT_EQ(player.Taps(), 1);

    // More stars buy no more than the draw it could already afford; a new weapon is a change.
    Stars::Add(40);
    UiDriver::Seconds(2 * HudPlayer::TapInterval);
    EXPECT_EQ(player.Taps(), 1);
    OwnWeapon(1, G::D, 0);
    UiDriver::Seconds(2 * HudPlayer::TapInterval);
    EXPECT_EQ(iconTaps_, (std::map<std::string, int>{{"UI_Icon_Weapons", 2}}));
    ExpectCounts(player.Equipment().Counts()[WeaponShelf], {});
}

// Medals have no slots: the two free draws and a star draw, then two of a grade merged.
class MedalPlayerTest : public PlayerOnScreens<testing_support::EquipmentScreenFixture> {
protected:
    void SetUp() override {
        PlayerOnScreens::SetUp();
        ShipAssets(assets_, {"Prefabs/UI/Panel/UI_Panel_Medal.json", "Prefabs/UI/Component/UI_Medal_DexCell.json"});
        SetTable<MedalRow>("Medal", "Name,Localize,Grade,CritChance,CritMultiplier\nPawD,k,D,40,10\nPawC,k,C,30,5\n");
        SetDrawConfig(R"({"_medal":{"_dailyFreeDrawLimit":2,"_starCost":50,"_maxOwned":6,)"
                      R"("_freeProbabilities":[{"_grade":"D","_percent":100}],)"
                      R"("_premiumProbabilities":[{"_grade":"D","_percent":100}]}})");
        Icon<UI_Panel_Medal>("UI_Icon_Medal", {200, -850});
    }
};

TEST_F(MedalPlayerTest, TheFreeDrawsAndAStarDrawAreTakenAndTwoOfAGradeMerged) {
    Stars::Add(50);
    const HudPlayer player;

    // Icon, two free draws, a star draw, the merge, the close.
    PlayVisit(player, 6);
    EXPECT_EQ(Stars::Amount(), 0);
    EXPECT_EQ(Medals::FreeDrawsRemaining(), 0);
    std::vector<std::string> owned;
    for (const MedalInstance& medal : Medals::Owned()) owned.push_back(medal.Name);
    EXPECT_EQ(owned, (std::vector<std::string>{"PawD", "PawC"}));
    ExpectCounts(player.Equipment().Counts()[MedalShelf], {.drawn = 3, .merged = 1});
}

}  // namespace
}  // namespace quorbit
