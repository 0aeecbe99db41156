/*
 * Copies a scene object's name, local pose and active flag and writes them back on request.
 */
#include "framework/pooling/TransformSnapshot.h"

namespace halvicorn {

TransformSnapshot::TransformSnapshot(engine::GameObject& target)
    : target_(&target),
      name_(target.Name()),
      localPosition_(target.GetTransform().LocalPosition()),
      localRotation_(target.GetTransform().LocalRotation()),
      localScale_(target.GetTransform().LocalScale()),
      activeSelf_(target.ActiveSelf()) {}

void TransformSnapshot::Restore() const {
    engine::GameObject* target = target_.Get();
    if (!target) return;
    if (target->Name() != name_) target->SetName(name_);
    engine::Transform& transform = target->GetTransform();
    // Local values are relative to the current parent, so an object that changed parents gets its
    // layout back, not its world position.
    transform.SetLocalPosition(localPosition_);
    transform.SetLocalRotation(localRotation_);
    transform.SetLocalScale(localScale_);
    // Comes last, so whatever activation triggers finds the name and pose already restored.
    target->SetActive(activeSelf_);
}

}  // namespace halvicorn
