#include "engine/ui/LayoutComponent.h"

#include "engine/ui/LayoutRebuilder.h"

namespace engine {

// Not through SetDirty: the component has just left the layout, which must close the gap.
void LayoutComponent::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetGameObject()); }

void LayoutComponent::SetDirty() const {
    if (IsActiveAndEnabled()) LayoutRebuilder::MarkLayoutForRebuild(GetGameObject());
}

}  // namespace engine
