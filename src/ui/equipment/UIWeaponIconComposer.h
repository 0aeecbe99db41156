#pragma once
// Draws a weapon's icon as a body picture with an optional overlay picture on top. The overlay widget is
// "imgWeapon_Overlay" beside the body (else inside the enclosing dex cell); the caller keeps it in its
// own slot so later draws skip the search.

#include "core/data/WeaponGrade.h"
#include "core/data/WeaponType.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UI_Image.h"
#include "progression/WeaponInstance.h"

namespace quorbit {

struct WeaponIconSprites {
    engine::SpriteHandle Body;
    engine::SpriteHandle Overlay;  // none when the weapon has no overlay frames
};

class UIWeaponIconComposer {
public:
    UIWeaponIconComposer() = delete;

    static constexpr const char* OverlayName = "imgWeapon_Overlay";

    // The first body and overlay frames of the mount art, the body falling back to its sprite name.
    static WeaponIconSprites ResolveSprites(WeaponType type, WeaponGrade grade);
    static WeaponIconSprites ResolveSprites(const WeaponInstance& weapon) {
        return ResolveSprites(weapon.Type, weapon.Grade);
    }

    static void Apply(halvicorn::UI_Image* body, engine::Ref<halvicorn::UI_Image>& overlay, const WeaponInstance& weapon);
    static void Apply(halvicorn::UI_Image* body, engine::Ref<halvicorn::UI_Image>& overlay, const engine::SpriteHandle& bodySprite,
                      const engine::SpriteHandle& overlaySprite);
    // Empties and hides both; the overlay is searched for (silently) when none is given.
    static void Clear(halvicorn::UI_Image* body, halvicorn::UI_Image* overlay);
};

}  // namespace quorbit
