#pragma once
// Gives target models their pooled views only while they are, or are about to be, on screen, and takes
// the views back once they have left it. Each pass examines a window of the models that moves round the
// list (the caller keeps the cursor), so a stage of many targets spreads its attaching over frames.

#include <functional>

#include "engine/camera/Camera.h"

namespace quorbit {

class TargetFieldCore;
class TargetModel;
class TargetView;

class TargetViewVirtualizer {
public:
    TargetViewVirtualizer() = delete;

    static constexpr int ScanBudget = 64;        // models examined by a normal pass
    static constexpr int AttachBudget = 3;       // views attached by a normal pass
    static constexpr int ForceAttachBudget = 8;  // non-boss views attached by a forced pass
    static constexpr int DetachBudget = 16;      // views detached by a pass
    static constexpr float AttachViewportPadding = 0.03f;
    static constexpr float DetachViewportMargin = 0.22f;

    // What the field decides for the virtualiser. Attach and Detach do the work (and clear the target
    // selection); a failed attach still counts against the budget.
    struct Hooks {
        // False keeps a model without a view, however close (an air-shooter target outside the current wave).
        std::function<bool(const TargetModel&)> InCurrentWave;
        // The view stays while offscreen (an invasion target of the current wave).
        std::function<bool(const TargetModel&)> KeepsViewOffscreen;
        std::function<TargetView*(TargetModel&)> Attach;
        std::function<void(TargetModel&, TargetView&)> Detach;
    };

    // One pass over the core's models from the cursor. A forced pass examines every model, never detaches
    // and puts the cursor back to 0; a normal one examines up to 64 from the cursor, stops after 3
    // attachments, and moves the cursor by 64 however early it stopped. Bosses attach past every budget
    // and never detach.
    static void Pass(const TargetFieldCore& targets, const engine::Camera* camera, bool forceAttach, int& scanIndex,
                     const Hooks& hooks);

    // Without camera every model attaches; else on screen within 0.03.
    static bool ShouldAttach(const engine::Camera* camera, const TargetModel& target);
    // Not for a boss, without camera or for a view that must stay; else once it is beyond 0.22 off screen.
    static bool ShouldDetach(const engine::Camera* camera, const TargetModel& target, const TargetView& view,
                             bool keepOffscreen);

private:
    static bool CanAttach(const TargetFieldCore& targets, const TargetModel& target, int attached, int attachBudget,
                          const Hooks& hooks);
};

}  // namespace quorbit
