/*
 * Rents one pooled sprite lazily and moves it to the aim point of a weakly held target. SetTarget
 * stores the target and rents if needed, then goes through Sync, which checks the target again and
 * ends in Show or Hide. Hide keeps the rented instance for the next target, while Release hands it
 * back, so a later SetTarget rents anew.
 */
#include "presentation/TargetIndicatorController.h"

#include <string>

#include "presentation/InGameObjectPool.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

void TargetIndicatorController::BindRoot(engine::GameObject* root) {
    root_ = root;
    if (engine::GameObject* instance = instance_.Get()) instance->SetParent(root, false);
}

void TargetIndicatorController::SetTarget(TargetModel* target) {
    if (target == nullptr || target->IsBroken()) {
        Hide();
        return;
    }
    target_ = target->weak_from_this();
    if (!instance_) {
        const std::string key(TemplateKey);
        renderer_ = InGameObjectPool::SpawnSprite(key, key, "TargetIndicator", engine::Color::White(), IndicatorScale,
                                                  target->AimPosition(), root_.Get(), SortingOrder);
        instance_ = renderer_ ? &renderer_->GetGameObject() : nullptr;
    }
    Sync();
}

void TargetIndicatorController::Sync() {
    const std::shared_ptr<TargetModel> target = target_.lock();
    if (target == nullptr || target->IsBroken() || !instance_) {
        Hide();
        return;
    }
    Show(*target);
}

void TargetIndicatorController::Show(const TargetModel& target) {
    // Sync has already checked that instance_ resolves; a new caller would have to do the same.
    engine::GameObject& instance = *instance_.Get();
    if (!instance.ActiveSelf()) instance.SetActive(true);
    // Hide switches off the renderer as well as the object, so both have to come back on.
    if (renderer_ && !renderer_->Enabled()) renderer_->SetEnabled(true);
    instance.GetTransform().SetPosition(target.AimPosition());
}

void TargetIndicatorController::Hide() {
    target_.reset();
    if (renderer_) renderer_->SetEnabled(false);
    if (engine::GameObject* instance = instance_.Get()) instance->SetActive(false);
}

void TargetIndicatorController::Release() {
    target_.reset();
    renderer_ = nullptr;
    InGameObjectPool::Release(instance_.Get());
    instance_ = nullptr;
}

}  // namespace quorbit
