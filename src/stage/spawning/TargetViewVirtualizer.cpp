/*
 * Walks the field's models once per pass and hands views out or takes them back through the
 * caller's hooks. Pass picks the models to examine and keeps the counts, CanAttach checks wave and
 * capacity, and ShouldAttach and ShouldDetach judge the screen position. The only state kept
 * between passes is the caller's scanIndex.
 */
#include "stage/spawning/TargetViewVirtualizer.h"

#include <algorithm>

#include "presentation/InGameObjectPool.h"
#include "presentation/TargetView.h"
#include "stage/spawning/StageTargetManager.h"
#include "stage/spawning/TargetViewport.h"
#include "world/config/StageFieldTuning.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {

void TargetViewVirtualizer::Pass(const TargetFieldCore& targets, const engine::Camera* camera, bool forceAttach,
                                 int& scanIndex, const Hooks& hooks) {
    const auto models = targets.Targets();
    const int n = static_cast<int>(models.size());
    if (n == 0) return;
    const int window = std::min(n, ScanBudget);
    const int scanLimit = forceAttach ? n : window;
    const int attachBudget = forceAttach ? ForceAttachBudget : AttachBudget;
    int attached = 0;
    int detached = 0;
    for (int i = 0; i < scanLimit && (forceAttach || attached < attachBudget); ++i) {
        // The modulo wraps the window round the list and keeps a cursor valid after the list has
        // shrunk. With 100 models and the cursor at 64, a pass covers 64 to 99, then 0 to 27, and
        // leaves the cursor at 28.
        TargetModel& model = *models[static_cast<std::size_t>(forceAttach ? i : (scanIndex + i) % n)];
        if (model.IsBroken()) continue;
        if (TargetView* view = nullptr; targets.TryGetView(&model, view)) {
            if (!forceAttach && detached < DetachBudget &&
                ShouldDetach(camera, model, *view, hooks.KeepsViewOffscreen(model))) {
                hooks.Detach(model, *view);
                ++detached;
            }
        } else if (CanAttach(targets, model, attached, attachBudget, hooks) && ShouldAttach(camera, model)) {
            hooks.Attach(model);
            ++attached;
        }
    }
    scanIndex = forceAttach ? 0 : (scanIndex + window) % n;
}

bool TargetViewVirtualizer::CanAttach(const TargetFieldCore& targets, const TargetModel& target, int attached,
                                      int attachBudget, const Hooks& hooks) {
    if (!hooks.InCurrentWave(target)) return false;
    // A boss skips the budget, the view cap and the pool check, but not the wave check above.
    if (target.IsBoss()) return true;
    return attached < attachBudget &&
           static_cast<int>(targets.ActiveViews().size()) < StageFieldTuning::MaxActiveTargetViewCount() &&
           InGameObjectPool::CanSpawn(StageTargetManager::TargetTemplate);
}

bool TargetViewVirtualizer::ShouldAttach(const engine::Camera* camera, const TargetModel& target) {
    return camera == nullptr || target.IsBoss() ||
           TargetViewport::IsTargetInside(camera, &target, AttachViewportPadding);
}

bool TargetViewVirtualizer::ShouldDetach(const engine::Camera* camera, const TargetModel& target,
                                         const TargetView& view, bool keepOffscreen) {
    if (camera == nullptr || target.IsBoss() || keepOffscreen || view.PreserveAfterIntro()) return false;
    // The negated margin makes the leaving bounds wider than the entering ones, so a target
    // hovering at the edge does not attach and detach in turn. With a radius share of 0.05 it
    // attaches within 0.08 to 0.92 and detaches outside -0.17 to 1.17.
    return !TargetViewport::IsTargetInside(camera, &target, -DetachViewportMargin);
}

}  // namespace quorbit
