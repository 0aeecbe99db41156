/*
 * Checks how skin rows are ordered and how a row leads to its body and face pictures. An index is
 * taken from the row's column, else from a numeric name, and names the sprite to load, with number
 * one as the substitute when that sprite or index is absent.
 */
#include "ui/equipment/UISkinVisualResolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/data/rows/SkinRow.h"
#include "game/ui/equipment/EquipmentLookFixture.h"

namespace quorbit {
namespace {

class UISkinVisualResolverTest : public testing_support::EquipmentLookFixture {};

// Comparing as text would put 10 before 2, while comparing by value gives 2, 10 and then the names
// in alphabetical order.
TEST_F(UISkinVisualResolverTest, NumericNamesSortByValueBeforeTheOthers) {
    std::vector<SkinRow> rows{{.Name = "Beta"}, {.Name = "10"}, {.Name = "2"}, {.Name = "Alpha"}};
    std::ranges::sort(rows, [](const SkinRow& a, const SkinRow& b) { return UISkinVisualResolver::CompareRows(&a, &b) < 0; });
    std::vector<std::string> names;
    for (const SkinRow& row : rows) names.push_back(row.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"2", "10", "Alpha", "Beta"}));

    const SkinRow alpha{.Name = "Alpha"};
    const SkinRow seven{.Name = "7"};
    // A null row ranks after a numeric name but before a worded one.
    EXPECT_LT(UISkinVisualResolver::CompareRows(nullptr, &alpha), 0);
    EXPECT_GT(UISkinVisualResolver::CompareRows(nullptr, &seven), 0);
    EXPECT_EQ(UISkinVisualResolver::CompareRows(&seven, &seven), 0);
}

TEST_F(UISkinVisualResolverTest, PicturesComeByIndexAndFallBackToNumberOne) {
    Sheet("Sprites/Character/Skin_1");
    Sheet("Sprites/Character/Skin_3");
    Sheet("Sprites/Character/Face_1");
    // The column index 3 supplies the number the name lacks. Face 9 has no sheet, so the face
    // falls back to Face_1.
    const SkinRow byColumn{.Name = "Alpha", .CatIndex = 3, .FaceIndex = 9};
    const SkinRow byName{.Name = "3"};
    const SkinRow unnumbered{.Name = "Alpha"};
    EXPECT_EQ(UISkinVisualResolver::SkinSprite(&byColumn)->name, "Skin_3");
    EXPECT_EQ(UISkinVisualResolver::SkinSprite(&byName)->name, "Skin_3");
    EXPECT_EQ(UISkinVisualResolver::FaceSprite(&byColumn)->name, "Face_1");
    EXPECT_EQ(UISkinVisualResolver::SkinSprite(&unnumbered)->name, "Skin_1");
    // With no row the two indexes differ: the visual index is 0, while the face index is already
    // the usable 1.
    EXPECT_EQ(UISkinVisualResolver::VisualIndex(nullptr), 0);
    EXPECT_EQ(UISkinVisualResolver::FaceIndex(nullptr), 1);
    EXPECT_EQ(UISkinVisualResolver::FaceIndex(&byName), 3);
}

}  // namespace
}  // namespace quorbit
