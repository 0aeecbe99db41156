#include "presentation/CombatFeedbackSprites.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "engine/core/Statics.h"
#include "presentation/CombatHudViews.h"

namespace quorbit {
namespace {

struct Found {
    engine::SpriteHandle coin;
    engine::SpriteHandle spark;
};

Found& F() {
    static Found found;
    return found;
}

// The slot's sprite, looked up while it has none; the circle stands in for a miss.
template <typename Lookup>
engine::SpriteHandle OnceFound(engine::SpriteHandle& slot, Lookup lookup) {
    if (!slot) slot = lookup();
    return slot ? slot : CombatFeedbackSprites::Circle();
}

// A sprite over the whole texture, one unit along its longer side.
engine::SpriteHandle WholeTexture(const engine::Sprite& texture) {
    const float longer = std::max(texture.rect.width, texture.rect.height);
    return std::make_shared<const engine::Sprite>(
        engine::Sprite{.name = texture.name,
                       .rect = {0, 0, texture.rect.width, texture.rect.height},
                       .pivot = {0.5f, 0.5f},
                       .pixelsPerUnit = longer});
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &CombatFeedbackSprites::ResetStatics);

const engine::SpriteHandle& CombatFeedbackSprites::Circle() {
    // The pixels (white, alpha falling off squared from the centre) are the renderer's business; the
    // stand-in draws a named record.
    static const engine::SpriteHandle circle = std::make_shared<const engine::Sprite>(
        engine::Sprite{.name = "RuntimeHitCircle", .rect = {0, 0, 32, 32}, .pivot = {0.5f, 0.5f}, .pixelsPerUnit = 32});
    return circle;
}

engine::SpriteHandle CombatFeedbackSprites::Coin() {
    return OnceFound(F().coin, []() -> engine::SpriteHandle {
        ICombatHudViews* hud = CombatHudViews::Current();
        return hud ? hud->Icon("UI_Icon_Coin") : nullptr;
    });
}

engine::SpriteHandle CombatFeedbackSprites::Spark() {
    return OnceFound(F().spark, []() -> engine::SpriteHandle {
        const auto texture = ResourceManager::GetShared<engine::Sprite>(std::string(SparkTexturePath));
        return texture ? WholeTexture(*texture) : nullptr;
    });
}

void CombatFeedbackSprites::ResetStatics() { F() = {}; }

}  // namespace quorbit
