#pragma once
// The services as the game has them until the modes and the result presentation land: no switch
// runs, no content has a time-over rule or a line stream, nothing presents a result, and the
// analytics record nothing.
#include "field/IStageFieldServices.h"

namespace quorbit {

class DefaultStageFieldServices final : public IStageFieldServices {
public:
    bool IsContentSwitching() const override { return false; }
    float GameplaySpeedMultiplier() const override;
    bool IsTimeOverSuccess(ContentType) const override { return false; }
    bool UsesLineStream(ContentType) const override { return false; }
    int Columns(ContentType, int fallback) const override { return fallback; }
    float InvasionProgress01() const override { return 0; }
    void PrepareOnlineStageAdvance() override {}
    void BeginResultPresentation(bool) override {}
    bool IsResultPresentationPlaying() const override { return false; }
    void TrackLevelAttempt(int) override {}
    void TrackLevelTimeout(int) override {}
};

}  // namespace quorbit
