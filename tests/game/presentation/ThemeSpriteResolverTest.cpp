/*
 * Checks how ThemeSpriteResolver turns stages, chapters, variants and names into sprites and frame
 * lists. A stage is mapped to its chapter, five stages to each, and chapter and variant give a
 * sprite name that is looked up in atlases and among loose sprites, with fallbacks that differ for
 * monsters, bosses, content enemies and player art. The resolver keeps its own results on top of
 * the caches in ThemeDatabase and ResourceManager, so assets have to be in place before the first
 * request or the caches must be reset.
 */
#include "presentation/ThemeSpriteResolver.h"

#include <gtest/gtest.h>

#include "ThemeTestAssets.h"
#include "core/resources/ResourceManager.h"
#include "engine/resources/Resources.h"
#include "presentation/PlayerMountVisualRules.h"
#include "presentation/ThemeDatabase.h"

namespace quorbit {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

// Makes a frame list comparable by names and order. The list and its sprites must not be null; a
// miss qualifies, as the resolver returns an empty list for it.
Names NamesOf(const SpriteFrames& frames) {
    Names names;
    for (const auto& sprite : *frames) names.push_back(sprite->name);
    return names;
}

class ThemeSpriteResolverTest : public testing_themes::ThemeTest {
protected:
    // A target theme at its defaults, so monsters are named "Enemy_<chapter>F<variant>".
    void DefaultTargetTheme() const { Config(ThemeDatabase::TargetThemePath, json::object()); }
};

TEST_F(ThemeSpriteResolverTest, MonsterChaptersRotateThroughTheArtThatExists) {
    DefaultTargetTheme();
    Atlas("Atlases/Monster", {"Enemy_1F1", "Enemy_1F3", "Enemy_2F1", "Enemy_3F1"});
    EXPECT_EQ(ThemeSpriteResolver::AvailableTargetChapters(), (std::vector<int>{1, 2, 3}));
    // The chapter wraps round the three that have art: 4 gives (4 - 1) % 3 = 0, the first, and 5
    // gives 1, the second. A chapter below 1 becomes 1.
    EXPECT_EQ(ThemeSpriteResolver::ResolveTargetChapter(4), 1);
    EXPECT_EQ(ThemeSpriteResolver::ResolveTargetChapter(5), 2);
    EXPECT_EQ(ThemeSpriteResolver::ResolveTargetChapter(0), 1);
    // Stage 16 is chapter 4: chapter 1's art, the variant capped at the count.
    EXPECT_EQ(ThemeSpriteResolver::TargetSprite(16, 5)->name, "Enemy_1F3");
    for (int variantIndex : {0, -2}) EXPECT_EQ(ThemeSpriteResolver::TargetSprite(6, variantIndex)->name, "Enemy_2F1");
    // Variant 2 of chapter 2 has no art: chapter 1's variant 2 has none either, so nothing.
    EXPECT_EQ(ThemeSpriteResolver::TargetSprite(6, 2), nullptr);
}

TEST_F(ThemeSpriteResolverTest, ChapterProbeStopsAfterEightMissesInARow) {
    DefaultTargetTheme();
    // Seven misses (3 to 9) do not stop it.
    Atlas("Atlases/Monster", {"Enemy_1F1", "Enemy_2F1", "Enemy_11F1", "Enemy_10F1"});
    EXPECT_EQ(ThemeSpriteResolver::AvailableTargetChapters(), (std::vector<int>{1, 2, 10, 11}));

    // The resolver's own chapter list has to go along with the loader's and the database's caches,
    // or the first answer would come back. With chapter 10 gone, 3 to 10 are eight misses in a
    // row, so the probe ends before it reaches chapter 11.
    ThemeSpriteResolver::ResetStatics();
    Atlas("Atlases/Monster", {"Enemy_1F1", "Enemy_2F1", "Enemy_11F1"});
    ResourceManager::ResetSharedCache();
    ThemeDatabase::Reload();
    EXPECT_EQ(ThemeSpriteResolver::AvailableTargetChapters(), (std::vector<int>{1, 2}));
}

TEST_F(ThemeSpriteResolverTest, WithoutAMonsterAtlasEveryRequestUsesChapterOneFromResources) {
    Loose("Sprites/Monster", "BG_1F1");
    Loose("Sprites/Monster", "BG_3F1");
    // There is no target theme either, so names start with "BG". With an empty chapter list, stage
    // 11, which is chapter 3, uses chapter 1 even though BG_3F1 exists.
    EXPECT_TRUE(ThemeSpriteResolver::AvailableTargetChapters().empty());
    EXPECT_EQ(ThemeSpriteResolver::TargetSprite(11, 1)->name, "BG_1F1");
    EXPECT_EQ(NamesOf(ThemeSpriteResolver::TargetAnimationFrames(11, 1)), (Names{"BG_1F1"}));
    // Exactly the asked chapter, from resources.
    EXPECT_EQ(ThemeSpriteResolver::TargetSpriteForChapter(3, 1)->name, "BG_3F1");
}

TEST_F(ThemeSpriteResolverTest, FramesOfAMonsterPictureComeFromTheFirstSourceThatHasThem) {
    DefaultTargetTheme();
    // Sep has both spellings, and the run with hyphens wins. Gap has no "Gap-1", so its hyphen run
    // never starts; the underscore run counts from 0 and ends at the missing Gap_2, which leaves
    // out Gap_3. Many has 20 frames, of which 16 are kept.
    Atlas("Atlases/Monster",
          {"Sep-1",   "Sep-2",   "Sep_0",   "Sep_1",   "Sep_2",   "Gap-2",   "Gap_0",   "Gap_1",   "Gap_3",   "Many-1",
           "Many-2",  "Many-3",  "Many-4",  "Many-5",  "Many-6",  "Many-7",  "Many-8",  "Many-9",  "Many-10", "Many-11",
           "Many-12", "Many-13", "Many-14", "Many-15", "Many-16", "Many-17", "Many-18", "Many-19", "Many-20"});
    Loose("Sprites/Monster", "Loose-1");  // separate frames may come from resources
    // Slices are ordered by number, 2 before 10, where plain text order would put 10 first.
    // "Sheet_glow" has no number and "Other_1" has another base name, so both drop out.
    Sheet("Sprites/Monster/Sheet", {"Sheet_10", "Sheet_2", "Sheet_glow", "Other_1"});
    EXPECT_EQ(NamesOf(ThemeSpriteResolver::TargetAnimationFrames("Sep")), (Names{"Sep-1", "Sep-2"}));
    EXPECT_EQ(NamesOf(ThemeSpriteResolver::TargetAnimationFrames("Gap")), (Names{"Gap_0", "Gap_1"}));
    EXPECT_EQ(ThemeSpriteResolver::TargetAnimationFrames("Many")->size(), 16u);
    EXPECT_EQ(NamesOf(ThemeSpriteResolver::TargetAnimationFrames("Loose")), (Names{"Loose-1"}));
    EXPECT_EQ(NamesOf(ThemeSpriteResolver::TargetAnimationFrames("Sheet")), (Names{"Sheet_2", "Sheet_10"}));
    EXPECT_TRUE(ThemeSpriteResolver::TargetAnimationFrames("  ")->empty());
}

TEST_F(ThemeSpriteResolverTest, FrameListsAreCachedMissesIncluded) {
    // The miss is stored, so the sprite added afterwards is not seen even though the loader's
    // cache is cleared.
    EXPECT_TRUE(ThemeSpriteResolver::TargetAnimationFrames("Late")->empty());
    Loose("Sprites/Monster", "Late-1");
    ResourceManager::ResetSharedCache();
    EXPECT_TRUE(ThemeSpriteResolver::TargetAnimationFrames("Late")->empty());

    Loose("Sprites/Monster", "BG_1F1");
    const SpriteFrames first = ThemeSpriteResolver::TargetAnimationFrames(1, 1);
    EXPECT_EQ(first, ThemeSpriteResolver::TargetAnimationFrames(2, 1));  // the same shared list
    EXPECT_EQ(NamesOf(first), (Names{"BG_1F1"}));
}

TEST_F(ThemeSpriteResolverTest, BossesUseTheirOwnChapterElseChapterOne) {
    DefaultTargetTheme();
    Atlas("Atlases/Monster", {"Enemy_1F1", "Boss_1", "Boss_2-1", "Boss_2-2"});
    // A boss for chapter 3 outside the atlas shows the order of the search: the atlas is tried for
    // the asked chapter and then for chapter 1 before loose sprites get a turn.
    Loose("Sprites/Monster", "Boss_3");
    EXPECT_EQ(ThemeSpriteResolver::BossSprite(16)->name, "Boss_1");  // no rotation: chapter 4 has none
    EXPECT_EQ(ThemeSpriteResolver::BossSprite(11)->name, "Boss_1");  // the atlas's fallback before resources
    EXPECT_EQ(ThemeSpriteResolver::BossSprite(0)->name, "Boss_1");
    EXPECT_EQ(NamesOf(ThemeSpriteResolver::BossAnimationFrames(7)), (Names{"Boss_2-1", "Boss_2-2"}));
    // Without frames the boss sprite stands alone, and the atlas's chapter 1 beats a loose chapter 3.
    EXPECT_EQ(NamesOf(ThemeSpriteResolver::BossAnimationFrames(11)), (Names{"Boss_1"}));
    EXPECT_EQ(NamesOf(ThemeSpriteResolver::BossAnimationFrames(16)), (Names{"Boss_1"}));
}

TEST_F(ThemeSpriteResolverTest, ContentEnemiesComeFromTheirModesFolders) {
    Sheet("Sprites/Content/Boss/BossContent_1", {"BossContent_1_0"});
    Sheet("Sprites/Content/Boss/BossContent_3", {"BossContent_3_1", "BossContent_3_0", "BossContent_3_x"});
    Sheet("Sprites/Content/Boss/BossContent_7", {"BossContent_7"});
    Loose("Sprites/Content/Boss", "BossContent_0");
    Loose("Sprites/Content/Invasion", "InvasionEnemy_2");
    Loose("Sprites/Content/MilkyWay", "MilkyWay_1");
    Loose("Sprites/Content/MilkyWay", "MilkyWay_2");

    // The sets in rotation are 1, 3 and 7: stage 5 gives (5 - 1) % 3 = 1, the second set, which is
    // 3. Were BossContent_0 counted, there would be four sets and the same sum would give 0.
    EXPECT_EQ(ThemeSpriteResolver::RotatingContentSet("Sprites/Content/Boss", "BossContent_", 5), 3);
    EXPECT_EQ(NamesOf(ThemeSpriteResolver::ContentTargetAnimationFrames(ContentType::Boss, 5, 1)),
              (Names{"BossContent_3_0", "BossContent_3_1"}));
    // A sheet without numbered slices is its single sprite.
    EXPECT_EQ(NamesOf(ThemeSpriteResolver::ContentTargetAnimationFrames(ContentType::Boss, 3, 1)),
              (Names{"BossContent_7"}));
    EXPECT_EQ(NamesOf(ThemeSpriteResolver::ContentTargetAnimationFrames(ContentType::Invasion, 9, 1)),
              (Names{"InvasionEnemy_2"}));
    // A folder without sets still answers 1, not an error value.
    EXPECT_EQ(ThemeSpriteResolver::RotatingContentSet("Sprites/Content/None", "X_", 4), 1);
    // MilkyWay goes by variant, and the variant is clamped, not rotated: 7 ends at 2, where
    // wrapping over two pictures would give 1.
    const std::pair<int, const char*> milkyWay[] = {
        {1, "MilkyWay_1"}, {-3, "MilkyWay_1"}, {2, "MilkyWay_2"}, {7, "MilkyWay_2"}};
    for (const auto& [variantIndex, name] : milkyWay)
        EXPECT_EQ(NamesOf(ThemeSpriteResolver::ContentTargetAnimationFrames(ContentType::MilkyWay, 1, variantIndex)),
                  (Names{name}));
    for (ContentType other : {ContentType::Idle, ContentType::Challenge})
        EXPECT_TRUE(ThemeSpriteResolver::ContentTargetAnimationFrames(other, 1, 1)->empty());
}

TEST_F(ThemeSpriteResolverTest, PlayerSpritesTryTheAtlasThenLooseSpritesThenTheFirstSkin) {
    Atlas("Atlases/Character", {"Skin_1", "Face_2"});
    Loose("Sprites/Character", "Skin_5");
    Loose("Sprites/Character", "Face_1");
    Atlas("Atlases/Weapon", {"Weapon_1"});
    Loose("Sprites/Weapon", "Weapon_B_1-1");
    EXPECT_EQ(ThemeSpriteResolver::PlayerCatSprite(0)->name, "Skin_1");
    EXPECT_EQ(ThemeSpriteResolver::PlayerCatSprite(9)->name, "Skin_1");
    EXPECT_EQ(ThemeSpriteResolver::PlayerCatSprite(5)->name, "Skin_5");
    EXPECT_EQ(ThemeSpriteResolver::PlayerFaceSprite(2)->name, "Face_2");
    // Face 3 is in neither place, so face 1 answers, and that one is itself found among the loose
    // sprites.
    EXPECT_EQ(ThemeSpriteResolver::PlayerFaceSprite(3)->name, "Face_1");
    EXPECT_EQ(ThemeSpriteResolver::PlayerMountSprite("Weapon_1")->name, "Weapon_1");
    EXPECT_EQ(ThemeSpriteResolver::WeaponSprite("Weapon_B_1-1")->name, "Weapon_B_1-1");
    EXPECT_EQ(ThemeSpriteResolver::WeaponSprite(""), nullptr);
}

TEST(ThemeSpriteResolver, FrameIndexReadsTheNumberAfterTheBaseName) {
    // The largest int stands for "no number", so such names would sort behind numbered ones. A
    // sign and spaces around the digits are accepted; the base name is matched with its case and
    // must be followed by an underscore.
    constexpr std::int32_t none = std::numeric_limits<std::int32_t>::max();
    const std::tuple<const char*, const char*, std::int32_t> cases[] = {
        {"X_7", "X", 7},    {"X_ 12 ", "X", 12}, {"X_-3", "X", -3}, {"X_glow", "X", none}, {"X7", "X", none},
        {"x_1", "X", none}, {"", "X", none},     {"X_", "X", none}, {"XY_1", "X", none},
    };
    for (const auto& [name, base, expected] : cases)
        EXPECT_EQ(ThemeSpriteResolver::FrameIndex(name, base), expected) << name;
}

// The shipped sample art covers what the sample design tables use: 12 chapters, every weapon grade and
// type, 12 skins and the three enemy modes.
TEST_F(ThemeSpriteResolverTest, ShippedArtCoversTheSampleData) {
    // Turns from the temporary folder to the shipped one. It has to come before the first lookup,
    // so that no miss from the temporary folder is remembered.
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    EXPECT_EQ(ThemeSpriteResolver::AvailableTargetChapters().size(), 12u);
    for (int chapter = 1; chapter <= 12; ++chapter) {
        // The first stage of the chapter: chapter 3 gives (3 - 1) * 5 + 1 = 11.
        const int stage = (chapter - 1) * 5 + 1;
        for (int variant = 1; variant <= 3; ++variant) {
            EXPECT_EQ(ThemeSpriteResolver::TargetSprite(stage, variant)->name,
                      ThemeSpriteResolver::TargetSpriteName(chapter, variant));
            EXPECT_EQ(ThemeSpriteResolver::TargetAnimationFrames(stage, variant)->size(), 2u);
        }
        EXPECT_EQ(ThemeSpriteResolver::BossSprite(stage)->name, ThemeSpriteResolver::BossSpriteName(chapter));
        EXPECT_EQ(ThemeSpriteResolver::BossAnimationFrames(stage)->size(), 2u);
        EXPECT_EQ(ThemeDatabase::StageLayout()->ScrollingBackgrounds().front().SpriteForStage(stage)->name,
                  "Bg_" + std::to_string(chapter));
    }
    for (int g = 0; g <= static_cast<int>(WeaponGrade::ZZZ); ++g) {
        const auto grade = static_cast<WeaponGrade>(g);
        // Single-only grades are checked for type 0 alone; the others run through types 0 to 6.
        for (int t = 0; t < (UsesSingleOnly(grade) ? 1 : 7); ++t) {
            const auto type = static_cast<WeaponType>(t);
            const std::string mount = PlayerMountVisualRules::SpriteName(type, grade);
            EXPECT_TRUE(ThemeSpriteResolver::PlayerMountSprite(mount)) << mount;
            const MountAnimation animation = PlayerMountVisualRules::AnimationSpriteNames(type, grade);
            for (const auto* frames : {&animation.BodyFrames, &animation.OverlayFrames})
                for (const std::string& frame : *frames) EXPECT_TRUE(ThemeSpriteResolver::WeaponSprite(frame)) << frame;
        }
    }
    for (int skin = 1; skin <= 12; ++skin) {
        EXPECT_EQ(ThemeSpriteResolver::PlayerCatSprite(skin)->name, "Skin_" + std::to_string(skin));
        EXPECT_EQ(ThemeSpriteResolver::PlayerFaceSprite(skin)->name, "Face_" + std::to_string(skin));
    }
    // The stage doubles as the variant index, because MilkyWay picks by variant while Boss sets
    // rotate by stage.
    for (ContentType content : {ContentType::Boss, ContentType::Invasion, ContentType::MilkyWay})
        for (int stage = 1; stage <= 4; ++stage)
            EXPECT_FALSE(ThemeSpriteResolver::ContentTargetAnimationFrames(content, stage, stage)->empty());
    ASSERT_NE(ThemeDatabase::WeaponVfxTuning(), nullptr);
    EXPECT_TRUE(ThemeDatabase::WeaponVfxTuning()->BurstEnabled(WeaponType::Explode));
    EXPECT_NE(ThemeDatabase::PlayerVisuals(), nullptr);
    EXPECT_EQ(ThemeDatabase::TargetSpritePrefix(), "Enemy");
}

}  // namespace
}  // namespace quorbit
