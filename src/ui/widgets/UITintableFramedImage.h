#pragma once
// A layered frame: a base (fill) layer, a middle layer and a front (outline) layer, each an image with
// optional extra images tinted alike. Each layer shows its sprite in its colour; a layer without a sprite
// is made transparent rather than hidden. Binds and applies on every enable.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIBase.h"

namespace quorbit {

class UITintableFramedImage final : public halvicorn::UIBase {
public:
    engine::Image* BaseImage() const { return baseImage_.Get(); }
    engine::Image* MiddleImage() const { return middleImage_.Get(); }
    engine::Image* FrontImage() const { return frontImage_.Get(); }
    const std::vector<engine::Ref<engine::Image>>& BaseTintImages() const { return baseTints_; }
    const std::vector<engine::Ref<engine::Image>>& MiddleTintImages() const { return middleTints_; }
    const std::vector<engine::Ref<engine::Image>>& FrontTintImages() const { return frontTints_; }
    engine::Image* FillImage() const { return BaseImage(); }
    engine::Image* OutlineImage() const { return FrontImage(); }

    // Every setter applies at once.
    const engine::SpriteHandle& BaseSprite() const { return baseSprite_; }
    void SetBaseSprite(engine::SpriteHandle sprite);
    const engine::SpriteHandle& MiddleSprite() const { return middleSprite_; }
    void SetMiddleSprite(engine::SpriteHandle sprite);
    const engine::SpriteHandle& FrontSprite() const { return frontSprite_; }
    void SetFrontSprite(engine::SpriteHandle sprite);
    engine::Color BaseColor() const { return baseColor_; }
    void SetBaseColor(engine::Color color);
    engine::Color MiddleColor() const { return middleColor_; }
    void SetMiddleColor(engine::Color color);
    engine::Color FrontColor() const { return frontColor_; }
    void SetFrontColor(engine::Color color);
    const engine::SpriteHandle& FillSprite() const { return BaseSprite(); }
    void SetFillSprite(engine::SpriteHandle sprite) { SetBaseSprite(std::move(sprite)); }
    engine::Color FillColor() const { return BaseColor(); }
    void SetFillColor(engine::Color color) { SetBaseColor(color); }
    const engine::SpriteHandle& OutlineSprite() const { return FrontSprite(); }
    void SetOutlineSprite(engine::SpriteHandle sprite) { SetFrontSprite(std::move(sprite)); }
    engine::Color OutlineColor() const { return FrontColor(); }
    void SetOutlineColor(engine::Color color) { SetFrontColor(color); }

    void SetSprites(engine::SpriteHandle baseSprite, engine::SpriteHandle middleSprite,
                    engine::SpriteHandle frontSprite);
    // Base and front.
    void SetSprites(engine::SpriteHandle fillSprite, engine::SpriteHandle outlineSprite);
    void SetColors(engine::Color baseColor, engine::Color middleColor, engine::Color frontColor);
    // Base and front.
    void SetColors(engine::Color fillColor, engine::Color outlineColor);

    // Fields: baseImage, middleImage, frontImage (child paths); baseTintImages, middleTintImages,
    // frontTintImages (arrays of child paths); baseSprite, middleSprite, frontSprite (sprite resource paths);
    // baseColor, middleColor, frontColor; preserveAspect; middleRaycastTarget, frontRaycastTarget.
    void SetFields(const nlohmann::json& fields);

protected:
    void OnEnable() override;

private:
    // Resolves the authored paths, then fills what is still missing from the images below by their names.
    void Bind();
    void Apply();

    std::string baseImagePath_, middleImagePath_, frontImagePath_;
    std::vector<std::string> baseTintPaths_, middleTintPaths_, frontTintPaths_;
    engine::Ref<engine::Image> baseImage_, middleImage_, frontImage_;
    std::vector<engine::Ref<engine::Image>> baseTints_, middleTints_, frontTints_;
    engine::SpriteHandle baseSprite_, middleSprite_, frontSprite_;
    engine::Color baseColor_ = engine::Color::White();
    engine::Color middleColor_ = engine::Color::White();
    engine::Color frontColor_ = engine::Color::White();
    bool preserveAspect_ = true;
    bool middleRaycastTarget_ = false;
    bool frontRaycastTarget_ = false;
};

}  // namespace quorbit
