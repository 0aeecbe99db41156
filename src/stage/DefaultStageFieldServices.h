#pragma once
// The services of a field without the modes: no content has a time-over rule, a line stream or an invasion
// session, and the analytics record nothing. The online advance and the result presentation are the main
// stage's; a switch runs while the mode switcher that built the field says so. The modes derive their
// answers from these.
#include <functional>
#include <utility>

#include "stage/IStageFieldServices.h"

namespace quorbit {

class DefaultStageFieldServices : public IStageFieldServices {
public:
    // Without the switcher's answer no switch ever runs.
    explicit DefaultStageFieldServices(std::function<bool()> contentSwitching = {})
        : contentSwitching_(std::move(contentSwitching)) {}

    bool IsContentSwitching() const override { return contentSwitching_ && contentSwitching_(); }
    float GameplaySpeedMultiplier() const override;
    bool IsTimeOverSuccess(ContentType) const override { return false; }
    bool UsesLineStream(ContentType) const override { return false; }
    int Columns(ContentType, int fallback) const override { return fallback; }
    bool PushesLineToBottom(ContentType) const override { return false; }
    float HoldViewportY(ContentType, float fallback) const override { return fallback; }
    float IntroDuration(ContentType) const override;
    float MoveSpeed(ContentType, float fallback) const override { return fallback; }
    float ResolveFailViewportY(ContentType, float, float fallback) const override { return fallback; }
    float InvasionProgress01() const override { return 0; }
    InvasionContact TryApplyInvasionContact(float) override { return {}; }
    void PrepareOnlineStageAdvance() override;
    void BeginResultPresentation(bool cleared) override;
    bool IsResultPresentationPlaying() const override;
    void TrackLevelAttempt(int) override {}
    void TrackLevelTimeout(int) override {}

private:
    std::function<bool()> contentSwitching_;
};

}  // namespace quorbit
