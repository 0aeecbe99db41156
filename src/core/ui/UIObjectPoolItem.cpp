/*
 * Keeps the release options set on a template and a list of the views beside it, which the pool
 * reads when it records a new object.
 */
#include "core/ui/UIObjectPoolItem.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {

// The flag is set on the first call, so views added to the object afterwards are not in the list.
const std::vector<engine::Ref<halvicorn::UIBase>>& UIObjectPoolItem::CachedUiBases() {
    if (!basesCached_) {
        basesCached_ = true;
        for (engine::Component* component : GetGameObject().Components())
            if (auto* view = dynamic_cast<halvicorn::UIBase*>(component)) uiBases_.emplace_back(view);
    }
    return uiBases_;
}

void UIObjectPoolItem::SetFields(const nlohmann::json& fields) {
    engine::ui_fields::Read(fields, "keepParentOnRelease", keepParentOnRelease_);
    engine::ui_fields::Read(fields, "keepActiveOnRelease", keepActiveOnRelease_);
}

nlohmann::json UIObjectPoolItem::GetFields() const {
    return {{"keepParentOnRelease", keepParentOnRelease_}, {"keepActiveOnRelease", keepActiveOnRelease_}};
}

ENGINE_REGISTER_COMPONENT(UIObjectPoolItem, "UIObjectPoolItem");

}  // namespace quorbit
