#pragma once
// A view over the toolkit image on its object.

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "framework/ui/UIBase.h"

namespace halvicorn {

class UI_Image : public UIBase {
public:
    // The image on the object, looked up on first use; nullptr when missing.
    engine::Image* Image();
    // The image's sprite; none without an image, where a write does nothing.
    engine::SpriteHandle Sprite();
    void SetSprite(engine::SpriteHandle sprite);
    // Sets the sprite only when the view and the sprite exist and it is not shown already.
    static void ShowSprite(UI_Image* image, const engine::SpriteHandle& sprite);
    // The image's colour; opaque white without an image, where a write does nothing.
    engine::Color Color();
    void SetColor(engine::Color color);

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

private:
    engine::Ref<engine::Image> image_;
};

}  // namespace halvicorn
