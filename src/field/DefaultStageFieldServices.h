#pragma once
// The services as the game has them until the modes land: no switch runs, no content has a time-over
// rule or a line stream, and the analytics record nothing. The online advance and the result
// presentation are the main stage's.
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
    void PrepareOnlineStageAdvance() override;
    void BeginResultPresentation(bool cleared) override;
    bool IsResultPresentationPlaying() const override;
    void TrackLevelAttempt(int) override {}
    void TrackLevelTimeout(int) override {}
};

}  // namespace quorbit
