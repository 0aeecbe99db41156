#pragma once
// Finds a view's parts by child name in the scene tree, with one wording for every missing part.
// Names compare exactly; children are visited in sibling order. Nothing throws: the non-"Try"
// operations log what is missing as an error, prefixed by owner (the calling view's class name, or
// "TransformFinder" when blank), and return nullptr.

#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "engine/scene/GameObject.h"

namespace quorbit {

class TransformFinder {
public:
    // The direct child with the name, else the first match of a depth-first, pre-order search of each
    // child's subtree in turn; nullptr without a parent, for a blank name or when none. Never logs.
    static engine::GameObject* TryChild(const engine::GameObject* parent, std::string_view name);
    // TryChild, logging "[owner] Missing child 'name' under 'parent'." when nothing is found.
    static engine::GameObject* Child(const engine::GameObject* parent, std::string_view name, std::string_view owner);
    // The first descendant with the name outside excludedRoot's subtree, depth-first with no priority for
    // direct children; nullptr without a parent, for a blank name, when none, or when the parent itself
    // lies in the excluded subtree.
    static engine::GameObject* TryChildOutside(const engine::GameObject* parent, std::string_view name,
                                               const engine::GameObject* excludedRoot);

    // The target's component of type T; nullptr, logged, when there is no target or no such component.
    template <typename T>
    static T* Component(const engine::GameObject* target, std::string_view owner) {
        if (!target) {
            LogMissingTarget(owner, engine::ShortTypeName(typeid(T)));
            return nullptr;
        }
        T* component = target->GetComponent<T>();
        if (!component) LogMissingComponent(owner, *target, engine::ShortTypeName(typeid(T)));
        return component;
    }
    // Child, then Component<T> on it.
    template <typename T>
    static T* Component(const engine::GameObject* parent, std::string_view childName, std::string_view owner) {
        return Component<T>(Child(parent, childName, owner), owner);
    }
    // TryChild, then its component of type T; nullptr when either is missing. Never logs.
    template <typename T>
    static T* TryComponent(const engine::GameObject* parent, std::string_view childName) {
        const engine::GameObject* child = TryChild(parent, childName);
        return child ? child->GetComponent<T>() : nullptr;
    }

private:
    static void LogMissingTarget(std::string_view owner, const std::string& typeName);
    static void LogMissingComponent(std::string_view owner, const engine::GameObject& target,
                                    const std::string& typeName);
};

}  // namespace quorbit
