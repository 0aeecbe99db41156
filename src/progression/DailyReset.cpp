/*
 * Passes one daily reset on to the systems that keep daily state and then announces it through
 * Changed. InstallMonitor sets up the object that carries the reset monitor.
 */
#include "progression/DailyReset.h"

#include "core/reddot/RedDotManager.h"
#include "core/reddot/ServiceRootRedDot.h"
#include "core/shop/ServiceRootShop.h"
#include "core/shop/ShopManager.h"
#include "engine/core/Statics.h"
#include "engine/scene/GameObject.h"
#include "progression/Attendance.h"
#include "progression/DailyResetMonitor.h"
#include "progression/ModeProgress.h"
#include "progression/SeasonPass.h"

namespace quorbit {
namespace {

ENGINE_REGISTER_STATICS(Game, &DailyReset::ResetStatics);

}  // namespace

void DailyReset::InstallMonitor() {
    // A repeated call does nothing while a monitor exists, so there is no second one.
    if (DailyResetMonitor::Instance()) return;
    engine::GameObject& object = engine::GameObject::Create(std::string(DailyResetMonitor::ObjectName));
    object.SetPersistent(true);
    object.AddComponent<DailyResetMonitor>();
}

void DailyReset::ApplyDailyReset() {
    // The shop and the red dots are skipped when their current instance is null; the remaining
    // steps still run.
    if (ShopManager* shop = ServiceRootShop::Current()) shop->RefreshDailyState();
    ModeProgress::RefreshDailyEntryCounts();
    SeasonPass::RefreshDailyState();
    Attendance::RefreshDailyState();
    // The dots come after the daily states, so they are refreshed against the new day. Changed
    // follows last, when its subscribers can read the refreshed state.
    if (RedDotManager* redDots = ServiceRootRedDot::Current()) redDots->RefreshAll();
    Changed().Raise();
}

// The root installs its shop last, once every manager is initialised, and removes it when cleared.
bool DailyReset::ServiceRootReady() { return ServiceRootShop::Current() != nullptr; }

engine::Event<>& DailyReset::Changed() {
    static engine::Event<> changed;
    return changed;
}

void DailyReset::ResetStatics() { Changed().Clear(); }

}  // namespace quorbit
