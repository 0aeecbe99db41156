/*
 * Exercises ThemeDatabase, which loads theme assets by path on first use, keeps the result and
 * hands out values with defaults filled in and numbers clamped. Tests write JSON with Config and
 * compare what the static getters return. Two layers remember what was loaded, misses included:
 * ThemeDatabase itself and the loader behind ResourceManager. A test that changes an asset after
 * reading it therefore has to call both ThemeDatabase::Reload and
 * ResourceManager::ResetSharedCache before the next read.
 */
#include "presentation/ThemeDatabase.h"

#include <gtest/gtest.h>

#include "ThemeTestAssets.h"
#include "core/resources/ResourceManager.h"
#include "engine/core/Log.h"

namespace quorbit {
namespace {

using nlohmann::json;

class ThemeDatabaseTest : public testing_themes::ThemeTest {};

TEST_F(ThemeDatabaseTest, MonsterNamePartsFallBackByWhatTheTargetThemeHolds) {
    struct Case {
        const char* label;
        std::optional<json> theme;  // none: no asset at all
        const char* spritePrefix;
        const char* variantPrefix;
        int variantCount;
    };
    // A missing asset and an asset without the field are different cases: the first gives the
    // prefix "BG", the second "Enemy". Empty or space-only prefixes count as unwritten, and a
    // variant count below 1 is raised to 1.
    const Case cases[] = {
        {"no asset", std::nullopt, "BG", "F", 3},
        {"defaults", json::object(), "Enemy", "F", 3},
        {"blank prefixes", json{{"_targetSpritePrefix", "   "}, {"_targetVariantPrefix", ""}}, "Enemy", "F", 3},
        {"count 0", json{{"_targetVariantCount", 0}}, "Enemy", "F", 1},
        {"count -4", json{{"_targetVariantCount", -4}}, "Enemy", "F", 1},
        {"authored", json{{"_targetSpritePrefix", "Mob"}, {"_targetVariantPrefix", "V"}, {"_targetVariantCount", 5}},
         "Mob", "V", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the asset of the case before. Both caches are then dropped, because either could
        // keep answering with the earlier theme.
        assets_.Erase(ThemeDatabase::TargetThemePath);
        if (c.theme) Config(ThemeDatabase::TargetThemePath, *c.theme);
        ResourceManager::ResetSharedCache();
        ThemeDatabase::Reload();
        EXPECT_EQ(ThemeDatabase::TargetSpritePrefix(), c.spritePrefix);
        EXPECT_EQ(ThemeDatabase::TargetVariantPrefix(), c.variantPrefix);
        EXPECT_EQ(ThemeDatabase::TargetVariantCount(), c.variantCount);
    }
}

TEST_F(ThemeDatabaseTest, StageLayoutKeepsDefaultsAndClampsWhatWouldBreakTheLayout) {
    // The limits differ by field: at least 1 grid column, 0.01 for the intro and 0.1 for the
    // spacing, while the jitter may go down to 0 and the overlap stops at 1.
    Config(ThemeDatabase::StageLayoutPath, json{{"_gridColumns", 0},
                                                {"_targetZoneOverlap", 1.7},
                                                {"_targetIntroDuration", 0},
                                                {"_targetXSpacing", 0},
                                                {"_targetJitterX", -1},
                                                {"_targetZoneMonsters", -2},
                                                {"_direction", 2},
                                                {"_targetCount", -7}});
    const StageLayoutPreset* layout = ThemeDatabase::StageLayout();
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->GridColumns(), 1);
    EXPECT_FLOAT_EQ(layout->TargetZoneOverlap(), 1);
    EXPECT_FLOAT_EQ(layout->TargetIntroDuration(), 0.01f);
    EXPECT_FLOAT_EQ(layout->TargetXSpacing(), 0.1f);
    EXPECT_FLOAT_EQ(layout->TargetJitterX(), 0);
    EXPECT_EQ(layout->TargetZoneMonsters(), 1);
    EXPECT_EQ(layout->Direction(), StageDirection::Right);
    EXPECT_EQ(layout->TargetCount(), -7);  // read by nothing, so stored as authored
    // Unwritten fields keep the asset's defaults.
    EXPECT_EQ(layout->Layout(), StageFieldLayout::Scattered);
    EXPECT_FLOAT_EQ(layout->TargetYSpacing(), 0.75f);
    EXPECT_FLOAT_EQ(layout->TimeLimit(), 120);
    EXPECT_TRUE(layout->UseTargetZones());
    EXPECT_EQ(layout->BackgroundVariantCount(), 0);
}

TEST_F(ThemeDatabaseTest, BackdropLayerShowsTheSpriteOfTheStagesChapterAndTheLastOneLater) {
    Loose("Sprites/Bg", "Own");
    Loose("Sprites/Bg", "A");
    Loose("Sprites/Bg", "B");
    Config(ThemeDatabase::StageLayoutPath,
           json{{"_scrollingBackgrounds",
                 {{{"_sprite", "Sprites/Bg/Own"}, {"_stageSprites", {"Sprites/Bg/A", "Sprites/Bg/B"}}},
                  {{"_sprite", "Sprites/Bg/Own"}, {"_stageSprites", {"Sprites/Bg/A", ""}}, {"_scale", 0}},
                  {{"_sprite", "Sprites/Bg/Own"}}}}});
    const auto& layers = ThemeDatabase::StageLayout()->ScrollingBackgrounds();
    ASSERT_EQ(layers.size(), 3u);
    // The layers hold 2, 2 and no stage sprites; the count is that of the longest list, not their
    // sum.
    EXPECT_EQ(ThemeDatabase::StageLayout()->BackgroundVariantCount(), 2);
    // A chapter spans five stages, so 1 to 5 show the first entry and 6 the second. Stage 11 opens
    // a third chapter, which has no entry, so the last one stays from there on.
    for (int stage = 1; stage <= 5; ++stage) EXPECT_EQ(layers[0].SpriteForStage(stage)->name, "A") << stage;
    for (int stage : {6, 11, 500}) EXPECT_EQ(layers[0].SpriteForStage(stage)->name, "B") << stage;
    EXPECT_EQ(layers[1].SpriteForStage(6)->name, "Own");  // an empty entry shows the layer's own sprite
    EXPECT_EQ(layers[2].SpriteForStage(9)->name, "Own");
    EXPECT_FLOAT_EQ(layers[1].Scale(), 0.1f);
    EXPECT_EQ(layers[2].SortingOrder(), -500);
}

TEST_F(ThemeDatabaseTest, MuzzleLookupPassesOverSpecificEntriesThatDoNotOverrideIt) {
    Config(ThemeDatabase::PlayerVisualThemePath,
           json{{"_weaponEntries",
                 {{{"UseType", true}, {"Type", 5}, {"UseGrade", true}, {"Grade", 4}, {"MountSpriteName", "LaserS"}},
                  {{"UseGrade", true},
                   {"Grade", 4},
                   {"OverrideMuzzleLocalPosition", true},
                   {"MuzzleLocalPosition", {0, 0.5, 0}}}}}});
    const PlayerVisualTheme* theme = ThemeDatabase::PlayerVisuals();
    ASSERT_NE(theme, nullptr);
    const auto entry = theme->TryGet(WeaponType::Laser, WeaponGrade::S);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->MountSpriteName, "LaserS");
    // The general lookup stops at the entry for type and grade, while the muzzle lookup goes on to
    // the grade-only entry because the first overrides no muzzle. At grade A neither entry
    // matches, so nothing comes back.
    const auto muzzle = theme->TryGetMuzzleLocalPosition(WeaponType::Laser, WeaponGrade::S);
    ASSERT_TRUE(muzzle);
    EXPECT_FLOAT_EQ(muzzle->y, 0.5f);
    EXPECT_FALSE(theme->TryGetMuzzleLocalPosition(WeaponType::Laser, WeaponGrade::A));
}

TEST_F(ThemeDatabaseTest, EntriesWithoutOverridesAreSkippedDownToTheGlobalDefault) {
    // The three entries all match Projectile at B. The first overrides nothing and the second has
    // a mount name of spaces, which counts as nothing, so the third, bound to no type or grade,
    // supplies the interval of 0.2.
    Config(ThemeDatabase::PlayerVisualThemePath,
           json{{"_weaponEntries",
                 {{{"UseType", true}, {"Type", 0}, {"UseGrade", true}, {"Grade", 2}},
                  {{"UseType", true}, {"Type", 0}, {"MountSpriteName", "   "}},
                  {{"BodyFrameInterval", 0.2}}}},
                {"_defaultBodyFrameInterval", 0}});
    const PlayerVisualTheme* theme = ThemeDatabase::PlayerVisuals();
    const auto entry = theme->TryGet(WeaponType::Projectile, WeaponGrade::B);
    ASSERT_TRUE(entry);
    EXPECT_FLOAT_EQ(entry->BodyFrameInterval, 0.2f);
    // An entry for exactly this pair exists but has no overrides, so even the exact lookup reports
    // none.
    EXPECT_FALSE(theme->TryGetExact(WeaponType::Projectile, WeaponGrade::B));
    EXPECT_FLOAT_EQ(theme->DefaultBodyFrameInterval(), 0.01f);
    EXPECT_FLOAT_EQ(theme->DefaultOverlayFrameInterval(), 0.07f);
}

TEST_F(ThemeDatabaseTest, LoadsOnceAndAgainOnlyAfterReload) {
    Config(ThemeDatabase::TargetThemePath, json{{"_targetSpritePrefix", "One"}});
    EXPECT_EQ(ThemeDatabase::TargetSpritePrefix(), "One");
    // Replacing the asset and clearing the loader's cache is not enough: the database still holds
    // "One" until Reload.
    Config(ThemeDatabase::TargetThemePath, json{{"_targetSpritePrefix", "Two"}});
    ResourceManager::ResetSharedCache();
    EXPECT_EQ(ThemeDatabase::TargetSpritePrefix(), "One");
    ThemeDatabase::Reload();
    EXPECT_EQ(ThemeDatabase::TargetSpritePrefix(), "Two");

    // A miss is not retried before a reload either.
    EXPECT_EQ(ThemeDatabase::WeaponVfxTuning(), nullptr);
    Config(ThemeDatabase::WeaponVfxTuningPath, json::object());
    EXPECT_EQ(ThemeDatabase::WeaponVfxTuning(), nullptr);
    // Both layers have remembered the miss, so both must be cleared before the new asset is found.
    ThemeDatabase::Reload();
    ResourceManager::ResetSharedCache();
    EXPECT_NE(ThemeDatabase::WeaponVfxTuning(), nullptr);
}

TEST_F(ThemeDatabaseTest, AMalformedAssetIsLoggedAndReadsAsMissing) {
    engine::LogCapture log;
    // Two ways to be unusable: text cut off in the middle, and valid JSON whose top is an array
    // and not an object. Both read as null; the log is checked for the first alone.
    assets_.Set(ThemeDatabase::StageLayoutPath, "{\"_gridColumns\": ");
    assets_.Set(ThemeDatabase::PlayerVisualThemePath, "[1, 2]");
    EXPECT_EQ(ThemeDatabase::StageLayout(), nullptr);
    EXPECT_EQ(ThemeDatabase::PlayerVisuals(), nullptr);
    EXPECT_TRUE(log.Contains(ThemeDatabase::StageLayoutPath));
}

TEST_F(ThemeDatabaseTest, ThemeAtlasesWinOverTheFallbackPaths) {
    Atlas("Atlases/Weapon", {"FallbackWeapon"});
    Atlas("Atlases/Monster", {"FallbackMonster"});
    Atlas("Atlases/Character", {"Cat"});
    // Present from the start, but not looked at until a theme names its path; before that the
    // lookups use the Atlases folder.
    Atlas("Art/Weapons", {"ThemeWeapon"});
    EXPECT_TRUE(ThemeDatabase::WeaponAtlas()->GetSprite("FallbackWeapon"));
    EXPECT_TRUE(ThemeDatabase::MonsterAtlas()->GetSprite("FallbackMonster"));
    EXPECT_TRUE(ThemeDatabase::CharacterAtlas()->GetSprite("Cat"));

    Config(ThemeDatabase::WeaponVisualThemePath, json{{"_atlas", "Art/Weapons"}});
    Config(ThemeDatabase::TargetThemePath, json{{"_monsterAtlas", "Art/Missing"}});
    ResourceManager::ResetSharedCache();  // the loader remembers the earlier misses
    ThemeDatabase::Reload();
    EXPECT_TRUE(ThemeDatabase::WeaponAtlas()->GetSprite("ThemeWeapon"));
    // A theme without a loadable atlas leaves the fallback in place.
    EXPECT_TRUE(ThemeDatabase::MonsterAtlas()->GetSprite("FallbackMonster"));
}

}  // namespace
}  // namespace quorbit
