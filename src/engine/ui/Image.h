#pragma once
// A sprite drawn in the rect: whole (Simple), nine-sliced (Sliced), or cropped to a fill amount
// (Filled).

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 2 };

    const SpriteHandle& GetSprite() const { return sprite_; }
    void SetSprite(SpriteHandle sprite) { sprite_ = std::move(sprite); }
    Type GetType() const { return type_; }
    void SetType(Type type) { type_ = type; }
    // The shown fraction of a filled image, in [0, 1].
    float FillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    // Scales the sprite's pixels per unit for the borders of a sliced image; 1 draws them as authored.
    float PixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void SetPixelsPerUnitMultiplier(float multiplier) { pixelsPerUnitMultiplier_ = multiplier; }

    // Fields: color, raycastTarget, type ("Simple" | "Sliced" | "Filled"), fillAmount, preserveAspect,
    // pixelsPerUnitMultiplier.
    void SetFields(const nlohmann::json& fields);
    // The fields SetFields reads, for live copies; the sprite is not among them.
    nlohmann::json GetFields() const;

private:
    SpriteHandle sprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace engine
