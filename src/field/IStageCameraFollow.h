#pragma once
// The camera's follow of the player on the stage field.
namespace quorbit {

class IStageCameraFollow {
public:
    virtual ~IStageCameraFollow() = default;
    // One frame's smooth follow; seconds of frame time, never boosted.
    virtual void Follow(float dt) = 0;
    // Places the camera at once.
    virtual void FollowImmediate() = 0;
};

}  // namespace quorbit
