#pragma once
// The milky way on the stage field: one target at the start, every broken target splitting into a fan
// of children over seven generations.

namespace quorbit {

class TargetModel;

class IMilkyWayContent {
public:
    virtual ~IMilkyWayContent() = default;

    // Parks every target and brings the first into play; the line stream's first activation.
    virtual void InitializeMilkyWayMatryoshka() = 0;
    // A target broke: its children follow at the next update (generations 0 to 5 only).
    virtual void QueueMilkyWaySplit(TargetModel& parent) = 0;
    // Releases queued splits, flies split targets and pushes overlapping ones apart; from the line stream.
    virtual void UpdateMilkyWayMatryoshka(float dt) = 0;
    // Forgets the splits; when the field's targets are released.
    virtual void ResetMilkyWayRuntime() = 0;
};

}  // namespace quorbit
