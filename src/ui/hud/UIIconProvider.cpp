/*
 * Turns icon names into sprites, text tags and inline sprite sets, keeping each result in one of
 * three maps held by a single process-wide object. GetSprite is the base: the inline set is built
 * from the sprite it finds. A label needs both halves, the tag in its text and the set given by
 * ApplySpriteAsset, to show an icon inline.
 */
#include "ui/hud/UIIconProvider.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/numbers/NumberText.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "engine/core/Statics.h"
#include "engine/text/Format.h"
#include "ui/hud/InlineIconSpriteSet.h"

namespace quorbit {
namespace {

struct Caches {
    std::unordered_map<std::string, engine::SpriteHandle> sprites;
    std::unordered_map<std::string, std::string> tags;
    std::unordered_map<std::string, std::shared_ptr<const engine::TextSpriteAsset>> spriteAssets;
};

// Built on first use, so a call made during static initialization still finds the maps
// constructed.
Caches& Cached() {
    static Caches caches;
    return caches;
}

// Keeps the tag already stored if the key exists. The reference points into the map and ends with
// ResetStatics; both callers return it as a copy.
const std::string& CachedTag(const std::string& key, std::string tag) {
    return Cached().tags.try_emplace(key, std::move(tag)).first->second;
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &UIIconProvider::ResetStatics);

engine::SpriteHandle UIIconProvider::GetSprite(const std::string& iconName) {
    if (NumberText::IsBlank(iconName)) return nullptr;
    auto& sprites = Cached().sprites;
    if (const auto cached = sprites.find(iconName); cached != sprites.end()) return cached->second;
    // The order decides which sprite wins when a name exists in more than one place. The bare name
    // comes last, so a full resource path also works as an icon name.
    for (const std::string& path : {std::string(IconFolder) + "/" + iconName,
                                    std::string(SubjugationIconFolder) + "/" + iconName, iconName})
        if (auto sprite = ResourceManager::GetShared<engine::Sprite>(path)) return sprites[iconName] = sprite;
    return nullptr;
}

std::string UIIconProvider::InlineSpriteTag(const std::string& iconName) {
    if (NumberText::IsBlank(iconName)) return {};
    if (const auto cached = Cached().tags.find(iconName); cached != Cached().tags.end()) return cached->second;
    return CachedTag(iconName, "<sprite name=\"" + iconName + "\">");
}

std::string UIIconProvider::InlineSpriteTag(const std::string& iconName, float verticalOffsetEm) {
    if (NumberText::IsBlank(iconName)) return {};
    if (std::fabs(verticalOffsetEm) < 0.001f) return InlineSpriteTag(iconName);
    // The key rounds the offset just as the tag does, so equal keys mean equal tags: 0.1231 and
    // 0.1234 both give "0.123". The suffix keeps these entries apart from the plain tags in the
    // same map.
    const std::string key = engine::Format("{0}:voffset:{1:0.###}", iconName, verticalOffsetEm);
    if (const auto cached = Cached().tags.find(key); cached != Cached().tags.end()) return cached->second;
    return CachedTag(key, "<voffset=" + engine::Format("{0:0.###}", verticalOffsetEm) + "em><sprite name=\"" +
                              iconName + "\"></voffset>");
}

void UIIconProvider::ApplySpriteAsset(engine::Text* label, const std::string& iconName, float scale,
                                      float advanceRatio) {
    if (label == nullptr) return;
    if (auto set = AspectPreservedSpriteAsset(iconName, scale, advanceRatio)) label->SetSpriteAsset(std::move(set));
}

std::shared_ptr<const engine::TextSpriteAsset> UIIconProvider::AspectPreservedSpriteAsset(const std::string& iconName,
                                                                                         float scale,
                                                                                         float advanceRatio) {
    if (NumberText::IsBlank(iconName)) return nullptr;
    // Clamped before the key is made, so a scale of 0 and one of -1 share the entry for 0.01.
    scale = std::max(scale, 0.01f);
    advanceRatio = std::max(advanceRatio, 0.01f);
    const std::string key = engine::Format("{0}:aspect:{1:0.###}:{2:0.###}", iconName, scale, advanceRatio);
    auto& sets = Cached().spriteAssets;
    if (const auto cached = sets.find(key); cached != sets.end()) return cached->second;
    auto set = InlineIconSpriteSet::Build(iconName, GetSprite(iconName), scale, advanceRatio, InlineIconBearingYRatio);
    // A failed build is not stored, so an icon that becomes available later can still get its set.
    if (set) sets.emplace(key, set);
    return set;
}

// Drops all three maps together. A set that a label or caller still shares stays alive through its
// own pointer.
void UIIconProvider::ResetStatics() { Cached() = {}; }

}  // namespace quorbit
