/*
 * Binds a cat and its mount to a data source, then copies that source into the scene each frame.
 * Both Bind overloads end in BindCommon, which finds the parts, sorts them, resets motion and
 * dresses them; after that Sync drives position, colour, motion, frames and turning in that order.
 * Skin changes and weapon shots arrive between frames through event connections that capture this
 * view. OnDespawnedToPool cuts those connections, restores the pose while the part handles are
 * still held, and only then drops them. Binding clears the aim callbacks, so BindAim has to follow
 * Bind.
 */
#include "actors/view/PlayerView.h"

#include <algorithm>
#include <utility>

#include "core/data/rows/SkinRow.h"
#include "core/scene/TransformFinder.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "presentation/ThemeSpriteResolver.h"
#include "progression/Skins.h"

namespace quorbit {

using engine::Vector3;

ENGINE_REGISTER_COMPONENT(PlayerView, "PlayerView");

namespace {

constexpr const char* kOwner = "PlayerView";

engine::GameObject* NodeOf(engine::SpriteRenderer* renderer) { return renderer ? &renderer->GetGameObject() : nullptr; }

Vector3 ScaleOf(const engine::GameObject* node) { return node ? node->GetTransform().LocalScale() : Vector3::One(); }

// Writes local values, so the result is relative to the parent; a missing node is skipped.
void Pose(engine::GameObject* node, Vector3 position, Vector3 scale) {
    if (!node) return;
    engine::Transform& transform = node->GetTransform();
    transform.SetLocalPosition(position);
    transform.SetLocalRotation(engine::Quaternion::Identity());
    transform.SetLocalScale(scale);
}

}  // namespace

void PlayerView::Bind(std::shared_ptr<const PlayerModel> model, engine::Color normal, engine::Color boost) {
    // The old skin connection goes first, so no skin change reaches the view while its source and
    // parts are being swapped. BindCommon makes the new one.
    skinChanged_.Disconnect();
    model_ = std::move(model);
    position_ = nullptr;
    isMainPlayer_ = true;
    BindCommon(normal, boost);
}

void PlayerView::Bind(PositionSource position, engine::Color normal, engine::Color boost) {
    skinChanged_.Disconnect();
    // Just one of the two sources is held at a time, and isMainPlayer_ tells Sync which one to
    // read.
    model_ = nullptr;
    position_ = std::move(position);
    isMainPlayer_ = false;
    BindCommon(normal, boost);
}

// The order matters: sorting, motion and skin all work on the handles that CacheParts fills, and
// sorting also needs isMainPlayer_, which both callers set beforehand.
void PlayerView::BindCommon(engine::Color normal, engine::Color boost) {
    ClearAim();
    CacheParts();
    ApplyActorSorting();
    ResetMotion();
    normal_ = normal;
    boost_ = boost;
    ApplySkin();
    skinChanged_ = engine::ScopedConnection<>(Skins::Changed(), [this] { ApplySkin(); });
}

void PlayerView::ClearAim() {
    hasAimTarget_ = nullptr;
    aimTarget_ = nullptr;
    aimTurnSpeed_ = nullptr;
    allowAimRotation_ = nullptr;
    // The headings go with the callbacks, so the next aim starts from the mount's angle and
    // carries no turning speed over from the last one.
    ResetHeadings();
}

void PlayerView::CacheParts() {
    const engine::GameObject& self = GetGameObject();
    bodyRenderer_ = TransformFinder::Component<engine::SpriteRenderer>(&self, "Body", kOwner);
    catRenderer_ = TransformFinder::Component<engine::SpriteRenderer>(&self, "Player_Cat", kOwner);
    faceRenderer_ = TransformFinder::Component<engine::SpriteRenderer>(&self, "Player_Face", kOwner);
    mountNode_ = TransformFinder::Child(&self, "View", kOwner);
    muzzleAnchor_ = TransformFinder::TryChild(&self, "MuzzleAnchor");
    catNode_ = NodeOf(catRenderer_.Get());
    faceNode_ = NodeOf(faceRenderer_.Get());
    // The scales found here become the rest scales that every squash multiplies, so the nodes must
    // be unsquashed at this moment. OnDespawnedToPool writes them back for the next binding.
    mountBaseScale_ = ScaleOf(mountNode_.Get());
    catBaseScale_ = ScaleOf(catNode_.Get());
    faceBaseScale_ = ScaleOf(faceNode_.Get());
}

void PlayerView::ResetMotion() {
    // A random start within one full turn of the sine keeps several figures from bobbing in step.
    idlePhase_ = engine::Random::Shared().Value() * 2 * engine::Mathf::kPi;
    recoil_.Reset();
    if (engine::GameObject* mount = mountNode_.Get()) {
        mount->GetTransform().SetLocalPosition(Vector3::Zero());
        mount->GetTransform().SetLocalScale(mountBaseScale_);
    }
    if (engine::GameObject* cat = catNode_.Get()) cat->GetTransform().SetLocalScale(catBaseScale_);
    if (engine::GameObject* face = faceNode_.Get()) face->GetTransform().SetLocalScale(faceBaseScale_);
}

// Runs at binding and again on every skin change. A picture that does not resolve leaves the
// sprite already shown, and without a row that has a visual nothing is touched, the mount
// included.
void PlayerView::ApplySkin() {
    const SkinRow* row = Skins::EquippedRow();
    if (!row || !row->HasVisual()) return;
    if (engine::SpriteRenderer* cat = catRenderer_.Get())
        if (auto sprite = ThemeSpriteResolver::PlayerCatSprite(row->CatIndex)) cat->sprite = std::move(sprite);
    if (engine::SpriteRenderer* face = faceRenderer_.Get())
        if (auto sprite = ThemeSpriteResolver::PlayerFaceSprite(row->FaceIndex)) face->sprite = std::move(sprite);
    ApplyMount();
}

void PlayerView::ApplyActorSorting() {
    // Priority 1 shifts a companion by 16: its mount goes from -20 to -4, its cat from -17 to -1
    // and its face from -16 to 0. The main player has no shift.
    const int offset = isMainPlayer_ ? 0 : CompanionSortingOrderStride * companionSortingPriority_;
    const auto sort = [](engine::SpriteRenderer* renderer, int order) {
        if (!renderer) return;
        renderer->sortingLayerName = PlayerSortingLayer;
        renderer->sortingOrder = order;
    };
    sort(bodyRenderer_.Get(), offset + (isMainPlayer_ ? PlayerBodySortingOrder : CompanionBodySortingOrder));
    sort(catRenderer_.Get(), offset + (isMainPlayer_ ? PlayerCatSortingOrder : CompanionCatSortingOrder));
    sort(faceRenderer_.Get(), offset + (isMainPlayer_ ? PlayerFaceSortingOrder : CompanionFaceSortingOrder));
    sort(mountOverlayRenderer_.Get(), OverlaySortingOrder());
}

int PlayerView::OverlaySortingOrder() const {
    return isMainPlayer_ ? PlayerMountOverlaySortingOrder
                         : CompanionSortingOrderStride * companionSortingPriority_ + CompanionMountOverlaySortingOrder;
}

void PlayerView::SetCompanionSortingPriority(int priority) {
    if (isMainPlayer_) return;
    priority = std::max(0, priority);
    if (priority == companionSortingPriority_) return;
    companionSortingPriority_ = priority;
    ApplyActorSorting();
}

void PlayerView::FlashDamage(float duration) {
    if (!isMainPlayer_) return;
    // The longer time wins, so a short hit during a long flash does not cut it off; a negative
    // duration counts as 0.
    damageFlashTimer_ = std::max(damageFlashTimer_, std::max(0.0f, duration));
}

void PlayerView::BindAim(Flag hasAimTarget, Point aimTarget, Speed aimTurnSpeed, Flag allowAimRotation) {
    hasAimTarget_ = std::move(hasAimTarget);
    aimTarget_ = std::move(aimTarget);
    aimTurnSpeed_ = std::move(aimTurnSpeed);
    allowAimRotation_ = std::move(allowAimRotation);
}

void PlayerView::BindManualMoveDirection(Flag hasDirection, Point direction) {
    hasManualMoveDirection_ = std::move(hasDirection);
    manualMoveDirection_ = std::move(direction);
}

void PlayerView::BindWeaponModel(std::shared_ptr<CompanionModel> model) {
    // Binding the same weapon again keeps the existing connection. For a different one the old
    // connection is cut before its model is let go.
    if (model == weaponModel_) return;
    fired_.Disconnect();
    weaponModel_ = std::move(model);
    if (weaponModel_)
        fired_ = engine::ScopedConnection<const ShotVisual&>(weaponModel_->Fired,
                                                             [this](const ShotVisual& shot) { OnWeaponFired(shot); });
}

// Without a source the whole frame is skipped, so motion, frames and turning stand still too. The
// position is written before the turning because the aim direction is measured from it.
void PlayerView::Sync() {
    const float dt = engine::Time::DeltaTime();
    engine::Transform& transform = GetTransform();
    engine::Color color = normal_;
    if (isMainPlayer_) {
        if (!model_) return;
        transform.SetPosition(model_->Position);
        // Damage outranks boost. The timer is tested before it is reduced, so the frame that uses
        // it up is still red: 0.05 s at 0.02 s a frame gives three red frames.
        if (damageFlashTimer_ > 0) {
            damageFlashTimer_ = std::max(0.0f, damageFlashTimer_ - dt);
            color = {1, 0, 0, 1};
        } else if (model_->Boosting) {
            color = boost_;
        }
    } else {
        if (!position_) return;
        transform.SetPosition(position_());
    }
    ApplyActorColor(color);
    ApplyVisualMotion(dt, static_cast<float>(engine::Time::TimeSinceStart()));
    AnimateMount(dt);
    RotateFaceTowardAim(dt);
}

// The face and the mount overlay keep their own colours.
void PlayerView::ApplyActorColor(engine::Color color) {
    if (engine::SpriteRenderer* body = bodyRenderer_.Get()) body->color = color;
    if (engine::SpriteRenderer* cat = catRenderer_.Get()) cat->color = color;
}

void PlayerView::OnDespawnedToPool() {
    skinChanged_.Disconnect();
    BindWeaponModel(nullptr);
    model_ = nullptr;
    position_ = nullptr;
    ClearAim();
    BindManualMoveDirection(nullptr, nullptr);
    GetTransform().SetRotation(engine::Quaternion::Identity());
    Pose(mountNode_.Get(), Vector3::Zero(), mountBaseScale_);
    Pose(catNode_.Get(), DefaultRiderLocalPosition, catBaseScale_);
    // The face goes back to its own current position because this class never moves it; only its
    // turn and scale need restoring.
    if (engine::GameObject* face = faceNode_.Get()) Pose(face, face->GetTransform().LocalPosition(), faceBaseScale_);
    // The overlay object stays in the hierarchy, hidden. SetMountOverlay looks for it by name
    // before making another.
    if (engine::SpriteRenderer* overlay = mountOverlayRenderer_.Get()) overlay->GetGameObject().SetActive(false);
    // Last of the steps on the parts, since the posing above still reaches them through these
    // handles.
    ForgetParts();
    isMainPlayer_ = false;
    companionSortingPriority_ = 0;
    damageFlashTimer_ = 0;
    hasMount_ = false;
    bodyFrames_.Reset();
    overlayFrames_.Reset();
    recoil_.Reset();
    idlePhase_ = 0;
}

void PlayerView::ForgetParts() {
    bodyRenderer_ = nullptr;
    catRenderer_ = nullptr;
    faceRenderer_ = nullptr;
    mountOverlayRenderer_ = nullptr;
    mountNode_ = nullptr;
    muzzleAnchor_ = nullptr;
    catNode_ = nullptr;
    faceNode_ = nullptr;
}

}  // namespace quorbit
