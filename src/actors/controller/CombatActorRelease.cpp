/*
 * Takes down the weapons and companions while leaving the player object in place: its view and
 * emitter are only unbound, whereas companion objects are unbound and returned to the pool.
 */
#include "actors/CompanionModel.h"
#include "actors/controller/CombatActorController.h"
#include "actors/emitter/WeaponEmitterView.h"
#include "actors/view/PlayerView.h"
#include "presentation/InGameObjectPool.h"

namespace quorbit {

void CombatActorController::ReleaseCompanions() {
    playerWeaponFired_.Disconnect();
    if (WeaponEmitterView* emitter = playerWeaponView_.Get()) emitter->Unbind();
    playerWeaponView_ = nullptr;
    playerWeaponModel_.reset();
    defaultAimBound_ = false;
    if (PlayerView* view = playerView_.Get()) {
        view->BindAim(nullptr, nullptr, nullptr, nullptr);
        view->BindManualMoveDirection(nullptr, nullptr);
        view->BindWeaponModel(nullptr);
    }
    // Walks the objects and not the emitters, because companions_ can also hold the player's
    // emitter, whose object must not be released here.
    for (const engine::ObjectHandle& object : companionObjects_) {
        if (!object) continue;
        if (WeaponEmitterView* emitter = object->GetComponent<WeaponEmitterView>()) emitter->Unbind();
        InGameObjectPool::Release(object.Get());
    }
    companionObjects_.clear();
    companions_.clear();
    companionViews_.clear();
    coordinator_.Clear();
}

}  // namespace quorbit
