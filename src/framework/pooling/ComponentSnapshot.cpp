#include "framework/pooling/ComponentSnapshot.h"

#include <exception>

#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"

namespace halvicorn {

ComponentSnapshot::ComponentSnapshot(engine::Component& target) : target_(&target), enabled_(target.Enabled()) {
    const engine::ComponentType* type = engine::ComponentRegistry::FindOf(target);
    if (type && type->getFields && type->setFields) {
        type_ = type;
        fields_ = type->getFields(target);
    }
}

void ComponentSnapshot::Restore() const {
    engine::Component* target = target_.Get();
    if (!target) return;
    target->SetEnabled(enabled_);
    if (!type_) return;
    try {
        type_->setFields(*target, fields_);
    } catch (...) {
        engine::Log::Error("[Halvicorn.Pooling] Restoring the fields of '" + type_->name + "' on " +
                           target->GetGameObject().Name() +
                           " failed: " + engine::ErrorMessage(std::current_exception()));
    }
}

}  // namespace halvicorn
