/*
 * Builds sprite names from stage, chapter and variant numbers, looks them up through
 * ThemeDatabase's atlases and ResourceManager, and keeps the resulting frame lists. A monster
 * request first passes MonsterOf, which picks a chapter with art and a valid variant; bosses skip
 * that rotation. Animation lookups end in CacheFrames or SingleFrameArray, so repeated calls share
 * one list. Misses are cached as empty lists too, so art that becomes available later is not
 * noticed until ResetStatics.
 */
#include "presentation/ThemeSpriteResolver.h"

#include <algorithm>
#include <limits>
#include <map>
#include <optional>
#include <unordered_map>

#include "core/numbers/NumberText.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "core/resources/ThemeAssetFields.h"
#include "engine/core/Statics.h"
#include "engine/text/Format.h"
#include "presentation/ThemeDatabase.h"
#include "progression/Stage.h"

namespace quorbit {
namespace {

using Frames = std::vector<engine::SpriteHandle>;
// The largest value works as a plain "no" in comparisons; a real suffix of 2147483647 would be
// taken for it as well.
constexpr std::int32_t kNotAFrame = std::numeric_limits<std::int32_t>::max();
constexpr int kMaxAtlasFrames = 32;

// Monster and content lists share animationFrames and are kept apart by the key prefixes
// "monster:" and "content:". singleFrames is keyed by sprite address, and the list stored there
// holds the handle of that same sprite.
struct Caches {
    std::unordered_map<std::string, SpriteFrames> animationFrames;
    std::unordered_map<const engine::Sprite*, SpriteFrames> singleFrames;
    std::map<std::string, std::vector<int>> contentSets;
    std::optional<std::vector<int>> targetChapters;
    // The monster key being looked up, kept so that a hit builds no string.
    std::string monsterKey;
};

Caches& Cached() {
    static Caches caches;
    return caches;
}

// One shared empty list stands for "no frames", so callers can dereference a result without a null
// check.
const SpriteFrames& EmptyFrames() {
    static const SpriteFrames empty = std::make_shared<const Frames>();
    return empty;
}

ENGINE_REGISTER_STATICS(Game, &ThemeSpriteResolver::ResetStatics);

engine::SpriteHandle AtlasSprite(const engine::SpriteAtlas* atlas, std::string_view name) {
    if (!atlas || ThemeAssetFields::IsBlank(name)) return nullptr;
    return atlas->GetSprite(name);
}

engine::SpriteHandle ResourceSprite(const std::string& path) {
    return ResourceManager::GetShared<engine::Sprite>(path);
}

engine::SpriteHandle MonsterResource(const std::string& name) { return ResourceSprite("Sprites/Monster/" + name); }

// The atlas's sprite of the name, else the loose one under the folder.
engine::SpriteHandle AtlasOrResource(const engine::SpriteAtlas* atlas, std::string_view name, const char* folder) {
    if (auto sprite = AtlasSprite(atlas, name)) return sprite;
    return ResourceSprite(folder + std::string(name));
}

// A null sprite gives the empty list rather than a list holding a null frame, so a non-empty
// result can be drawn.
SpriteFrames SingleFrameArray(const engine::SpriteHandle& sprite) {
    if (!sprite) return EmptyFrames();
    // Indexing creates a null entry for a new sprite, which the next line fills; later calls
    // return the same list without allocating.
    SpriteFrames& list = Cached().singleFrames[sprite.get()];
    if (!list) list = std::make_shared<const Frames>(Frames{sprite});
    return list;
}

SpriteFrames CacheFrames(const std::string& key, Frames frames) {
    SpriteFrames list = frames.empty() ? EmptyFrames() : std::make_shared<const Frames>(std::move(frames));
    Cached().animationFrames[key] = list;
    return list;
}

// Null means the key was not looked up yet; a pointer to an empty list means it was, and nothing
// was found. The pointer stays valid while other keys are added, but not past ResetStatics.
const SpriteFrames* CachedFrames(const std::string& key) {
    const auto& cache = Cached().animationFrames;
    const auto hit = cache.find(key);
    return hit != cache.end() ? &hit->second : nullptr;
}

// The sprites that are frames of the base name, ordered by frame number (ties in given order).
Frames OnlyFrameSprites(const std::vector<engine::SpriteHandle>& sprites, std::string_view baseName) {
    Frames frames;
    for (const engine::SpriteHandle& sprite : sprites)
        if (sprite && ThemeSpriteResolver::FrameIndex(sprite->name, baseName) != kNotAFrame) frames.push_back(sprite);
    // Sorted by number and not by text, so "X_2" comes before "X_10".
    std::stable_sort(frames.begin(), frames.end(), [&](const auto& a, const auto& b) {
        return ThemeSpriteResolver::FrameIndex(a->name, baseName) < ThemeSpriteResolver::FrameIndex(b->name, baseName);
    });
    return frames;
}

// Numbering starts at 1 and ends at the first gap: with "X-1", "X-2" and "X-4" present, the result
// has two frames. Each number is looked up separately, so one animation may mix atlas and loose
// sprites.
Frames SeparateFrameSprites(const engine::SpriteAtlas* atlas, std::string_view baseName) {
    Frames frames;
    for (int n = 1; n <= ThemeSpriteResolver::MaxSeparateAnimationFrames; ++n) {
        auto sprite = AtlasOrResource(atlas, engine::Format("{0}-{1}", baseName, n), "Sprites/Monster/");
        if (!sprite) break;
        frames.push_back(std::move(sprite));
    }
    return frames;
}

// These names count from 0, unlike the separate frames. A null atlas fails the loop condition at
// once and gives no frames.
Frames AtlasFrameSprites(const engine::SpriteAtlas* atlas, std::string_view baseName) {
    Frames frames;
    for (int n = 0; atlas && n < kMaxAtlasFrames; ++n) {
        auto sprite = atlas->GetSprite(engine::Format("{0}_{1}", baseName, n));
        if (!sprite) break;
        frames.push_back(std::move(sprite));
    }
    return frames;
}

// The set number right after the prefix: at least one digit, above 0.
std::optional<int> TryContentSetIndex(std::string_view spriteName, std::string_view prefix) {
    if (spriteName.empty() || !spriteName.starts_with(prefix)) return std::nullopt;
    const std::string_view rest = spriteName.substr(prefix.size());
    // Only the leading digits count, so with prefix "BossContent_" the slice "BossContent_12_3"
    // belongs to set 12.
    const auto digits = static_cast<std::size_t>(
        std::find_if(rest.begin(), rest.end(), [](char c) { return c < '0' || c > '9'; }) - rest.begin());
    if (digits == 0) return std::nullopt;
    const auto number = NumberText::ParseInt32(rest.substr(0, digits));
    if (!number || *number <= 0) return std::nullopt;
    return *number;
}

struct MonsterRequest {
    int chapter;
    int variant;
};

// Brings both numbers into range before a name is built: stages below 1 count as stage 1, variants
// of 0 or less become 1, and variants above the theme's count become the last one.
MonsterRequest MonsterOf(std::int32_t stage, int variantIndex) {
    const int chapter = ThemeSpriteResolver::ResolveTargetChapter(Stage::ChapterOf(std::max(1, stage)));
    const int variant = variantIndex <= 0 ? 1 : std::min(variantIndex, ThemeDatabase::TargetVariantCount());
    return {chapter, variant};
}

int BossChapterOf(std::int32_t stage) { return std::max(1, Stage::ChapterOf(std::max(1, stage))); }

}  // namespace

// With the built-in prefixes, chapter 2 and variant 3 give "BG_2F3".
std::string ThemeSpriteResolver::TargetSpriteName(int chapter, int variant) {
    return engine::Format("{0}_{1}{2}{3}", ThemeDatabase::TargetSpritePrefix(), chapter,
                          ThemeDatabase::TargetVariantPrefix(), variant);
}

// A chapter counts as available when its variant 1 is in the atlas; other variants are not
// checked. With art for 1, 2 and 5, the misses at 3 and 4 are forgotten at 5, and the probe stops
// at 13, the eighth miss in a row.
const std::vector<int>& ThemeSpriteResolver::AvailableTargetChapters() {
    std::optional<std::vector<int>>& chapters = Cached().targetChapters;
    if (chapters) return *chapters;
    // Makes the list exist before the probe, so an empty outcome is also remembered and the probe
    // is not repeated.
    chapters.emplace();
    const engine::SpriteAtlas* atlas = ThemeDatabase::MonsterAtlas();
    int misses = 0;
    for (int chapter = 1; atlas && chapter <= MaxTargetChapterProbe; ++chapter) {
        if (atlas->GetSprite(TargetSpriteName(chapter, 1))) {
            chapters->push_back(chapter);
            misses = 0;
        } else if (++misses >= MaxConsecutiveMissingTargetChapters && !chapters->empty()) {
            break;
        }
    }
    return *chapters;
}

int ThemeSpriteResolver::ResolveTargetChapter(int requestedChapter) {
    const std::vector<int>& chapters = AvailableTargetChapters();
    if (chapters.empty()) return FallbackStage;
    // The request is a position in the list, not a chapter to search for. With chapters 1, 2 and
    // 5, request 3 takes index 2 and gives 5, request 4 wraps to index 0 and gives 1, and request
    // 5 gives 2.
    const auto index = static_cast<std::size_t>(std::max(1, requestedChapter) - 1) % chapters.size();
    return chapters[index];
}

engine::SpriteHandle ThemeSpriteResolver::TargetSprite(std::int32_t stage, int variantIndex) {
    const auto [chapter, variant] = MonsterOf(stage, variantIndex);
    const engine::SpriteAtlas* atlas = ThemeDatabase::MonsterAtlas();
    const std::string asked = TargetSpriteName(chapter, variant);
    const std::string fallback = TargetSpriteName(FallbackStage, variant);
    // Both names are tried in the atlas before any loose sprite, so chapter 1's atlas picture wins
    // over a loose picture of the asked chapter.
    if (auto sprite = AtlasSprite(atlas, asked)) return sprite;
    if (auto sprite = AtlasSprite(atlas, fallback)) return sprite;
    if (auto sprite = MonsterResource(asked)) return sprite;
    return MonsterResource(fallback);
}

// Takes the numbers as given: no rotation, no variant limit and no chapter 1 fallback, so the
// result can be null.
engine::SpriteHandle ThemeSpriteResolver::TargetSpriteForChapter(int chapter, int variant) {
    return AtlasOrResource(ThemeDatabase::MonsterAtlas(), TargetSpriteName(chapter, variant), "Sprites/Monster/");
}

SpriteFrames ThemeSpriteResolver::TargetAnimationFrames(std::int32_t stage, int variantIndex) {
    const auto [chapter, variant] = MonsterOf(stage, variantIndex);
    // The asked monster comes first, animated or as a still picture; chapter 1's animation is used
    // only when the asked one has neither.
    if (auto frames = TargetAnimationFrames(TargetSpriteName(chapter, variant)); !frames->empty()) return frames;
    if (auto sprite = TargetSpriteForChapter(chapter, variant)) return SingleFrameArray(sprite);
    if (auto frames = TargetAnimationFrames(TargetSpriteName(FallbackStage, variant)); !frames->empty()) return frames;
    return SingleFrameArray(TargetSprite(stage, variantIndex));
}

SpriteFrames ThemeSpriteResolver::TargetAnimationFrames(std::string_view baseName) {
    if (ThemeAssetFields::IsBlank(baseName)) return EmptyFrames();
    std::string& lookup = Cached().monsterKey;
    // Reusing the buffer keeps its capacity, so a cache hit normally needs no allocation.
    lookup.assign("monster:").append(baseName);
    if (const SpriteFrames* hit = CachedFrames(lookup)) return *hit;
    // Copied because the buffer is shared: a lookup nested in the loading below could overwrite it
    // before the result is stored.
    const std::string key = lookup;
    const engine::SpriteAtlas* atlas = ThemeDatabase::MonsterAtlas();
    // The three layouts are alternatives and are not merged; the first that yields a frame is used
    // whole.
    Frames frames = SeparateFrameSprites(atlas, baseName);
    if (frames.empty()) frames = AtlasFrameSprites(atlas, baseName);
    if (frames.empty())
        frames = OnlyFrameSprites(
            ResourceManager::GetAllShared<engine::Sprite>("Sprites/Monster/" + std::string(baseName)), baseName);
    return CacheFrames(key, std::move(frames));
}

std::string ThemeSpriteResolver::BossSpriteName(int chapter) {
    return engine::Format("Boss_{0}", std::max(1, chapter));
}

engine::SpriteHandle ThemeSpriteResolver::BossSprite(std::int32_t stage) {
    const engine::SpriteAtlas* atlas = ThemeDatabase::MonsterAtlas();
    const std::string asked = BossSpriteName(BossChapterOf(stage));
    const std::string fallback = BossSpriteName(FallbackStage);
    if (auto sprite = AtlasSprite(atlas, asked)) return sprite;
    if (auto sprite = AtlasSprite(atlas, fallback)) return sprite;
    if (auto sprite = MonsterResource(asked)) return sprite;
    return MonsterResource(fallback);
}

SpriteFrames ThemeSpriteResolver::BossAnimationFrames(std::int32_t stage) {
    // The chapter is not rotated as for monsters, so a chapter without boss frames moves on to
    // "Boss_1" instead of another chapter's boss.
    if (auto frames = TargetAnimationFrames(BossSpriteName(BossChapterOf(stage))); !frames->empty()) return frames;
    if (auto frames = TargetAnimationFrames(BossSpriteName(FallbackStage)); !frames->empty()) return frames;
    return SingleFrameArray(BossSprite(stage));
}

SpriteFrames ThemeSpriteResolver::ContentTargetAnimationFrames(ContentType content, std::int32_t stage,
                                                               int variantIndex) {
    // The set number becomes part of both the sheet path and the frame base name. If set 4 is
    // chosen for a boss stage, the sheet is "Sprites/Content/Boss/BossContent_4" and its frames
    // are "BossContent_4_0" and so on.
    const auto rotatingSheet = [stage](const std::string& folder, std::string_view prefix) {
        const std::string base = engine::Format("{0}{1}", prefix, RotatingContentSet(folder, prefix, stage));
        return ContentAnimationFrames(folder + "/" + base, base);
    };
    switch (content) {
        case ContentType::Boss:
            return rotatingSheet("Sprites/Content/Boss", "BossContent_");
        case ContentType::Invasion:
            return rotatingSheet("Sprites/Content/Invasion", "InvasionEnemy_");
        case ContentType::MilkyWay:
            // The stage plays no part here: variants below 2 show picture 1, all others picture 2,
            // each as a single frame.
            return SingleFrameArray(
                ResourceSprite(engine::Format("Sprites/Content/MilkyWay/MilkyWay_{0}", variantIndex < 2 ? 1 : 2)));
        default:
            return EmptyFrames();
    }
}

int ThemeSpriteResolver::RotatingContentSet(const std::string& folder, std::string_view prefix, std::int32_t stage) {
    const std::string key = folder + ":" + std::string(prefix);
    auto& sets = Cached().contentSets;
    auto listed = sets.find(key);
    if (listed == sets.end()) {
        std::vector<int> numbers;
        for (const engine::SpriteHandle& sprite : ResourceManager::GetAllShared<engine::Sprite>(folder))
            if (const auto set = TryContentSetIndex(sprite->name, prefix)) numbers.push_back(*set);
        // A sheet lists one sprite per slice, so its set number turns up repeatedly. Sorting puts
        // equal numbers side by side, which std::unique needs to drop them.
        std::sort(numbers.begin(), numbers.end());
        numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
        listed = sets.emplace(key, std::move(numbers)).first;
    }
    const std::vector<int>& numbers = listed->second;
    // Nothing found still gives a usable number; the caller then tries set 1 and gets an empty
    // list if that is absent.
    if (numbers.empty()) return 1;
    // With sets 1, 2 and 4, stage 3 takes index 2 and gives 4, and stage 5 takes index 4 % 3 = 1
    // and gives 2. Stage 0 and below use the first set.
    return numbers[static_cast<std::size_t>(std::max(0, stage - 1)) % numbers.size()];
}

SpriteFrames ThemeSpriteResolver::ContentAnimationFrames(const std::string& resourcePath, std::string_view baseName) {
    const std::string key = "content:" + resourcePath;
    if (const SpriteFrames* hit = CachedFrames(key)) return *hit;
    const std::vector<engine::SpriteHandle> sprites = ResourceManager::GetAllShared<engine::Sprite>(resourcePath);
    Frames frames = OnlyFrameSprites(sprites, baseName);
    // Reached when the path has sprites but none is numbered for the base name. If the path listed
    // nothing, the second lookup is skipped.
    if (frames.empty() && !sprites.empty())
        if (auto single = ResourceSprite(resourcePath)) frames.push_back(std::move(single));
    return CacheFrames(key, std::move(frames));
}

engine::SpriteHandle ThemeSpriteResolver::WeaponSprite(std::string_view spriteName) {
    return AtlasOrResource(ThemeDatabase::WeaponAtlas(), spriteName, "Sprites/Weapon/");
}

engine::SpriteHandle ThemeSpriteResolver::PlayerCharacterSprite(std::string_view spriteName) {
    return AtlasOrResource(ThemeDatabase::CharacterAtlas(), spriteName, "Sprites/Character/");
}

// Indexes below 1 count as 1. The result is still null when "Skin_1" itself is missing, so callers
// must check it.
engine::SpriteHandle ThemeSpriteResolver::PlayerCatSprite(std::int32_t catIndex) {
    if (auto sprite = PlayerCharacterSprite(engine::Format("Skin_{0}", std::max(1, catIndex)))) return sprite;
    return PlayerCharacterSprite("Skin_1");
}

engine::SpriteHandle ThemeSpriteResolver::PlayerFaceSprite(std::int32_t faceIndex) {
    if (auto sprite = PlayerCharacterSprite(engine::Format("Face_{0}", std::max(1, faceIndex)))) return sprite;
    return PlayerCharacterSprite("Face_1");
}

std::int32_t ThemeSpriteResolver::FrameIndex(std::string_view spriteName, std::string_view baseName) {
    // The length test must come before the character test, which would otherwise read past the
    // name. The underscore keeps longer names apart: for base "BG_1F1", "BG_1F1_12" is frame 12,
    // but "BG_1F10" is no frame.
    if (spriteName.empty() || spriteName.size() <= baseName.size() || !spriteName.starts_with(baseName) ||
        spriteName[baseName.size()] != '_')
        return kNotAFrame;
    return NumberText::ParseInt32(spriteName.substr(baseName.size() + 1)).value_or(kNotAFrame);
}

// Frame lists that callers still hold survive through their shared pointers, but a reference from
// AvailableTargetChapters does not and must be fetched again.
void ThemeSpriteResolver::ResetStatics() { Cached() = Caches{}; }

}  // namespace quorbit
