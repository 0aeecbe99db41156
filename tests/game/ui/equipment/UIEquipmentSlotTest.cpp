/*
 * Tests the weapon and engine slots on the shipped templates, with one-row tables and small
 * generated icons in place of the full data. Spawn copies a template into the test's assets folder
 * and instantiates it; a test then applies an item and reads the texts, icons and active states
 * from the slot's children. Both kinds follow the same scheme: the slot writes its own stat texts
 * and also answers the stat lines inside it, which ask it for an icon and a value. The later tests
 * tap the slots to see which callback runs.
 */
#include "ui/equipment/UIEquipmentSlotBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/rows/EngineRow.h"
#include "core/data/rows/WeaponRow.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/equipment/EquipmentLookFixture.h"
#include "progression/Engine.h"
#include "progression/Weapon.h"
#include "support/UiDriver.h"
#include "ui/equipment/UI_Button_EngineSlot.h"
#include "ui/equipment/UI_Button_WeaponSlot.h"
#include "ui/equipment/UI_Info_Stat.h"

namespace quorbit {
namespace {

using engine::GameObject;
using testing_support::UiDriver;

// Grade and type of both items agree with the rows loaded in SetUp, which is where the slots get
// their numbers from.
const WeaponInstance kFan{7, WeaponGrade::B, WeaponType::Spread};
const EngineInstance kTurbo{4, WeaponGrade::C, EngineType::Engine2};

class UIEquipmentSlotTest : public testing_support::EquipmentLookFixture {
protected:
    void SetUp() override {
        EquipmentLookFixture::SetUp();
        // Damage 12345 is shown in thousands as "12.34a", and the cooldown of 0.75 as "0.75" or
        // "0.75s".
        SetTable<WeaponRow>("Weapon",
                            "Name,Localize,Grade,Type,Damage,CoolDown,Range,DetectionRange,ExplodeRadius,"
                            "MinimumInterval,ExpectedHits\nFan,w,B,Spread,12345,0.75,1,1,0,0,0\n");
        SetTable<EngineRow>("Engine", "Name,Localize,Grade,GoldMultiplier,MoveSpeed\nA,engine_2,C,5.5,2\n");
        // Only the stat icons get a picture. The engine's own picture is left out, and one test
        // relies on that.
        for (const char* icon : {"UI_Icon_Attack", "UI_Icon_Speed", "UI_Icon_Coin", "UI_Icon_MovementSpeed",
                                 "UI_Icon_CriticalHitRate"})
            Sheet(std::string("Sprites/UI/Icon/") + icon);
        canvas_ = &UiDriver::CreateCanvas("Canvas");
    }
    template <typename TSlot>
    TSlot& Spawn(const std::string& name) {
        // The resource root is the temporary folder, so the template has to be copied there before
        // it can be loaded.
        CopyShipped("Prefabs/UI/Component/" + name + ".json");
        const auto source = engine::Templates::Load("Prefabs/UI/Component/" + name);
        EXPECT_TRUE(source);
        return *engine::Instantiate(*source, canvas_).GetComponent<TSlot>();
    }
    static GameObject& Part(const engine::Component& slot, const char* name) {
        // The result is dereferenced unchecked, so the name has to exist in the template. It takes
        // any component, which lets stat lines use it as well as slots.
        return *slot.GetGameObject().FindDescendant(name);
    }
    static std::string TextOf(const engine::Component& slot, const char* name) {
        return Shown(*Part(slot, name).GetComponent<halvicorn::UI_Text>());
    }
    // The stat texts, then each stat line as "value|icon" ("-" for a hidden icon).
    static std::vector<std::string> Stats(const engine::Component& slot) {
        std::vector<std::string> shown;
        // The stat lines have texts too, so the name filter keeps them out here. A slot yields
        // four entries: two plain texts, then two lines.
        for (halvicorn::UI_Text* text : slot.GetGameObject().GetComponentsInChildren<halvicorn::UI_Text>())
            if (text->GetGameObject().Name() == "txtAttack") shown.push_back(Shown(*text));
        for (UI_Info_Stat* line : slot.GetGameObject().GetComponentsInChildren<UI_Info_Stat>()) {
            GameObject& icon = *line->GetGameObject().FindDescendant("imgIcon");
            // A hidden icon reads "-" whatever sprite it still holds.
            shown.push_back(TextOf(*line, "txtValue") + "|" +
                            (icon.ActiveSelf() ? SpriteName(*icon.GetComponent<halvicorn::UI_Image>()) : "-"));
        }
        return shown;
    }

    GameObject* canvas_ = nullptr;
};

TEST_F(UIEquipmentSlotTest, AWeaponSlotShowsItsWeaponAndAnEmptySlotBlanksEverything) {
    auto& slot = Spawn<UI_Button_WeaponSlot>("UI_Button_WeaponSlot");
    slot.ApplyWeapon(1, kFan, true, {}, {}, {});

    EXPECT_TRUE(slot.HasItem());
    EXPECT_EQ(slot.Item(), kFan);
    EXPECT_TRUE(Part(slot, "WeaponInfo").ActiveSelf());
    EXPECT_FALSE(Part(slot, "txtEmpty").ActiveSelf());
    EXPECT_EQ(TextOf(slot, "txtRank"), "B");
    EXPECT_EQ(Part(slot, "txtRank").GetComponent<halvicorn::UI_Text>()->Color(), UIGradePalette::Text(WeaponGrade::B));
    EXPECT_EQ(TextOf(slot, "txtDesc"), Weapon::TypeName(WeaponType::Spread));
    // The same cooldown appears as "0.75" in the plain text and as "0.75s" in the stat line.
    EXPECT_EQ(Stats(slot), (std::vector<std::string>{"12.34a", "0.75", "12.34a|UI_Icon_Attack", "0.75s|UI_Icon_Speed"}));
    EXPECT_TRUE(Part(slot, "btnUnequip").ActiveSelf());

    slot.ApplyEmpty();
    EXPECT_FALSE(slot.HasItem());
    // The slot gives up the old item and returns a default one, so no stale id can be read from
    // it.
    EXPECT_EQ(slot.Item(), WeaponInstance{});
    EXPECT_FALSE(Part(slot, "WeaponInfo").ActiveSelf());
    EXPECT_TRUE(Part(slot, "txtEmpty").ActiveSelf());
    EXPECT_FALSE(Part(slot, "txtRank").ActiveSelf());
    // The description is blanked but stays active, while the rank above is hidden.
    EXPECT_TRUE(Part(slot, "txtDesc").ActiveSelf());
    EXPECT_EQ(TextOf(slot, "txtDesc"), "");
    // Each line is left with an empty value and a hidden icon.
    EXPECT_EQ(Stats(slot), (std::vector<std::string>{"", "", "|-", "|-"}));
    EXPECT_FALSE(Part(slot, "imgWeapon").ActiveSelf());
    EXPECT_FALSE(Part(slot, "btnUnequip").ActiveSelf());
}

TEST_F(UIEquipmentSlotTest, AnEngineSlotShowsItsBonusesAndHidesAMissingPicture) {
    auto& slot = Spawn<UI_Button_EngineSlot>("UI_Button_EngineSlot");
    slot.ApplyEngine(0, kTurbo, true, {}, {}, {});
    EXPECT_EQ(TextOf(slot, "txtRank"), "C");
    EXPECT_EQ(TextOf(slot, "txtDesc"), Engine::Name(EngineType::Engine2));
    EXPECT_EQ(Stats(slot), (std::vector<std::string>{"+5.5%", "+2%", "+5.5%|UI_Icon_Coin", "+2%|UI_Icon_MovementSpeed"}));
    // The engine has no picture at this point, so the image is switched off although the slot is
    // filled.
    EXPECT_FALSE(Part(slot, "imgEngine").ActiveSelf());

    Sheet("Sprites/Engine/Engine_2");
    // Sheet resets the shared resource cache only; Engine's static state is reset separately
    // before the slot is drawn again.
    Engine::ResetStatics();
    slot.ApplyEngine(0, kTurbo, true, {}, {}, {});
    GameObject& picture = Part(slot, "imgEngine");
    EXPECT_TRUE(picture.ActiveSelf());
    EXPECT_EQ(SpriteName(*picture.GetComponent<halvicorn::UI_Image>()), "Engine_2");
    EXPECT_TRUE(picture.GetComponent<engine::Image>()->PreserveAspect());
    // The picture takes no raycasts, so it does not catch taps meant for the slot.
    EXPECT_FALSE(picture.GetComponent<engine::Image>()->RaycastTarget());
}

TEST_F(UIEquipmentSlotTest, AnItemWithIdZeroIsDrawnButItsStatLinesStayBlank) {
    auto& weapon = Spawn<UI_Button_WeaponSlot>("UI_Button_WeaponSlot");
    // Id 0 counts as no item, yet grade and type still find the table row. So the rank and the
    // plain texts are filled, while the stat lines stay at "|-".
    weapon.ApplyWeapon(1, {0, WeaponGrade::B, WeaponType::Spread}, true, {}, {}, {});
    EXPECT_FALSE(weapon.HasItem());
    EXPECT_EQ(TextOf(weapon, "txtRank"), "B");
    EXPECT_EQ(Stats(weapon), (std::vector<std::string>{"12.34a", "0.75", "|-", "|-"}));

    auto& engine = Spawn<UI_Button_EngineSlot>("UI_Button_EngineSlot");
    engine.ApplyEngine(1, {0, WeaponGrade::C, EngineType::Engine2}, true, {}, {}, {});
    EXPECT_FALSE(engine.HasItem());
    EXPECT_EQ(Stats(engine), (std::vector<std::string>{"+5.5%", "+2%", "|-", "|-"}));
}

TEST_F(UIEquipmentSlotTest, EveryStatIsAnsweredAndStatsAKindLacksAreBlank) {
    auto& weapon = Spawn<UI_Button_WeaponSlot>("UI_Button_WeaponSlot");
    auto& engine = Spawn<UI_Button_EngineSlot>("UI_Button_EngineSlot");
    weapon.ApplyWeapon(0, kFan, true, {}, {}, {});
    engine.ApplyEngine(0, kTurbo, true, {}, {}, {});
    struct Case {
        IUIInfoStatSource* source;
        StatType stat;
        std::string icon;
        std::string value;
    };
    // An engine answers Attack with its gold bonus and Speed with its move speed, so each bonus
    // appears under two stats. A weapon does not map GoldGain or MoveSpeed to anything and returns
    // blanks.
    const Case cases[] = {
        {&weapon, StatType::Attack, "UI_Icon_Attack", "12.34a"},
        {&weapon, StatType::Speed, "UI_Icon_Speed", "0.75s"},
        {&weapon, StatType::GoldGain, "", ""},
        {&weapon, StatType::CritChance, "", ""},
        {&weapon, StatType::MoveSpeed, "", ""},
        {&engine, StatType::Attack, "UI_Icon_Coin", "+5.5%"},
        {&engine, StatType::GoldGain, "UI_Icon_Coin", "+5.5%"},
        {&engine, StatType::Speed, "UI_Icon_MovementSpeed", "+2%"},
        {&engine, StatType::MoveSpeed, "UI_Icon_MovementSpeed", "+2%"},
        {&engine, StatType::CritDamage, "", ""},
    };
    for (const Case& c : cases) {
        // Starting from a non-empty value proves that a blank answer is really written and not
        // just left over.
        std::string icon = "stale";
        std::string value = "stale";
        // Even a stat the item lacks returns true: it has been answered, with nothing to show.
        EXPECT_TRUE(c.source->TryGetInfoStat(c.stat, icon, value)) << static_cast<int>(c.stat);
        EXPECT_EQ(icon, c.icon) << static_cast<int>(c.stat);
        EXPECT_EQ(value, c.value) << static_cast<int>(c.stat);
    }

    // A critical line inside a weapon slot is answered blank, so it does not fall back to its own icon.
    UI_Info_Stat& line = *weapon.GetGameObject().GetComponentsInChildren<UI_Info_Stat>().front();
    line.SetStat(StatType::CritChance);
    // SetUp did create a critical hit icon, so it is hidden because of the blank answer and not
    // for want of a picture.
    EXPECT_FALSE(line.GetGameObject().FindDescendant("imgIcon")->ActiveSelf());
    EXPECT_EQ(TextOf(line, "txtValue"), "");
}

TEST_F(UIEquipmentSlotTest, ATapOpensTheInfoOnEverySlotElsePromotesFromTheSecondSlot) {
    struct Case {
        int index;
        bool withInfo;
        std::vector<std::string> heard;
    };
    // With an info callback the index does not matter. Without one, slot 0 does nothing and slots
    // 1 and 2 promote.
    const Case cases[] = {
        {0, true, {"info"}},   {1, true, {"info"}},   {2, true, {"info"}},
        {0, false, {}},        {1, false, {"promote"}}, {2, false, {"promote"}},
    };
    auto& slot = Spawn<UI_Button_WeaponSlot>("UI_Button_WeaponSlot");
    UiDriver driver;
    for (const Case& c : cases) {
        std::vector<std::string> heard;
        auto info = [&] { heard.push_back("info"); };
        // The callbacks refer to this round's list, so the slot has to be applied again in each
        // round before it is tapped.
        slot.ApplyWeapon(c.index, kFan, true, [&] { heard.push_back("promote"); }, [&] { heard.push_back("unequip"); },
                         c.withInfo ? UIEquipmentSlotBase<WeaponInstance>::Action(info) : nullptr);
        driver.Click(slot.GetGameObject());
        EXPECT_EQ(heard, c.heard) << "slot " << c.index << (c.withInfo ? " with info" : " without info");
    }

    std::vector<std::string> heard;
    slot.ApplyEmpty();
    driver.Click(slot.GetGameObject());
    EXPECT_TRUE(heard.empty());
}

TEST_F(UIEquipmentSlotTest, AnUnequipButtonThatMayNotUnequipStaysVisibleButIgnoresTaps) {
    auto& slot = Spawn<UI_Button_EngineSlot>("UI_Button_EngineSlot");
    UiDriver driver;
    int unequipped = 0;
    GameObject& unequip = Part(slot, "btnUnequip");

    // The callback is passed even though unequipping is refused, so a count of 0 shows that the
    // flag blocked the tap and not a missing handler.
    slot.ApplyEngine(1, kTurbo, false, {}, [&] { ++unequipped; }, {});
    EXPECT_TRUE(unequip.ActiveSelf());
    EXPECT_FALSE(unequip.GetComponent<engine::Button>()->Interactable());
    driver.Click(unequip);
    EXPECT_EQ(unequipped, 0);

    slot.ApplyEngine(1, kTurbo, true, {}, [&] { ++unequipped; }, {});
    driver.Click(unequip);
    // The slot was applied twice, and one tap still counts once, so the second callback replaces
    // the first instead of joining it.
    EXPECT_EQ(unequipped, 1);
}

}  // namespace
}  // namespace quorbit
