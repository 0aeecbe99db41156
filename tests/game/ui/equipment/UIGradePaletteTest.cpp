/*
 * Checks how a weapon grade turns into colours and a background picture. A grade is first mapped
 * to a numbered entry, the entry picks a sprite from the dex or the slot folder, and the sprite is
 * put on an image. When no sprite loads, a plain colour stands in for it. The fixture starts
 * without these sprites, so a test adds a sheet at the moment it wants the lookup to succeed.
 */
#include "ui/equipment/UIGradePalette.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/resources/ResourceManager.h"
#include "engine/math/HtmlColor.h"
#include "game/ui/equipment/EquipmentLookFixture.h"

namespace quorbit {
namespace {

class UIGradePaletteTest : public testing_support::EquipmentLookFixture {};

// The entry is the grade plus one, held within 0 to 13: grade 4 gives 5, grade 40 would give 41
// and stops at 13, and -1 gives 0, the same entry as no grade. Numbers outside the named grades
// get white text and the BDB799 background.
TEST_F(UIGradePaletteTest, EachGradeHasItsColoursAndBackgroundEntry) {
    const struct {
        std::optional<int> grade;
        const char* text;
        const char* background;
        int entry;
    } cases[] = {
        {0, "DBA56B", "BF9971", 1},     {4, "FFF25F", "F4DB5B", 5},      {9, "E2FFE9", "DCECE0", 10},
        {12, "2F4444", "2F4444", 13},   {13, "FFFFFF", "BDB799", 13},    {40, "FFFFFF", "BDB799", 13},
        {-1, "FFFFFF", "BDB799", 0},    {std::nullopt, "", "", 0},
    };
    for (const auto& c : cases) {
        const std::optional<WeaponGrade> grade =
            c.grade ? std::optional(static_cast<WeaponGrade>(*c.grade)) : std::nullopt;
        // The -99 just gives the failure message a number to print for the row without a grade.
        EXPECT_EQ(UIGradePalette::SpriteIndex(grade), c.entry) << c.grade.value_or(-99);
        if (!grade) continue;
        EXPECT_EQ(UIGradePalette::Text(*grade), UIGradePalette::Hex(c.text)) << *c.grade;
        EXPECT_EQ(UIGradePalette::Background(*grade), UIGradePalette::Hex(c.background)) << *c.grade;
    }
}

// Eight digits are read too, the last pair being alpha, and letter case does not matter.
TEST_F(UIGradePaletteTest, HexReadsSixDigitColoursAndTurnsAnythingElseWhite) {
    EXPECT_EQ(UIGradePalette::Hex("402E13"), engine::Color::FromBytes(0x40, 0x2E, 0x13));
    EXPECT_EQ(UIGradePalette::Hex("ff4a4a80"), engine::Color::FromBytes(0xFF, 0x4A, 0x4A, 0x80));
    // White is the answer to a wrong length, a non-hex letter, spaces and a leading hash alike.
    // The hash form belongs to TryParseHtmlColor, which also doubles short digits: F0A becomes FF,
    // 00, AA.
    for (const char* bad : {"", "12345", "GG0000", "#FFFFFF", "FF FF FF"})
        EXPECT_EQ(UIGradePalette::Hex(bad), engine::Color::White()) << bad;
    EXPECT_EQ(engine::TryParseHtmlColor("#F0A"), engine::Color::FromBytes(0xFF, 0x00, 0xAA));
}

TEST_F(UIGradePaletteTest, BackgroundsLoadByEntryAndAMissedEntryIsAskedAgain) {
    Sheet("Sprites/UI/Dex/UI_Panel_Small_13");
    Sheet("Sprites/UI/Dex/UI_Panel_Small_0");
    EXPECT_EQ(UIGradePalette::DexCellSprite(WeaponGrade::ZZZ)->name, "UI_Panel_Small_13");
    // Grade 20 would be entry 21, so it ends at 13 and shares the ZZZ picture.
    EXPECT_EQ(UIGradePalette::DexCellSprite(static_cast<WeaponGrade>(20))->name, "UI_Panel_Small_13");
    EXPECT_EQ(UIGradePalette::DexCellSprite(std::nullopt)->name, "UI_Panel_Small_0");

    // The failed lookup must not be remembered, or the sheet added next would stay invisible to
    // the second call.
    EXPECT_EQ(UIGradePalette::WeaponSlotSprite(WeaponGrade::D), nullptr);
    Sheet("Sprites/UI/Slot/UI_Panel_Big_1");
    EXPECT_EQ(UIGradePalette::WeaponSlotSprite(WeaponGrade::D)->name, "UI_Panel_Big_1");
}

TEST_F(UIGradePaletteTest, ApplyingSetsThePictureInWhiteElseOnlyTheFallbackColour) {
    engine::GameObject& root = engine::GameObject::Create("Cell");
    halvicorn::UI_Image& image = Image("btnCell", root);
    const auto old = std::make_shared<engine::Sprite>(engine::Sprite{.name = "old"});
    image.SetSprite(old);

    UIGradePalette::ApplyDexCellBackground(&image, WeaponGrade::B);
    // A missing picture leaves the old sprite in place and changes the colour alone, so a caller
    // that reuses an image still sees its former sprite.
    EXPECT_EQ(image.Sprite(), old);
    EXPECT_EQ(image.Color(), UIGradePalette::Hex("7FA7FF"));
    UIGradePalette::ApplyWeaponSlotBackground(&image, std::nullopt);
    EXPECT_EQ(image.Color(), UIGradePalette::EmptyWeaponSlot);
    UIGradePalette::ApplyDexCellBackground(&image, std::nullopt);
    EXPECT_EQ(image.Color(), UIGradePalette::EmptyDexCell);

    // The four border values make this sprite draw sliced. The sheet for A has none, so applying
    // it must also switch the image type back to simple.
    Sheet("Sprites/UI/Dex/UI_Panel_Small_3", "[4, 4, 4, 4]");
    Sheet("Sprites/UI/Dex/UI_Panel_Small_4");
    UIGradePalette::ApplyDexCellBackground(&image, WeaponGrade::B);
    EXPECT_EQ(SpriteName(image), "UI_Panel_Small_3");
    EXPECT_EQ(image.Color(), engine::Color::White());
    EXPECT_EQ(image.Image()->GetType(), engine::Image::Type::Sliced);
    UIGradePalette::ApplyDexCellBackground(&image, WeaponGrade::A);
    EXPECT_EQ(image.Image()->GetType(), engine::Image::Type::Simple);

    // A null image is accepted, and the test passes by returning from this call.
    UIGradePalette::ApplyDexCellBackground(nullptr, WeaponGrade::A);
}

}  // namespace
}  // namespace quorbit
