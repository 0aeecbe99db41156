// The content controller's weekly boss outcomes: the arena's end is settled by the weekly boss progress,
// shown on the result panel, and the tower's screens reopen once the default content is back.
#include <utility>

#include "modes/ContentController.h"
#include "modes/ContentResultViews.h"
#include "modes/weeklyboss/WeeklyBossDebugArena.h"
#include "modes/weeklyboss/WeeklyBossProgress.h"
#include "modes/weeklyboss/WeeklyBossSettlementResult.h"

namespace quorbit {

bool ContentController::TrySettleWeeklyBoss(MapModule& module, bool cleared) {
    auto* arena = dynamic_cast<WeeklyBossDebugArena*>(&module);
    if (!weeklyBossActive_ || !arena) return false;
    const WeeklyBossSettlementResult result = cleared ? WeeklyBossProgress::Complete(arena->DamageRatio())
                                                      : WeeklyBossProgress::Fail(arena->DamageRatio());
    // The controller's own run names the day: a settlement refused while value changes are locked
    // carries no run.
    const WeeklyBossTowerDay day = weeklyBossRun_.Day();
    auto returnToTower = [self = engine::Ref<ContentController>(this), day] {
        if (self) self->ReturnToSubjugation(day);
    };
    IContentResultViews* views = ContentResultViews::Current();
    if (!views || !views->ShowWeeklyBossResult(result, cleared, returnToTower)) returnToTower();
    return true;
}

void ContentController::ResolveDeferredWeeklyBossState() {
    auto* arena = dynamic_cast<WeeklyBossDebugArena*>(currentModule_.Get());
    if (!arena) return;
    if (arena->BattleState() == WeeklyBossBattleState::TimedOut)
        OnModuleFailed(*arena);
    else if (arena->BattleState() == WeeklyBossBattleState::Cleared)
        OnModuleCleared(*arena);
}

void ContentController::ReturnToSubjugation(WeeklyBossTowerDay day) {
    subjugationReturnDay_ = day;
    subjugationReturnPending_ = true;
    Enter(defaultContent_);
}

void ContentController::ShowPendingSubjugationReturn() {
    if (!subjugationReturnPending_ || currentContent_ != defaultContent_) return;
    subjugationReturnPending_ = false;
    if (IContentResultViews* views = ContentResultViews::Current()) views->ShowWeeklyBossEntry(subjugationReturnDay_);
}

}  // namespace quorbit
