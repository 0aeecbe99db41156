#include "actors/presentation/CombatFeedbackSprites.h"

#include <memory>

#include "engine/core/Statics.h"
#include "ui/hud/UIIconProvider.h"

namespace quorbit {
namespace {

// The coin icon once found; a miss is asked again next time.
engine::SpriteHandle& FoundCoin() {
    static engine::SpriteHandle coin;
    return coin;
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
    if (!FoundCoin()) FoundCoin() = UIIconProvider::GetSprite("UI_Icon_Coin");
    return FoundCoin() ? FoundCoin() : Circle();
}

void CombatFeedbackSprites::ResetStatics() { FoundCoin() = nullptr; }

}  // namespace quorbit
