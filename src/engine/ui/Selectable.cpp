/*
 * Combines a control's own flag with its canvas groups, which are asked only when that flag is on.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/JsonFields.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(GetGameObject()); }

void Selectable::SetSelectableFields(const nlohmann::json& fields) {
    ui_fields::Read(fields, "interactable", interactable_);
}

}  // namespace engine
