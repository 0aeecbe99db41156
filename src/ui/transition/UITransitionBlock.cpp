/*
 * Looks up the block's rect on its own object at each call and reads order and strength from the
 * JSON fields, which UITransition::CollectMotionBlocks later sorts and scales by.
 */
#include "ui/transition/UITransitionBlock.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {

engine::RectTransform* UITransitionBlock::RectTransform() const {
    return GetGameObject().GetComponent<engine::RectTransform>();
}

void UITransitionBlock::SetFields(const nlohmann::json& fields) {
    engine::ui_fields::Read(fields, "order", order_);
    engine::ui_fields::Read(fields, "strength", strength_);
}

ENGINE_REGISTER_COMPONENT(UITransitionBlock, "UITransitionBlock");

}  // namespace quorbit
