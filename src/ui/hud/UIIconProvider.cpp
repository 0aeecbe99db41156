#include "ui/hud/UIIconProvider.h"

#include <unordered_map>

#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "engine/core/Statics.h"

namespace quorbit {
namespace {

std::unordered_map<std::string, engine::SpriteHandle>& Found() {
    static std::unordered_map<std::string, engine::SpriteHandle> found;
    return found;
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &UIIconProvider::ResetStatics);

engine::SpriteHandle UIIconProvider::GetSprite(const std::string& iconName) {
    if (iconName.empty()) return nullptr;
    if (const auto cached = Found().find(iconName); cached != Found().end()) return cached->second;
    for (const std::string& path :
         {"Sprites/UI/Icon/" + iconName, "Sprites/UI/Contents/Subjugation/" + iconName, iconName})
        if (auto sprite = ResourceManager::GetShared<engine::Sprite>(path)) return Found()[iconName] = sprite;
    return nullptr;
}

void UIIconProvider::ResetStatics() { Found().clear(); }

}  // namespace quorbit
