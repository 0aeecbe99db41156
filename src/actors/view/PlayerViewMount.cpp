// The mount's picture, frames and overlay, and where its shots leave.
#include <string>
#include <utility>
#include <vector>

#include "actors/view/PlayerView.h"
#include "core/data/EnumNames.h"
#include "core/scene/TransformFinder.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/text/Format.h"
#include "presentation/PlayerMountVisualRules.h"
#include "presentation/ThemeSpriteResolver.h"
#include "projectiles/WeaponShotVisualGeometry.h"

namespace quorbit {

using engine::Vector3;

namespace {

// Names that do not resolve are left out, so the list can be shorter than the names or empty. A
// list cut down to one frame no longer animates.
std::vector<engine::SpriteHandle> LoadMountSprites(const std::vector<std::string>& names) {
    std::vector<engine::SpriteHandle> sprites;
    for (const std::string& name : names)
        if (auto sprite = ThemeSpriteResolver::PlayerMountSprite(name)) sprites.push_back(std::move(sprite));
    return sprites;
}

// Centred on the picture, AutoMuzzleInset below its top edge, in the renderer's frame.
Vector3 AutoMuzzleLocalPosition(const engine::Sprite& sprite) {
    const engine::Vector2 size = sprite.UnitSize();
    // The pivot is a fraction of the size, so this is the lower left corner seen from the pivot. A
    // 1 by 2 picture with its pivot at the centre has its corner at (-0.5, -1) and its muzzle at
    // (0, 0.82).
    const engine::Vector2 min = engine::Vector2::Scale(sprite.pivot, size) * -1.0f;
    return {min.x + size.x * 0.5f, min.y + size.y - PlayerView::AutoMuzzleInset, 0};
}

}  // namespace

void PlayerView::SetMount(WeaponType type, WeaponGrade grade) {
    mountType_ = type;
    mountGrade_ = grade;
    // The choice is kept even when no body is bound yet; ApplySkin calls ApplyMount again once the
    // parts are found.
    hasMount_ = true;
    ApplyMount();
}

void PlayerView::ApplyMount() {
    engine::SpriteRenderer* body = bodyRenderer_.Get();
    if (!hasMount_ || !body) return;
    ConfigureMountAnimation();
    const std::string name = PlayerMountVisualRules::SpriteName(mountType_, mountGrade_);
    if (auto sprite = ThemeSpriteResolver::PlayerMountSprite(name)) {
        body->sprite = std::move(sprite);
        // The rider's seat belongs to the new picture, so the cat moves only when that picture was
        // found.
        if (engine::GameObject* cat = catNode_.Get())
            cat->GetTransform().SetLocalPosition(PlayerMountVisualRules::RiderLocalPosition(mountType_, mountGrade_));
        return;
    }
    engine::Log::Error(engine::Format("[PlayerView] Missing mount sprite '{0}' for grade '{1}' type '{2}'.", name,
                                      EnumName(mountGrade_), EnumName(mountType_)));
}

void PlayerView::ConfigureMountAnimation() {
    // Clearing and hiding come first, so a weapon with no overlay frames does not go on showing
    // the overlay of the one before.
    bodyFrames_.Reset();
    overlayFrames_.Reset();
    SetMountOverlay(nullptr, false);
    const MountAnimation names = PlayerMountVisualRules::AnimationSpriteNames(mountType_, mountGrade_);
    bodyFrames_.Configure(LoadMountSprites(names.BodyFrames), names.BodyFrameInterval);
    overlayFrames_.Configure(LoadMountSprites(names.OverlayFrames), names.OverlayFrameInterval);
    // The first frame is shown here because Step hands out a frame only when it advances. An
    // overlay of one frame never advances, so this is its only assignment.
    if (!overlayFrames_.Frames().empty()) SetMountOverlay(overlayFrames_.Frames().front(), true);
}

void PlayerView::SetMountOverlay(engine::SpriteHandle sprite, bool active) {
    if (!mountOverlayRenderer_) {
        engine::GameObject* overlay = TransformFinder::TryChild(&GetGameObject(), "MountOverlay");
        // Hiding an overlay that was never made creates nothing. Past this block the renderer
        // handle is set, which the dereference below relies on.
        if (!overlay && !active) return;
        engine::SpriteRenderer* body = bodyRenderer_.Get();
        engine::GameObject& parent = body ? body->GetGameObject() : GetGameObject();
        if (!overlay) overlay = &engine::GameObject::Create("MountOverlay", &parent);
        // Placed under the body with a neutral local pose, the overlay lies exactly on the mount
        // picture and follows its turns and squashes.
        overlay->SetParent(&parent, false);
        engine::Transform& transform = overlay->GetTransform();
        transform.SetLocalPosition(Vector3::Zero());
        transform.SetLocalRotation(engine::Quaternion::Identity());
        transform.SetLocalScale(Vector3::One());
        auto* renderer = overlay->GetComponent<engine::SpriteRenderer>();
        mountOverlayRenderer_ = renderer ? renderer : &overlay->AddComponent<engine::SpriteRenderer>();
    }
    engine::SpriteRenderer& renderer = *mountOverlayRenderer_;
    renderer.sprite = std::move(sprite);
    renderer.color = engine::Color::White();
    renderer.sortingLayerName = PlayerSortingLayer;
    // Set here as well as in ApplyActorSorting, since an overlay made after binding has missed
    // that call.
    renderer.sortingOrder = OverlaySortingOrder();
    renderer.SetEnabled(active);
    renderer.GetGameObject().SetActive(active);
}

// Step returns an empty handle on frames where nothing advances, and the sprite then stays as it
// is. That is also how a mount without animation keeps the picture ApplyMount gave it.
void PlayerView::AnimateMount(float dt) {
    if (engine::SpriteRenderer* body = bodyRenderer_.Get())
        if (auto frame = bodyFrames_.Step(dt)) body->sprite = std::move(frame);
    if (engine::SpriteRenderer* overlay = mountOverlayRenderer_.Get())
        if (auto frame = overlayFrames_.Step(dt)) overlay->sprite = std::move(frame);
}

Vector3 PlayerView::MuzzleWorldPosition() const {
    if (const engine::SpriteRenderer* body = bodyRenderer_.Get()) {
        // Going through the body's transform carries its current turn, offset and scale into the
        // muzzle, so the point is as recent as the last Sync.
        const engine::Transform& transform = body->GetTransform();
        if (const auto theme = PlayerMountVisualRules::TryMuzzleLocalPosition(mountType_, mountGrade_))
            return transform.TransformPoint(*theme);
        // Measured on the sprite now showing, so frames of different height move the point.
        if (body->sprite) return transform.TransformPoint(AutoMuzzleLocalPosition(*body->sprite));
    }
    if (const engine::GameObject* anchor = muzzleAnchor_.Get()) return anchor->GetTransform().Position();
    // The offset runs along the cat's own up axis and so follows the way the cat is turned.
    if (const engine::GameObject* cat = catNode_.Get())
        return cat->GetTransform().TransformPoint(WeaponShotVisualGeometry::ActorOriginLocalOffset +
                                                  Vector3::Up() * WeaponShotVisualGeometry::MuzzleForwardOffset);
    return GetTransform().Position();
}

// The result is never null, because the view's own object stands in for a missing body.
engine::GameObject* PlayerView::MuzzleParent() const {
    engine::SpriteRenderer* body = bodyRenderer_.Get();
    return body ? &body->GetGameObject() : &GetGameObject();
}

}  // namespace quorbit
