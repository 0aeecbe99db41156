/*
 * Supplies the throwing lookup, its error text and the rect rule behind the binder's templates,
 * which all find children through TransformFinder.
 */
#include "core/ui/UIBinder.h"

namespace quorbit {

engine::GameObject& UIBinder::RequireChild(const engine::GameObject* parent, std::string_view name) {
    if (engine::GameObject* child = TransformFinder::TryChild(parent, name)) return *child;
    throw Missing(parent, name, "Transform");
}

// Returned rather than thrown, so the throw stands at the call and ends that path.
std::logic_error UIBinder::Missing(const engine::GameObject* parent, std::string_view name, std::string_view kind) {
    return std::logic_error("[UIBinder] Required " + std::string(kind) + " '" + std::string(name) +
                            "' is missing under '" + (parent ? parent->Name() : std::string("<root>")) + "'.");
}

engine::RectTransform* UIBinder::ViewRect(const engine::GameObject& target) {
    // The view wins even when the object has a rect of its own.
    if (halvicorn::UIBase* view = target.GetComponent<halvicorn::UIBase>()) return view->RectTransform();
    return target.GetComponent<engine::RectTransform>();
}

}  // namespace quorbit
