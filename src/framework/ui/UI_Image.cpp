/*
 * Gives access to the sprite and colour of the toolkit image, with Image() as the single lookup
 * behind the reads and writes.
 */
#include "framework/ui/UI_Image.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace halvicorn {

engine::Image* UI_Image::Image() {
    // Only a found image is kept; after a miss the next call searches again, so an image added
    // later is picked up.
    if (!image_) image_ = GetGameObject().GetComponent<engine::Image>();
    return image_.Get();
}

engine::SpriteHandle UI_Image::Sprite() {
    const engine::Image* image = Image();
    return image ? image->GetSprite() : nullptr;
}

void UI_Image::SetSprite(engine::SpriteHandle sprite) {
    if (engine::Image* image = Image()) image->SetSprite(std::move(sprite));
}

void UI_Image::ShowSprite(UI_Image* image, const engine::SpriteHandle& sprite) {
    // An empty sprite leaves the current one showing, where SetSprite would pass the empty one on.
    if (image && sprite && image->Sprite() != sprite) image->SetSprite(sprite);
}

engine::Color UI_Image::Color() {
    const engine::Image* image = Image();
    return image ? image->GetColor() : engine::Color::White();
}

void UI_Image::SetColor(engine::Color color) {
    if (engine::Image* image = Image()) image->SetColor(color);
}

ENGINE_REGISTER_COMPONENT(UI_Image, "UI_Image");

}  // namespace halvicorn
