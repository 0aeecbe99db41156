/*
 * Forwards line hits to one installed function pointer. The registered reset clears that pointer,
 * so the drawing must be installed again before later hits show.
 */
#include "world/combat/CombatHitFeedback.h"

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

CombatHitFeedback::LineHitShow lineHitShow = nullptr;

}  // namespace

ENGINE_REGISTER_STATICS(Game, &CombatHitFeedback::ResetStatics);

void CombatHitFeedback::InstallLineHit(LineHitShow show) { lineHitShow = show; }

void CombatHitFeedback::LineHit(engine::Vector3 position, engine::Vector3 direction) {
    if (lineHitShow) lineHitShow(position, direction);
}

void CombatHitFeedback::ResetStatics() { lineHitShow = nullptr; }

}  // namespace quorbit
