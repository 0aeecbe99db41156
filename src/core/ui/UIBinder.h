#pragma once
// Finds a view's parts by child name when it initialises, in three strengths: Require* throws
// std::logic_error (the caller's set-up stops there), the plain forms log a missing child and give none,
// Try* stay silent. The lookup is TransformFinder's: direct children first, then depth-first. A request
// for a rect goes through the view on the object, so a view with its own canvas answers with its first
// child's rect. A found child without the component gives none without a log in the non-throwing forms.

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "core/scene/TransformFinder.h"
#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"

namespace quorbit {

class UIBinder {
public:
    UIBinder() = delete;

    // The lookup; a miss logs "[UIBinder] Missing child 'name' under 'parent'." ("null" without a parent).
    static engine::GameObject* Child(const engine::GameObject* parent, std::string_view name) {
        return TransformFinder::Child(parent, name, "UIBinder");
    }
    // The lookup; a miss throws Missing(parent, name, "Transform").
    static engine::GameObject& RequireChild(const engine::GameObject* parent, std::string_view name);
    // "[UIBinder] Required kind 'name' is missing under 'parent'." ("<root>" without a parent), not thrown.
    static std::logic_error Missing(const engine::GameObject* parent, std::string_view name, std::string_view kind);

    // The target's T, a rect through its view; none without a target or component.
    template <typename T>
    static T* Component(const engine::GameObject* target) {
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, engine::RectTransform>) return ViewRect(*target);
        return target->GetComponent<T>();
    }
    template <typename T>
    static T* Component(const engine::GameObject* parent, std::string_view name) {
        return Component<T>(Child(parent, name));
    }
    // Component<T>; std::invalid_argument "target" without one, Missing(its parent, its name, T) without T.
    template <typename T>
    static T& RequireComponent(const engine::GameObject* target) {
        if (!target) throw std::invalid_argument("target");
        if (T* found = Component<T>(target)) return *found;
        throw Missing(target->Parent(), target->Name(), engine::ShortTypeName(typeid(T)));
    }
    template <typename T>
    static T& RequireComponent(const engine::GameObject* parent, std::string_view name) {
        return RequireComponent<T>(&RequireChild(parent, name));
    }
    // Silent: none when the child or its T is missing.
    template <typename T>
    static T* TryComponent(const engine::GameObject* parent, std::string_view name) {
        return Component<T>(TransformFinder::TryChild(parent, name));
    }

    static halvicorn::UI_Button& RequireUiButton(const engine::GameObject* parent, std::string_view name) {
        return RequireComponent<halvicorn::UI_Button>(parent, name);
    }
    static halvicorn::UI_Image& RequireUiImage(const engine::GameObject* parent, std::string_view name) {
        return RequireComponent<halvicorn::UI_Image>(parent, name);
    }
    static halvicorn::UI_Text& RequireUiText(const engine::GameObject* parent, std::string_view name) {
        return RequireComponent<halvicorn::UI_Text>(parent, name);
    }
    static engine::RectTransform& RequireRect(const engine::GameObject* parent, std::string_view name) {
        return RequireComponent<engine::RectTransform>(parent, name);
    }
    static halvicorn::UI_Button* UiButton(const engine::GameObject* parent, std::string_view name) {
        return Component<halvicorn::UI_Button>(parent, name);
    }
    static halvicorn::UI_Image* UiImage(const engine::GameObject* parent, std::string_view name) {
        return Component<halvicorn::UI_Image>(parent, name);
    }
    static halvicorn::UI_Text* UiText(const engine::GameObject* parent, std::string_view name) {
        return Component<halvicorn::UI_Text>(parent, name);
    }
    static engine::RectTransform* Rect(const engine::GameObject* parent, std::string_view name) {
        return Component<engine::RectTransform>(parent, name);
    }
    static halvicorn::UI_Button* TryUiButton(const engine::GameObject* parent, std::string_view name) {
        return TryComponent<halvicorn::UI_Button>(parent, name);
    }
    static halvicorn::UI_Text* TryUiText(const engine::GameObject* parent, std::string_view name) {
        return TryComponent<halvicorn::UI_Text>(parent, name);
    }

private:
    // The rect of the view on the target (its first child's for a view with its own canvas), else the
    // target's own.
    static engine::RectTransform* ViewRect(const engine::GameObject& target);
};

}  // namespace quorbit
