/*
 * Turns a weapon's type and grade into one or two sprites and draws them on a body image and an
 * overlay image. The sprite names come from the mount animation's frames; Apply then fills the
 * body, finds the overlay widget, lines it up with the body and fills it too. The widget found
 * stays in the caller's Ref, the one piece of state kept between draws. Drawing and clearing share
 * the same search, but only a draw that has an overlay sprite logs a miss.
 */
#include "ui/equipment/UIWeaponIconComposer.h"

#include <limits>
#include <string>

#include "core/numbers/NumberText.h"
#include "core/scene/TransformFinder.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "presentation/PlayerMountVisualRules.h"
#include "presentation/ThemeSpriteResolver.h"
#include "ui/equipment/UI_DexCell.h"

namespace quorbit {
namespace {

// Looks beside the body first. Only when that fails does it climb to the enclosing UI_DexCell and
// look there, which serves templates whose body and overlay have different parents.
engine::GameObject* FindOverlayObject(const halvicorn::UI_Image& body) {
    const engine::GameObject& object = body.GetGameObject();
    if (engine::GameObject* beside = TransformFinder::TryChild(object.Parent(), UIWeaponIconComposer::OverlayName))
        return beside;
    const UI_DexCell* cell = object.GetComponentInParent<UI_DexCell>();
    return cell ? TransformFinder::TryChild(&cell->GetGameObject(), UIWeaponIconComposer::OverlayName) : nullptr;
}

// The cached widget while it still has an image, else the one found by name; logs only when asked to.
halvicorn::UI_Image* ResolveOverlay(const halvicorn::UI_Image& body, engine::Ref<halvicorn::UI_Image>& cache,
                                    bool logMisses) {
    // A cached widget whose image is gone is not returned. The search runs again and replaces the
    // slot on success; a failed search leaves the slot as it was.
    if (halvicorn::UI_Image* cached = cache.Get(); cached && cached->Image()) return cached;
    engine::GameObject* object = FindOverlayObject(body);
    if (!object) {
        if (logMisses)
            engine::Log::Error("[UIWeaponIconComposer] '" + body.GetGameObject().Name() + "' prefab is missing '" +
                               UIWeaponIconComposer::OverlayName + "'.");
        return nullptr;
    }
    halvicorn::UI_Image* overlay = object->GetComponent<halvicorn::UI_Image>();
    if (!overlay || !overlay->Image()) {
        if (logMisses) engine::Log::Error("[UIWeaponIconComposer] 'imgWeapon_Overlay' is missing Image.");
        return nullptr;
    }
    cache = overlay;
    return overlay;
}

// The sprite is set even when the object is about to be hidden, so a null sprite also drops the
// picture of the former draw. Raycasts are off so the icon does not take presses meant for the
// control it sits on.
void ShowPicture(halvicorn::UI_Image& image, const engine::SpriteHandle& sprite, bool visible) {
    image.SetSprite(sprite);
    if (engine::Image* drawn = image.Image()) {
        drawn->SetPreserveAspect(true);
        drawn->SetRaycastTarget(false);
    }
    image.GetGameObject().SetActive(visible);
}

void HidePicture(halvicorn::UI_Image* image) {
    if (!image) return;
    image->SetSprite(nullptr);
    image->GetGameObject().SetActive(false);
}

// A sibling overlay takes the body's place and size and is drawn above it.
void PlaceOver(halvicorn::UI_Image& overlay, halvicorn::UI_Image& body) {
    engine::GameObject& overlayObject = overlay.GetGameObject();
    engine::GameObject& bodyObject = body.GetGameObject();
    // The layout is copied only between siblings, because anchors and anchored position are
    // relative to the parent. An overlay under another parent keeps its own layout.
    if (overlayObject.Parent() == bodyObject.Parent()) {
        engine::RectTransform* from = bodyObject.GetComponent<engine::RectTransform>();
        engine::RectTransform* to = overlayObject.GetComponent<engine::RectTransform>();
        if (from && to) {
            to->SetAnchorMin(from->AnchorMin());
            to->SetAnchorMax(from->AnchorMax());
            to->SetAnchoredPosition(from->AnchoredPosition());
            to->SetSizeDelta(from->SizeDelta());
            to->SetPivot(from->Pivot());
        }
        overlayObject.GetTransform().SetLocalRotation(bodyObject.GetTransform().LocalRotation());
        overlayObject.GetTransform().SetLocalScale(bodyObject.GetTransform().LocalScale());
    }
    // From here on the steps run for an overlay under any parent. The largest int asks for the
    // last place among its siblings, since later siblings draw on top.
    overlayObject.SetSiblingIndex(std::numeric_limits<int>::max());
    if (engine::Image* drawn = overlay.Image()) drawn->SetEnabled(true);
    overlay.SetColor(engine::Color::White());
}

}  // namespace

WeaponIconSprites UIWeaponIconComposer::ResolveSprites(WeaponType type, WeaponGrade grade) {
    const MountAnimation frames = PlayerMountVisualRules::AnimationSpriteNames(type, grade);
    const std::string bodyName =
        frames.BodyFrames.empty() ? PlayerMountVisualRules::SpriteName(type, grade) : frames.BodyFrames.front();
    const std::string overlayName = frames.OverlayFrames.empty() ? std::string() : frames.OverlayFrames.front();
    WeaponIconSprites sprites;
    sprites.Body = ThemeSpriteResolver::PlayerMountSprite(bodyName);
    // A blank name skips the lookup and leaves Overlay empty, which Apply reads as a weapon with
    // no overlay.
    if (!NumberText::IsBlank(overlayName)) sprites.Overlay = ThemeSpriteResolver::PlayerMountSprite(overlayName);
    return sprites;
}

void UIWeaponIconComposer::Apply(halvicorn::UI_Image* body, engine::Ref<halvicorn::UI_Image>& overlay,
                                 const WeaponInstance& weapon) {
    const WeaponIconSprites sprites = ResolveSprites(weapon);
    Apply(body, overlay, sprites.Body, sprites.Overlay);
}

void UIWeaponIconComposer::Apply(halvicorn::UI_Image* body, engine::Ref<halvicorn::UI_Image>& overlay,
                                 const engine::SpriteHandle& bodySprite, const engine::SpriteHandle& overlaySprite) {
    if (!body) return;
    ShowPicture(*body, bodySprite, bodySprite != nullptr);
    // With no overlay sprite and an empty slot there is no known widget to hide, so the search is
    // skipped. With a widget in the slot the draw goes on and hides it.
    if (!overlaySprite && !overlay) return;
    halvicorn::UI_Image* found = ResolveOverlay(*body, overlay, overlaySprite != nullptr);
    if (!found) return;
    PlaceOver(*found, *body);
    // The overlay shows only when both sprites exist, so it is never left visible without its
    // body.
    ShowPicture(*found, overlaySprite, bodySprite && overlaySprite);
}

void UIWeaponIconComposer::Clear(halvicorn::UI_Image* body, halvicorn::UI_Image* overlay) {
    if (!overlay && body) {
        // The search fills a local Ref, so the caller's slot is not changed by clearing. Without a
        // body there is no place to search from, and only a given overlay is hidden.
        engine::Ref<halvicorn::UI_Image> found;
        overlay = ResolveOverlay(*body, found, false);
    }
    HidePicture(body);
    HidePicture(overlay);
}

}  // namespace quorbit
