/*
 * Copies a component's enabled flag and obtains from its registered type a function that puts its
 * typed state back.
 */
#include "framework/pooling/ComponentSnapshot.h"

namespace halvicorn {

ComponentSnapshot::ComponentSnapshot(engine::Component& target) : target_(&target), enabled_(target.Enabled()) {
    const engine::ComponentType* type = engine::ComponentRegistry::FindOf(target);
    // Without a registered captureState, Restore writes only the enabled flag.
    if (type && type->captureState) restoreState_ = type->captureState(target);
}

void ComponentSnapshot::Restore() const {
    engine::Component* target = target_.Get();
    if (!target) return;
    target->SetEnabled(enabled_);
    if (restoreState_) restoreState_(*target);
}

}  // namespace halvicorn
