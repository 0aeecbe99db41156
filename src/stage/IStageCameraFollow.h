#pragma once
// The camera's follow of the player on the stage field, and the zoom of the content it plays.
namespace quorbit {

class IStageCameraFollow {
public:
    virtual ~IStageCameraFollow() = default;
    // One frame's smooth follow; seconds of frame time, never boosted.
    virtual void Follow(float dt) = 0;
    // Places the camera at once.
    virtual void FollowImmediate() = 0;
    // The milky way's zoomed-out camera; applying it again keeps the size.
    virtual void ApplyMilkyWayCameraZoom() = 0;
    // Undoes the milky-way zoom when it is in force.
    virtual void RestoreMilkyWayCameraZoom() = 0;
};

}  // namespace quorbit
