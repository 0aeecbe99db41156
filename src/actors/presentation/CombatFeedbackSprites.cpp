#include "actors/presentation/CombatFeedbackSprites.h"

#include <memory>

#include "engine/core/Statics.h"
#include "ui/hud/UIIconProvider.h"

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

}  // namespace

ENGINE_REGISTER_STATICS(Game, &CombatFeedbackSprites::ResetStatics);

const engine::SpriteHandle& CombatFeedbackSprites::Circle() {
    // The pixels (white, alpha falling off squared from the centre) are the renderer's business; the
    // stand-in draws a named record.
    static const engine::SpriteHandle circle = std::make_shared<const engine::Sprite>(engine::Sprite{
        .name = "RuntimeHitCircle", .rect = {0, 0, 32, 32}, .pivot = {0.5f, 0.5f}, .pixelsPerUnit = 32});
    return circle;
}

engine::SpriteHandle CombatFeedbackSprites::Coin() {
    if (!F().coin) F().coin = UIIconProvider::GetSprite("UI_Icon_Coin");
    return F().coin ? F().coin : Circle();
}

engine::SpriteHandle CombatFeedbackSprites::Spark() { return F().spark ? F().spark : Circle(); }

void CombatFeedbackSprites::ResetStatics() { F() = {}; }

}  // namespace quorbit
