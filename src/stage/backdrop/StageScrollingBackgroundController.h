#pragma once
// Creates, configures, drives and releases a stage field's scrolling backdrop: one object made from
// the template "PF_ScrollingBackground" under the field's background group, whose component is the
// IScrollingBackdrop. Without a backdrop every operation does nothing or answers none.

#include <optional>

#include "engine/camera/Camera.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "stage/backdrop/IStageBackdropLayout.h"

namespace quorbit {

class IScrollingBackdrop;

class StageScrollingBackgroundController {
public:
    // The layout must outlive the controller.
    explicit StageScrollingBackgroundController(const IStageBackdropLayout& layout) : layout_(layout) {}

    // Releases the backdrop when the layout has no backdrop layers. Otherwise, given a root and a camera,
    // makes the backdrop once ("ScrollingBackground" under the root; a missing template is logged and
    // leaves none) and configures it with the direction, the stage and the flags.
    void Setup(engine::GameObject* root, engine::Camera* camera, engine::Vector3 direction, int stage, bool worldLocked,
               bool singleTile, bool horizontalThreeTileMap);
    // Destroys the backdrop's object, when there is one.
    void Release();
    void SetWorldMotion(float degrees, float travelSpeed);
    // The backdrop's world bounds; none without a backdrop or outside the horizontal three-tile map.
    std::optional<engine::Rect> TryGetWorldBounds() const;

private:
    IScrollingBackdrop* Backdrop() const;

    const IStageBackdropLayout& layout_;
    engine::ObjectHandle background_;
};

}  // namespace quorbit
