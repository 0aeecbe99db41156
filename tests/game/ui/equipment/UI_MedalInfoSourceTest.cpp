/*
 * Checks how a medal is turned into a picture, a name and stat values, and how stat lines display
 * them. The static helpers derive names and texts from a medal row. A source component holds the
 * current medal, and the stat lines beneath it are given their stat, icon and value from that
 * medal. A line with no source above it falls back to its own icon, and a display set by hand
 * overrides both for a time.
 */
#include "ui/equipment/UI_MedalInfoSource.h"

#include <gtest/gtest.h>

#include <string>

#include "core/data/rows/MedalRow.h"
#include "game/ui/equipment/EquipmentLookFixture.h"
#include "ui/equipment/UI_Info_Stat.h"

namespace quorbit {
namespace {

class UI_MedalInfoSourceTest : public testing_support::EquipmentLookFixture {
protected:
    // A stat line with its icon and value under the parent, inactive until the test enables it.
    UI_Info_Stat& StatLine(engine::GameObject& parent, StatType stat) {
        engine::GameObject& object = engine::GameObject::Create("UI_Info_Stat", &parent);
        // The object is off before the component is added, so the line first becomes active with
        // its children and its stat already in place.
        object.SetActive(false);
        Image("imgIcon", object);
        Label("txtValue", object);
        UI_Info_Stat& line = object.AddComponent<UI_Info_Stat>();
        line.SetFields({{"stat", static_cast<int>(stat)}});
        return line;
    }
    static halvicorn::UI_Image& IconOf(UI_Info_Stat& line) {
        return *line.GetGameObject().FindChild("imgIcon")->GetComponent<halvicorn::UI_Image>();
    }
    static halvicorn::UI_Text& ValueOf(UI_Info_Stat& line) {
        return *line.GetGameObject().FindChild("txtValue")->GetComponent<halvicorn::UI_Text>();
    }
};

// A number in the name comes first, then one in the localisation text: Gold with medal_gold_3
// gives 3, so the picture is Medal_03 and the key medal_Medal_3. The picture pads the number to
// two digits and the key does not. Without a number the name itself is used, and a blank name gets
// the general medal icon.
TEST_F(UI_MedalInfoSourceTest, TheMedalNumberNamesThePictureAndTheLocalisationKey) {
    const struct {
        const char* name;
        const char* localize;
        const char* picture;
        const char* key;
    } cases[] = {
        {"Medal_7", "medal_x", "Medal_07", "medal_Medal_7"},
        {"Medal_12", "", "Medal_12", "medal_Medal_12"},
        {"Gold", "medal_gold", "Gold", "medal_Gold"},
        {"Gold", "medal_gold_3", "Medal_03", "medal_Medal_3"},
        {" ", "", "UI_Icon_Medal", "medal_ "},
    };
    for (const auto& c : cases) {
        const MedalRow row{.Name = c.name, .Localize = c.localize};
        EXPECT_EQ(UI_MedalInfoSource::SpriteName(row), c.picture) << c.name << " " << c.localize;
        EXPECT_EQ(UI_MedalInfoSource::LocalizationKey(row), c.key) << c.name << " " << c.localize;
    }
    // The last run of digits counts, so a12b3c gives 3 and not 12 or 123. A result of 0 means
    // there is no number.
    EXPECT_EQ(UI_MedalInfoSource::MedalIndex("a12b3c"), 3);
    EXPECT_EQ(UI_MedalInfoSource::MedalIndex(""), 0);
    EXPECT_EQ(UI_MedalInfoSource::Name(nullptr), "");
    // This localisation text is readable text and not a key, so it is shown as it stands. The
    // label puts the grade in front of it.
    const MedalRow gold{.Name = "Gold", .Localize = "Golden paw", .Grade = WeaponGrade::SS};
    EXPECT_EQ(UI_MedalInfoSource::Name(&gold), "Golden paw");
    EXPECT_EQ(UI_MedalInfoSource::Label(&gold), "SS Golden paw");
}

// A whole number loses its decimal part, so 3 gives 3% and not 3.0%. The signed form adds a plus
// to a positive value.
TEST_F(UI_MedalInfoSourceTest, PercentTextsKeepOneDecimalAtMost) {
    EXPECT_EQ(UI_MedalInfoSource::FormatPercent(6.5f), "6.5%");
    EXPECT_EQ(UI_MedalInfoSource::FormatPercent(3), "3%");
    EXPECT_EQ(UI_MedalInfoSource::FormatSignedPercent(2.5f), "+2.5%");
}

TEST_F(UI_MedalInfoSourceTest, AMissingPictureFallsBackToTheMedalIconAndIsKeptByName) {
    Sheet("Sprites/UI/Icon/UI_Icon_Medal");
    Sheet("Sprites/Medal/Medal_07");
    const MedalRow seven{.Name = "Medal_7"};
    const MedalRow gold{.Name = "Gold"};
    EXPECT_EQ(UI_MedalInfoSource::SpriteOf(&seven)->name, "Medal_07");
    EXPECT_EQ(UI_MedalInfoSource::SpriteOf(&gold)->name, "UI_Icon_Medal");
    EXPECT_EQ(UI_MedalInfoSource::SpriteOf(nullptr)->name, "UI_Icon_Medal");
    // The sheet for Gold arrives after its first lookup. The fallback was stored under that name,
    // so the new picture is not picked up.
    Sheet("Sprites/Medal/Gold");
    EXPECT_EQ(UI_MedalInfoSource::SpriteOf(&gold)->name, "UI_Icon_Medal");
}

TEST_F(UI_MedalInfoSourceTest, StatLinesShowTheMedalOfTheirSourceAndNothingWithoutOne) {
    Sheet("Sprites/UI/Icon/UI_Icon_CriticalHitRate");
    Sheet("Sprites/UI/Icon/UI_Icon_CriticalAttackPower");
    // The row has two crit values, 1.5 and 7.5, which is why two of the three lines below get
    // something to show.
    SetTable<MedalRow>("Medal", "Name,Localize,Grade,CritChance,CritMultiplier\nMedal_7,medal_7,B,1.5,7.5\n");
    engine::GameObject& cell = engine::GameObject::Create("Cell");
    cell.SetActive(false);
    UI_MedalInfoSource& source = cell.AddComponent<UI_MedalInfoSource>();
    // All three lines start with the same stat, so the different stats seen after Apply must have
    // been handed out by the source.
    UI_Info_Stat& chance = StatLine(cell, StatType::Attack);
    UI_Info_Stat& damage = StatLine(cell, StatType::Attack);
    UI_Info_Stat& third = StatLine(cell, StatType::Attack);
    chance.GetGameObject().SetActive(true);
    damage.GetGameObject().SetActive(true);
    third.GetGameObject().SetActive(true);
    cell.SetActive(true);

    // The owned medal carries just an id and a name, and the crit values come from the table row
    // with that name.
    source.Apply({.Id = 3, .Name = "Medal_7"});
    EXPECT_EQ(chance.Stat(), StatType::CritChance);
    EXPECT_EQ(SpriteName(IconOf(chance)), "UI_Icon_CriticalHitRate");
    EXPECT_EQ(Shown(ValueOf(chance)), "1.5%");
    EXPECT_EQ(damage.Stat(), StatType::CritDamage);
    EXPECT_EQ(SpriteName(IconOf(damage)), "UI_Icon_CriticalAttackPower");
    EXPECT_EQ(Shown(ValueOf(damage)), "7.5%");
    EXPECT_TRUE(damage.GetGameObject().ActiveSelf());
    // Two values fill two lines, and the third is hidden for want of one.
    EXPECT_FALSE(third.GetGameObject().ActiveSelf());

    // No medal: the source answers with no icon and no value, and the lines hide.
    source.Apply({.Id = 0, .Name = ""});
    EXPECT_FALSE(chance.GetGameObject().ActiveSelf());
    // The line is already hidden, so it is refreshed by hand to see what the source answers
    // without a medal.
    chance.Refresh();
    EXPECT_EQ(IconOf(chance).Sprite(), nullptr);
    EXPECT_FALSE(IconOf(chance).GetGameObject().ActiveSelf());
    EXPECT_EQ(Shown(ValueOf(chance)), "");
}

TEST_F(UI_MedalInfoSourceTest, OutsideAnySourceASourceStatShowsItsIconAndNoValue) {
    Sheet("Sprites/UI/Icon/UI_Icon_MovementSpeed");
    Sheet("Sprites/UI/Icon/UI_Icon_Medal");
    engine::GameObject& root = engine::GameObject::Create("Panel");
    UI_Info_Stat& line = StatLine(root, StatType::MoveSpeed);
    line.GetGameObject().SetActive(true);
    EXPECT_EQ(SpriteName(IconOf(line)), "UI_Icon_MovementSpeed");
    EXPECT_EQ(Shown(ValueOf(line)), "");

    // A hand-set display wins until the stat is set again; clearing it empties the line.
    line.SetDisplay("UI_Icon_Medal", "x3");
    EXPECT_EQ(SpriteName(IconOf(line)), "UI_Icon_Medal");
    EXPECT_EQ(Shown(ValueOf(line)), "x3");
    // Setting the stat drops the manual display even though the stat is the same as before.
    line.SetStat(StatType::MoveSpeed);
    EXPECT_EQ(SpriteName(IconOf(line)), "UI_Icon_MovementSpeed");
    EXPECT_EQ(Shown(ValueOf(line)), "");
    line.ClearDisplay();
    EXPECT_FALSE(IconOf(line).GetGameObject().ActiveSelf());

    // Moving the line under a source finds that source.
    engine::GameObject& cell = engine::GameObject::Create("Cell");
    cell.AddComponent<UI_MedalInfoSource>();
    line.GetGameObject().SetParent(&cell);
    // The new source has no medal, so the line gets no icon, where outside a source it would show
    // the one for movement speed.
    line.Refresh();
    EXPECT_EQ(IconOf(line).Sprite(), nullptr);
}

TEST_F(UI_MedalInfoSourceTest, StatsMapToTheirUpgradeAndIcon) {
    // Stats 3 to 6 need a source. The value 9 is no known stat and falls back to the attack
    // upgrade and icon without needing one.
    const struct {
        int stat;
        UpgradeId upgrade;
        const char* icon;
        bool needsSource;
    } cases[] = {
        {0, UpgradeId::Attack, "UI_Icon_Attack", false},
        {1, UpgradeId::Speed, "UI_Icon_Speed", false},
        {2, UpgradeId::GoldGain, "UI_Icon_Coin", false},
        {3, UpgradeId::Attack, "UI_Icon_CriticalHitRate", true},
        {4, UpgradeId::Attack, "UI_Icon_CriticalAttackPower", true},
        {5, UpgradeId::Attack, "UI_Icon_Attack", true},
        {6, UpgradeId::Speed, "UI_Icon_MovementSpeed", true},
        {9, UpgradeId::Attack, "UI_Icon_Attack", false},
    };
    for (const auto& c : cases) {
        // The table holds plain integers so that a value outside the enum can be tested too.
        const auto stat = static_cast<StatType>(c.stat);
        EXPECT_EQ(UI_Info_Stat::ToUpgradeId(stat), c.upgrade) << c.stat;
        EXPECT_EQ(UI_Info_Stat::IconName(stat), c.icon) << c.stat;
        EXPECT_EQ(UI_Info_Stat::RequiresStatSource(stat), c.needsSource) << c.stat;
    }
}

}  // namespace
}  // namespace quorbit
