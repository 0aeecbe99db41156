#pragma once
// The neighbouring services the stage field consults: the mode switcher, the content's rules and
// pattern, the invasion session, the time boost, the stage-result presentation and the stage
// analytics. One instance serves a field; tests give a recording one.
#include "core/data/ContentType.h"

namespace quorbit {

class IStageFieldServices {
public:
    virtual ~IStageFieldServices() = default;

    // A mode switch runs.
    virtual bool IsContentSwitching() const = 0;
    // 2 while the time boost runs, else 1.
    virtual float GameplaySpeedMultiplier() const = 0;
    // The content is won by outlasting its time limit.
    virtual bool IsTimeOverSuccess(ContentType content) const = 0;
    // The content's targets come as a line stream.
    virtual bool UsesLineStream(ContentType content) const = 0;
    // The content's column count; the fallback when it has none.
    virtual int Columns(ContentType content, int fallback) const = 0;
    // The line stream's values of the content's pattern; each the fallback when the content has none.
    // Its lines slide towards the fail line.
    virtual bool PushesLineToBottom(ContentType content) const = 0;
    virtual float HoldViewportY(ContentType content, float fallback) const = 0;
    // The line intro's seconds; the air-shooter wave intro's when the content has none.
    virtual float IntroDuration(ContentType content) const = 0;
    virtual float MoveSpeed(ContentType content, float fallback) const = 0;
    virtual float ResolveFailViewportY(ContentType content, float playerViewportY, float fallback) const = 0;

    // The invasion session's progress, 0..1.
    virtual float InvasionProgress01() const = 0;
    struct InvasionContact {
        bool Applied = false;
        // The contact took the last life.
        bool Defeated = false;
    };
    // An enemy touches the player at the game time: at most one life a second is taken.
    virtual InvasionContact TryApplyInvasionContact(float time) = 0;

    virtual void PrepareOnlineStageAdvance() = 0;
    virtual void BeginResultPresentation(bool cleared) = 0;
    virtual bool IsResultPresentationPlaying() const = 0;

    virtual void TrackLevelAttempt(int stage) = 0;
    virtual void TrackLevelTimeout(int stage) = 0;
};

}  // namespace quorbit
