/*
 * Checks what equipment and medal cells show after being filled, emptied and filled with other
 * content. A dex entry settles grade, colour and emptiness first, and the cell then spreads those
 * values over its named child objects. Medal cells take a medal row directly. Some tests run on
 * the shipped prefabs and one on a cell built by hand, and several draw twice on one cell, because
 * a reused cell must not keep anything from its previous content.
 */
#include "ui/equipment/UI_DexCell.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/data/rows/MedalRow.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Templates.h"
#include "game/ui/equipment/EquipmentLookFixture.h"
#include "ui/equipment/DexEntry.h"
#include "ui/equipment/UIGradePalette.h"
#include "ui/equipment/UI_Medal_DexCell.h"

namespace quorbit {
namespace {

engine::SpriteHandle Picture(const char* name) { return std::make_shared<engine::Sprite>(engine::Sprite{.name = name}); }

class UI_DexCellTest : public testing_support::EquipmentLookFixture {
protected:
    void SetUp() override {
        EquipmentLookFixture::SetUp();
        // Entry 0 is the empty cell, 3 belongs to grade B and 13 to ZZZ, the backgrounds the tests
        // below ask for.
        for (int entry : {0, 3, 13}) Sheet("Sprites/UI/Dex/UI_Panel_Small_" + std::to_string(entry));
    }
    // The shipped prefab is copied into the test's own assets folder first, because the template
    // is loaded by its resource path, which has no extension. The result is a root object without
    // a parent.
    engine::GameObject& Spawn(const std::string& name) {
        CopyShipped("Prefabs/UI/Component/" + name + ".json");
        const auto source = engine::Templates::Load("Prefabs/UI/Component/" + name);
        EXPECT_TRUE(source);
        return engine::Instantiate(*source, nullptr);
    }
    // The name must exist somewhere below the root, since the result is dereferenced without a
    // check.
    static engine::GameObject& Part(engine::GameObject& root, const char* name) { return *root.FindDescendant(name); }
    static halvicorn::UI_Text& Text(engine::GameObject& root, const char* name) {
        return *Part(root, name).GetComponent<halvicorn::UI_Text>();
    }
    static halvicorn::UI_Image& Img(engine::GameObject& root, const char* name) {
        return *Part(root, name).GetComponent<halvicorn::UI_Image>();
    }
    // Unpacks an entry into the arguments of Apply. The last one is the description: a weapon
    // repeats its label there, anything else passes an empty string.
    static void Draw(UI_DexCell& cell, const DexEntry& entry) {
        cell.Apply(entry.Grade, entry.Empty, entry.Color, entry.Label, entry.FontSize, entry.Icon, entry.OverlayIcon,
                   entry.IsWeapon ? entry.Label : std::string());
    }
};

TEST_F(UI_DexCellTest, AnEntryNotFoundDrawsTheEmptyCellEvenOverAPooledItem) {
    engine::GameObject& root = Spawn("UI_DexCell");
    UI_DexCell& cell = *root.GetComponent<UI_DexCell>();
    // This first draw fills every part the second one has to undo: background, frame colour, rank,
    // label, icon and overlay.
    Draw(cell, DexEntry::GradeCell("E", WeaponGrade::ZZZ, true, "Turbo", 18, nullptr, Picture("Engine_3"),
                                   Picture("glow"), true));
    EXPECT_EQ(SpriteName(Img(root, "btnCell")), "UI_Panel_Small_13");
    EXPECT_EQ(Img(root, "imgCell_F").Color(), UIGradePalette::FrameOutline);
    EXPECT_EQ(Shown(Text(root, "txtRank")), "ZZZ");
    EXPECT_EQ(Text(root, "txtRank").Color(), UIGradePalette::Hex("2F4444"));
    EXPECT_EQ(Shown(Text(root, "txtLabel")), "Turbo");
    // The description repeats the label because the entry is marked as a weapon.
    EXPECT_EQ(Shown(Text(root, "txtDesc")), "Turbo");
    EXPECT_TRUE(Part(root, "imgWeapon_Overlay").ActiveSelf());

    // The same grade and icon are given, but the false flag for a found item makes the entry drop
    // its grade and take the empty colour.
    const DexEntry missing = DexEntry::GradeCell("E", WeaponGrade::ZZZ, false, "Turbo", 18, nullptr,
                                                 Picture("Engine_3"), nullptr, false);
    EXPECT_EQ(missing.Color, UIGradePalette::EmptyDexCell);
    EXPECT_FALSE(missing.Grade);
    // Drawn on the same object as before, so the checks below prove a reset and not just the
    // prefab's initial state.
    Draw(cell, missing);
    EXPECT_EQ(SpriteName(Img(root, "btnCell")), "UI_Panel_Small_0");
    EXPECT_EQ(Img(root, "imgCell_F").Color(), UIGradePalette::Hex("BDB799"));
    EXPECT_TRUE(Part(root, "txtEmpty").ActiveSelf());
    EXPECT_FALSE(Part(root, "CellInfo").ActiveSelf());
    EXPECT_FALSE(Part(root, "txtRank").ActiveSelf());
    EXPECT_FALSE(Part(root, "txtLabel").ActiveSelf());
    // The text is emptied as well as hidden, so showing the object again cannot bring back the old
    // label.
    EXPECT_EQ(Shown(Text(root, "txtLabel")), "");
    EXPECT_EQ(Img(root, "imgCellIcon").Sprite(), nullptr);
    EXPECT_FALSE(Part(root, "imgWeapon_Overlay").ActiveSelf());
}

TEST_F(UI_DexCellTest, AWeaponCellWithoutAnOverlayKeepsTheOverlayHidden) {
    engine::GameObject& root = Spawn("UI_DexCell");
    // The overlay picture is null while the weapon flag is set, so the flag by itself must not
    // bring up the overlay.
    Draw(*root.GetComponent<UI_DexCell>(),
         DexEntry::GradeCell("W", WeaponGrade::B, true, "Laser", 0, nullptr, Picture("Weapon_A"), nullptr, true));
    EXPECT_EQ(SpriteName(Img(root, "imgCellIcon")), "Weapon_A");
    EXPECT_TRUE(Part(root, "imgCellIcon").ActiveSelf());
    EXPECT_FALSE(Part(root, "imgWeapon_Overlay").ActiveSelf());
    EXPECT_FALSE(Part(root, "txtEmpty").ActiveSelf());
    EXPECT_EQ(SpriteName(Img(root, "btnCell")), "UI_Panel_Small_3");
}

TEST_F(UI_DexCellTest, WithBothLabelAndTypeTextsTheLabelGoesToTheTypeOnly) {
    engine::GameObject& root = engine::GameObject::Create("Cell");
    halvicorn::UI_Text& label = Label("txtLabel", root);
    halvicorn::UI_Text& type = Label("txtType", root);
    // Old text makes it visible that the unused label is cleared and hidden, not merely left
    // alone.
    label.SetText("stale");
    UI_DexCell& cell = root.AddComponent<UI_DexCell>();
    cell.Apply(WeaponGrade::B, false, {}, "Spread", 24, nullptr, nullptr, "");
    EXPECT_EQ(Shown(type), "Spread");
    EXPECT_EQ(type.Label()->FontSize(), 24);
    EXPECT_EQ(Shown(label), "");
    EXPECT_FALSE(label.GetGameObject().ActiveSelf());

    // A label of spaces counts as empty and hides the text. Font size 0 means no change, so the 24
    // from the previous call remains.
    cell.Apply(WeaponGrade::B, false, {}, "  ", 0, nullptr, nullptr, "");
    EXPECT_FALSE(type.GetGameObject().ActiveSelf());
    EXPECT_EQ(type.Label()->FontSize(), 24);
}

TEST_F(UI_DexCellTest, AMedalCellShowsItsPictureAndGradeOrTheEmptyDecoration) {
    Sheet("Sprites/UI/Medal/UI_Panel_Decoration_On", "[4, 4, 4, 4]");
    Sheet("Sprites/UI/Medal/UI_Panel_Decoration_Off");
    // The row is named Medal_7, but the picture's number is padded to two digits, which makes it
    // Medal_07.
    Sheet("Sprites/Medal/Medal_07");
    engine::GameObject& root = Spawn("UI_Medal_DexCell");
    UI_Medal_DexCell& cell = *root.GetComponent<UI_Medal_DexCell>();
    const MedalRow row{.Name = "Medal_7", .Grade = WeaponGrade::SSS};

    cell.Apply(&row);
    EXPECT_EQ(SpriteName(Img(root, "btnCell")), "UI_Panel_Decoration_On");
    // The filled decoration has borders and is sliced. The empty one has none, so the image type
    // has to change back along with the sprite.
    EXPECT_EQ(Img(root, "btnCell").Image()->GetType(), engine::Image::Type::Sliced);
    EXPECT_TRUE(Part(root, "CellInfo").ActiveSelf());
    EXPECT_EQ(SpriteName(Img(root, "imgCellIcon")), "Medal_07");
    EXPECT_EQ(Shown(Text(root, "txtRank")), "SSS");
    EXPECT_EQ(Text(root, "txtRank").Color(), UIGradePalette::Text(WeaponGrade::SSS));

    // Emptying follows a filled draw, so the picture and rank are known to have been set before
    // they are cleared.
    cell.ApplyEmpty();
    EXPECT_EQ(SpriteName(Img(root, "btnCell")), "UI_Panel_Decoration_Off");
    EXPECT_EQ(Img(root, "btnCell").Image()->GetType(), engine::Image::Type::Simple);
    EXPECT_FALSE(Part(root, "CellInfo").ActiveSelf());
    EXPECT_EQ(Img(root, "imgCellIcon").Sprite(), nullptr);
    EXPECT_FALSE(Part(root, "imgCellIcon").ActiveSelf());
    EXPECT_EQ(Shown(Text(root, "txtRank")), "");
    EXPECT_FALSE(Part(root, "txtRank").ActiveSelf());
}

}  // namespace
}  // namespace quorbit
