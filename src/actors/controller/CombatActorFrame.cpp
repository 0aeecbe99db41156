/*
 * Runs the recurring work on the spawned weapons: ticking their models, shifting the companions,
 * syncing views and letting companions join a player's straight shot. The emitter list also holds
 * the player's own weapon, so some loops leave it out. Views are synced before they are sorted,
 * because sorting reads their transforms.
 */
#include "actors/CompanionModel.h"
#include "actors/controller/CombatActorController.h"
#include "actors/emitter/WeaponEmitterView.h"
#include "actors/view/PlayerView.h"
#include "engine/math/Mathf.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

void CombatActorController::TickCompanions(float dt, float time) {
    coordinator_.BeginFrame();
    for (const engine::Ref<WeaponEmitterView>& emitter : companions_)
        if (emitter && emitter->Model()) emitter->Model()->Tick(dt, time);
}

void CombatActorController::TranslateCompanionsForPresentation(engine::Vector3 delta) {
    if (delta.SqrMagnitude() <= 0) return;
    for (const engine::Ref<WeaponEmitterView>& emitter : companions_) {
        if (!emitter) continue;
        const std::shared_ptr<CompanionModel>& model = emitter->Model();
        // The player's weapon model sits in the same list but must not be shifted with the
        // companions.
        if (model && model != playerWeaponModel_) model->TranslateForPresentation(delta);
    }
}

void CombatActorController::SyncViews(float) {
    if (PlayerView* view = playerView_.Get()) view->Sync();
    for (const engine::Ref<WeaponEmitterView>& emitter : companions_)
        if (emitter) emitter->Sync();
    for (const engine::Ref<PlayerView>& view : companionViews_)
        if (view) view->Sync();
    ApplyCompanionSortingByHorizontalPosition();
}

void CombatActorController::OnPlayerWeaponFired(const ShotVisual& shot) {
    if (!Ask(callbacks_.StraightShooterMode, false) || Ask(callbacks_.PlayerOmnidirectionalShooterMode, false))
        return;
    // A missing or broken live target falls back to the controller's target callback, whose answer
    // is checked for being broken as well.
    TargetModel* cue = shot.liveTarget && !shot.liveTarget->IsBroken() ? shot.liveTarget
                       : callbacks_.Target                              ? callbacks_.Target()
                                                                        : nullptr;
    if (!cue || cue->IsBroken()) return;
    // The first entry is the player's own weapon: the handler is only subscribed when slot 0 has a model.
    for (std::size_t i = 1; i < companions_.size(); ++i)
        if (const WeaponEmitterView* emitter = companions_[i].Get(); emitter && emitter->Model())
            emitter->Model()->TryAssistStraightShot(cue);
}

void CombatActorController::ApplyCompanionSortingByHorizontalPosition() {
    sortingX_.clear();
    // A view that is gone still gets an entry, so that index a means the same companion in both
    // lists.
    for (const engine::Ref<PlayerView>& view : companionViews_)
        sortingX_.push_back(view ? view->GetGameObject().GetTransform().Position().x : 0.f);
    for (std::size_t a = 0; a < companionViews_.size(); ++a) {
        PlayerView* view = companionViews_[a].Get();
        if (!view) continue;
        int priority = 0;
        for (std::size_t b = 0; b < companionViews_.size(); ++b) {
            if (b == a || !companionViews_[b]) continue;
            const float xa = sortingX_[a], xb = sortingX_[b];
            // The priority is the number of views further right, with ties going to the later
            // index. Positions 2, 5, 5 give priorities 2, 1, 0, so equal positions still get
            // distinct values.
            if (xb > xa || (b > a && engine::Mathf::Approximately(xa, xb))) ++priority;
        }
        view->SetCompanionSortingPriority(priority);
    }
}

}  // namespace quorbit
