// The play's player on the shipped weapon and engine screens over the real models: a HUD icon opens the
// screen, and every draw, merge, equip and close is a tap or drag through the input stream.
#include "EquipmentPlayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "HudPlayer.h"
#include "core/currency/EngineCoins.h"
#include "core/currency/Stars.h"
#include "core/ui/UI_Hud.h"
#include "engine/ui/Button.h"
#include "framework/ui/UI_Button.h"
#include "game/ui/panels/EquipmentScreenFixture.h"
#include "progression/Engines.h"
#include "progression/Weapons.h"
#include "ui/panels/UI_Panel_Engine.h"
#include "ui/panels/UI_Panel_Weapon.h"

namespace quorbit {
namespace {

using G = WeaponGrade;
using testing_support::UiDriver;
constexpr std::size_t WeaponShelf = 0;
constexpr std::size_t EngineShelf = 1;

class EquipmentPlayerTest : public testing_support::EquipmentScreenFixture {
protected:
    void SetUp() override {
        EquipmentScreenFixture::SetUp();
        hud_ = &UiDriver::CreateCanvas("HUD");
        ui_.RegisterHud(&hud_->AddComponent<UI_Hud>());
    }

    // A HUD icon that counts its taps, then runs open (may be empty).
    engine::GameObject& Icon(const std::string& name, engine::Vector2 at, std::function<void()> open) {
        engine::GameObject& icon = UiDriver::CreateImage(name, *hud_, at, {160, 120});
        icon.AddComponent<engine::Button>();
        icon.AddComponent<halvicorn::UI_Button>().SetEvent([this, name, open] {
            ++iconTaps_[name];
            if (open) open();
        });
        return icon;
    }
    // "slots a b c | cells i:idG …" from the model.
    template <typename Model>
    static std::string Shelf() {
        std::string text = "slots";
        for (const auto& item : Model::Equipped()) text += " " + std::to_string(item.Id);
        text += " | cells";
        const auto cells = Model::InventorySlots(16);
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i].Id != 0)
                text += " " + std::to_string(i) + ":" + std::to_string(cells[i].Id) + Weapon::GradeName(cells[i].Grade);
        return text;
    }
    static void ExpectCounts(const EquipmentCounts& counts, EquipmentCounts expected) {
        EXPECT_EQ(counts.drawn, expected.drawn);
        EXPECT_EQ(counts.merged, expected.merged);
        EXPECT_EQ(counts.equipped, expected.equipped);
    }
    bool AnyPanelOpen() const { return !ui_.Panels().empty(); }

    engine::GameObject* hud_ = nullptr;
    std::map<std::string, int> iconTaps_;
};

TEST_F(EquipmentPlayerTest, AVisitDrawsWhileAffordableMergesTwoOfAGradeEquipsTheBestAndCloses) {
    Icon("UI_Icon_Weapons", {-200, -850}, [this] { ui_.TogglePanel<UI_Panel_Weapon>(); });
    OwnWeapon(1, G::D, -1);
    Data().EquippedWeapons.Add("1");
    Stars::Add(130);
    const HudPlayer player;

    // Icon, three draws, a merge of the two lowest, the C and then the D into the empty slots, the close.
    UiDriver::Seconds(8 * HudPlayer::TapInterval + 1);
    EXPECT_FALSE(AnyPanelOpen());
    EXPECT_EQ(player.Taps(), 8);
    EXPECT_EQ(Shelf<Weapons>(), "slots 1 5 4 | cells");
    EXPECT_EQ(Stars::Amount(), 10);
    ExpectCounts(player.Equipment().Counts()[WeaponShelf], {.drawn = 3, .merged = 1, .equipped = 2});

    // Nothing changed since it was left: the screen stays closed.
    UiDriver::Seconds(4 * HudPlayer::TapInterval);
    EXPECT_EQ(player.Taps(), 8);

    // Another draw is affordable; the D it brings beats no slot, so the visit ends at the draw.
    Stars::Add(40);
    UiDriver::Seconds(3 * HudPlayer::TapInterval + 1);
    EXPECT_FALSE(AnyPanelOpen());
    EXPECT_EQ(player.Taps(), 11);
    EXPECT_EQ(Shelf<Weapons>(), "slots 1 5 4 | cells 0:6D");
    ExpectCounts(player.Equipment().Counts()[WeaponShelf], {.drawn = 4, .merged = 1, .equipped = 2});
    EXPECT_EQ(iconTaps_, (std::map<std::string, int>{{"UI_Icon_Weapons", 2}}));
}

TEST_F(EquipmentPlayerTest, EnginesAreDrawnWithEachCurrencyMergedAndEquipped) {
    Icon("UI_Icon_Engine", {0, -850}, [this] { ui_.TogglePanel<UI_Panel_Engine>(); });
    Stars::Add(50);
    EngineCoins::Add(30);
    const HudPlayer player;

    // Icon, a star draw, an engine-coin draw, the merge, the C into the first free slot, the close.
    UiDriver::Seconds(6 * HudPlayer::TapInterval + 1);
    EXPECT_FALSE(AnyPanelOpen());
    EXPECT_EQ(player.Taps(), 6);
    EXPECT_EQ(Stars::Amount(), 0);
    EXPECT_EQ(EngineCoins::Amount(), 0);
    EXPECT_EQ(Shelf<Engines>(), "slots 3 | cells");
    ExpectCounts(player.Equipment().Counts()[EngineShelf], {.drawn = 2, .merged = 1, .equipped = 1});
    EXPECT_EQ(iconTaps_, (std::map<std::string, int>{{"UI_Icon_Engine", 1}}));
}

TEST_F(EquipmentPlayerTest, AnIconThatOpensNothingIsTappedAgainOnlyOnceTheShelfChanged) {
    Icon("UI_Icon_Weapons", {-200, -850}, {});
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

}  // namespace
}  // namespace quorbit
