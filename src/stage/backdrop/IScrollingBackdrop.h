#pragma once
// The stage's scrolling backdrop as the field drives it: the component of the backdrop template
// implements it. It takes its layers from the current stage layout (IStageBackdropLayout).

#include <optional>

#include "engine/camera/Camera.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace quorbit {

class IScrollingBackdrop {
public:
    virtual ~IScrollingBackdrop() = default;

    // Sets up the stage layout's layers for the stage (which picks their sprites) along the normalised
    // direction; the current set-up stays when sprites and flags are unchanged.
    virtual void Configure(engine::Camera& camera, engine::Vector3 direction, int stage, bool worldLocked,
                           bool singleTile, bool horizontalThreeTileMap) = 0;
    // The rotation in degrees and travel speed the layers use each frame; a negative speed lets each
    // scrolling layer take its own. World-locked and single-tile layers do not scroll.
    virtual void SetWorldMotion(float rotationDegrees, float travelSpeed) = 0;
    // The world rectangle of the first layer's tiles, for the horizontal three-tile map only.
    virtual std::optional<engine::Rect> TryGetWorldBounds() const = 0;
};

}  // namespace quorbit
