/*
 * Draws a framed image from three layers whose sprites, colours and flags are kept here and pushed
 * to the bound images. On enable, Bind finds the images and then Apply writes the stored state to
 * them. The sprite and colour setters store their value and run Apply again. Before the first
 * enable no image is bound, so a setter's value simply waits for it. SetFields stores without
 * binding or applying, so changed paths take effect at the next enable.
 */
#include "ui/widgets/UITintableFramedImage.h"

#include <algorithm>
#include <string_view>

#include "core/resources/ThemeAssetFields.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {
namespace {

using ImageRefs = std::vector<engine::Ref<engine::Image>>;

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// An empty path means the image was not authored and gives nullptr, as does a path that finds no
// object.
engine::Image* ImageAt(const engine::GameObject& root, const std::string& path) {
    if (path.empty()) return nullptr;
    const engine::GameObject* object = root.FindChild(path);
    return object ? object->GetComponent<engine::Image>() : nullptr;
}

// Keeps one entry per path, empty where nothing was found. Bind relies on those empty entries to
// notice a list that resolved only in part.
ImageRefs ImagesAt(const engine::GameObject& root, const std::vector<std::string>& paths) {
    ImageRefs images;
    for (const std::string& path : paths) images.emplace_back(ImageAt(root, path));
    return images;
}

bool Holds(const ImageRefs& images, const engine::Image* image) {
    return std::any_of(images.begin(), images.end(), [&](const auto& held) { return held.Get() == image; });
}

// The first image other than the base named `name` or ending in `suffix`.
engine::Image* Named(const std::vector<engine::Image*>& images, const engine::Image* base, std::string_view name,
                     std::string_view suffix) {
    for (engine::Image* image : images) {
        const std::string& objectName = image->GetGameObject().Name();
        // The base is skipped because its own name may carry the suffix. With "_M", both "img_M"
        // and "btn_M" match, and the first in list order is taken.
        if (image != base && (objectName == name || EndsWith(objectName, suffix))) return image;
    }
    return nullptr;
}

void ReadSprite(const nlohmann::json& fields, const char* key, engine::SpriteHandle& sprite) {
    // An absent key keeps the current sprite, so fields can be given in part.
    if (fields.contains(key)) sprite = ThemeAssetFields::Sprite(fields, key);
}

void ShowLayer(engine::Image* image, const engine::SpriteHandle& sprite, engine::Color color, bool preserveAspect,
               bool raycastTarget) {
    if (!image) return;
    // The layer's sprite replaces whatever the image held, even when the layer has none.
    image->SetSprite(sprite);
    image->SetColor(sprite ? color : engine::Color::Clear());
    image->SetPreserveAspect(preserveAspect);
    image->SetRaycastTarget(raycastTarget);
}

void TintLayer(const ImageRefs& tints, engine::Color color, bool preserveAspect, bool raycastTarget) {
    for (const auto& tint : tints) {
        if (!tint) continue;
        // A tint image keeps its own sprite and takes only the colour from its layer. Without a
        // sprite it is made clear, as a tinted image would otherwise show as a plain block.
        tint->SetColor(tint->GetSprite() ? color : engine::Color::Clear());
        tint->SetPreserveAspect(preserveAspect);
        tint->SetRaycastTarget(raycastTarget);
    }
}

}  // namespace

void UITintableFramedImage::SetBaseSprite(engine::SpriteHandle sprite) {
    baseSprite_ = std::move(sprite);
    Apply();
}

void UITintableFramedImage::SetMiddleSprite(engine::SpriteHandle sprite) {
    middleSprite_ = std::move(sprite);
    Apply();
}

void UITintableFramedImage::SetFrontSprite(engine::SpriteHandle sprite) {
    frontSprite_ = std::move(sprite);
    Apply();
}

void UITintableFramedImage::SetBaseColor(engine::Color color) {
    baseColor_ = color;
    Apply();
}

void UITintableFramedImage::SetMiddleColor(engine::Color color) {
    middleColor_ = color;
    Apply();
}

void UITintableFramedImage::SetFrontColor(engine::Color color) {
    frontColor_ = color;
    Apply();
}

// Stores all three before a single Apply, so no mix of old and new sprites is pushed to the
// images.
void UITintableFramedImage::SetSprites(engine::SpriteHandle baseSprite, engine::SpriteHandle middleSprite,
                                       engine::SpriteHandle frontSprite) {
    baseSprite_ = std::move(baseSprite);
    middleSprite_ = std::move(middleSprite);
    frontSprite_ = std::move(frontSprite);
    Apply();
}

// The middle sprite stays as it was.
void UITintableFramedImage::SetSprites(engine::SpriteHandle fillSprite, engine::SpriteHandle outlineSprite) {
    baseSprite_ = std::move(fillSprite);
    frontSprite_ = std::move(outlineSprite);
    Apply();
}

void UITintableFramedImage::SetColors(engine::Color baseColor, engine::Color middleColor, engine::Color frontColor) {
    baseColor_ = baseColor;
    middleColor_ = middleColor;
    frontColor_ = frontColor;
    Apply();
}

void UITintableFramedImage::SetColors(engine::Color fillColor, engine::Color outlineColor) {
    baseColor_ = fillColor;
    frontColor_ = outlineColor;
    Apply();
}

void UITintableFramedImage::SetFields(const nlohmann::json& fields) {
    engine::ui_fields::Read(fields, "baseImage", baseImagePath_);
    engine::ui_fields::Read(fields, "middleImage", middleImagePath_);
    engine::ui_fields::Read(fields, "frontImage", frontImagePath_);
    if (fields.contains("baseTintImages")) baseTintPaths_ = ThemeAssetFields::Texts(fields, "baseTintImages");
    if (fields.contains("middleTintImages")) middleTintPaths_ = ThemeAssetFields::Texts(fields, "middleTintImages");
    if (fields.contains("frontTintImages")) frontTintPaths_ = ThemeAssetFields::Texts(fields, "frontTintImages");
    ReadSprite(fields, "baseSprite", baseSprite_);
    ReadSprite(fields, "middleSprite", middleSprite_);
    ReadSprite(fields, "frontSprite", frontSprite_);
    engine::ui_fields::Read(fields, "baseColor", baseColor_);
    engine::ui_fields::Read(fields, "middleColor", middleColor_);
    engine::ui_fields::Read(fields, "frontColor", frontColor_);
    engine::ui_fields::Read(fields, "preserveAspect", preserveAspect_);
    engine::ui_fields::Read(fields, "middleRaycastTarget", middleRaycastTarget_);
    engine::ui_fields::Read(fields, "frontRaycastTarget", frontRaycastTarget_);
}

// Bind has to come first, since Apply only writes to images that are already bound.
void UITintableFramedImage::OnEnable() {
    UIBase::OnEnable();
    Bind();
    Apply();
}

void UITintableFramedImage::Bind() {
    const engine::GameObject& root = GetGameObject();
    const std::vector<engine::Image*> images = root.GetComponentsInChildren<engine::Image>();
    // Everything is resolved afresh from the authored paths, so an image found by name on an
    // earlier enable is not carried over.
    baseImage_ = ImageAt(root, baseImagePath_);
    middleImage_ = ImageAt(root, middleImagePath_);
    frontImage_ = ImageAt(root, frontImagePath_);
    baseTints_ = ImagesAt(root, baseTintPaths_);
    middleTints_ = ImagesAt(root, middleTintPaths_);
    frontTints_ = ImagesAt(root, frontTintPaths_);

    // The object's own image serves as the base. It must be settled before the name searches
    // below, which leave it out.
    if (!baseImage_) baseImage_ = root.GetComponent<engine::Image>();
    const engine::Image* base = baseImage_.Get();
    if (!middleImage_) middleImage_ = Named(images, base, "img_M", "_M");
    if (!frontImage_) frontImage_ = Named(images, base, "img_F", "_F");
    // Reads the members as they stand at the time of the call, so images collected in an earlier
    // pass of the loop below count as taken too.
    const auto taken = [&](const engine::Image* image) {
        return image == baseImage_.Get() || image == middleImage_.Get() || image == frontImage_.Get() ||
               Holds(baseTints_, image) || Holds(middleTints_, image) || Holds(frontTints_, image);
    };
    // Order matters: the base tints are collected first, then middle, then front.
    for (auto [tints, name] : {std::pair{&baseTints_, "imgMain"}, std::pair{&middleTints_, "imgMiddle"},
                               std::pair{&frontTints_, "imgLine"}}) {
        // An authored list is kept only when every path resolved. The empty test is needed because
        // all_of is true for an empty list, which should be filled by name instead.
        if (!tints->empty() && std::all_of(tints->begin(), tints->end(), [](const auto& tint) { return bool(tint); }))
            continue;
        // Cleared before the search, so images from a partly resolved list no longer count as
        // taken by it. With two paths and one miss, the image that was found stays only if it also
        // bears the expected name.
        tints->clear();
        for (engine::Image* image : images)
            if (image->GetGameObject().Name() == name && !taken(image)) tints->emplace_back(image);
    }
    // Last resort for the front layer: a "_B" image is used only when neither the path nor "_F"
    // found one.
    if (!frontImage_) frontImage_ = Named(images, base, "img_B", "_B");
}

void UITintableFramedImage::Apply() {
    // The base layer always takes raycasts and its tints never do, while the other two layers
    // share one flag each with their tints. Tints are written last, so an image authored both as a
    // layer and as a tint ends up with the tint's settings.
    ShowLayer(baseImage_.Get(), baseSprite_, baseColor_, preserveAspect_, true);
    ShowLayer(middleImage_.Get(), middleSprite_, middleColor_, preserveAspect_, middleRaycastTarget_);
    ShowLayer(frontImage_.Get(), frontSprite_, frontColor_, preserveAspect_, frontRaycastTarget_);
    TintLayer(baseTints_, baseColor_, preserveAspect_, false);
    TintLayer(middleTints_, middleColor_, preserveAspect_, middleRaycastTarget_);
    TintLayer(frontTints_, frontColor_, preserveAspect_, frontRaycastTarget_);
}

ENGINE_REGISTER_COMPONENT(UITintableFramedImage, "UITintableFramedImage");

}  // namespace quorbit
