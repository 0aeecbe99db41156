#include "presentation/CombatHudViews.h"

#include <utility>

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

std::shared_ptr<ICombatHudViews>& Installed() {
    static std::shared_ptr<ICombatHudViews> views;
    return views;
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &CombatHudViews::ResetStatics);

void CombatHudViews::Install(std::shared_ptr<ICombatHudViews> views) { Installed() = std::move(views); }

ICombatHudViews* CombatHudViews::Current() { return Installed().get(); }

void CombatHudViews::ResetStatics() { Installed().reset(); }

}  // namespace quorbit
