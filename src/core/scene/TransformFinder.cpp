/*
 * Searches the scene tree by exact name and words the errors for parts that are not found. The Try
 * operations do the searching in silence; Child wraps TryChild and adds the log line, and the
 * Component templates in the header build on both. All searches share one recursive walk, which
 * can leave out a subtree.
 */
#include "core/scene/TransformFinder.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace quorbit {
namespace {

using engine::GameObject;

// Empty text counts as blank, since all_of is true for an empty range. The unsigned char parameter
// matters: isspace is undefined for negative char values, which UTF-8 bytes can be.
bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

std::string Prefix(std::string_view owner) {
    return "[" + std::string(IsBlank(owner) ? "TransformFinder" : owner) + "] ";
}

// Pre-order: the node before its children, children in order; skips the excluded subtree.
GameObject* SearchSubtree(GameObject* node, std::string_view name, const GameObject* excluded) {
    // With a null excluded root no node matches, so the whole subtree is searched.
    if (node == excluded) return nullptr;
    if (node->Name() == name) return node;
    for (int i = 0; i < node->ChildCount(); ++i)
        if (GameObject* found = SearchSubtree(node->Child(i), name, excluded)) return found;
    return nullptr;
}

}  // namespace

GameObject* TransformFinder::TryChild(const GameObject* parent, std::string_view name) {
    if (!parent || IsBlank(name)) return nullptr;
    // Direct children are tried in a pass of their own. If the parent holds A, which contains X,
    // and then its own X, this pass returns the parent's X, where the deep search alone would
    // return the one inside A.
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (GameObject* child = parent->Child(i); child->Name() == name) return child;
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (GameObject* found = SearchSubtree(parent->Child(i), name, nullptr)) return found;
    return nullptr;
}

GameObject* TransformFinder::Child(const GameObject* parent, std::string_view name, std::string_view owner) {
    GameObject* found = TryChild(parent, name);
    if (!found)
        engine::Log::Error(Prefix(owner) + "Missing child '" + std::string(name) + "' under '" +
                           (parent ? parent->Name() : std::string("null")) + "'.");
    return found;
}

GameObject* TransformFinder::TryChildOutside(const GameObject* parent, std::string_view name,
                                             const GameObject* excludedRoot) {
    if (!parent || IsBlank(name)) return nullptr;
    // Everything under a parent that lies in the excluded subtree is excluded too.
    for (const GameObject* node = parent; node; node = node->Parent())
        if (node == excludedRoot) return nullptr;
    // A single deep pass, so in the same tree the X inside A wins, unless A is the excluded root.
    for (int i = 0; i < parent->ChildCount(); ++i)
        if (GameObject* found = SearchSubtree(parent->Child(i), name, excludedRoot)) return found;
    return nullptr;
}

void TransformFinder::LogMissingTarget(std::string_view owner, const std::string& typeName) {
    engine::Log::Error(Prefix(owner) + "Missing target for component '" + typeName + "'.");
}

void TransformFinder::LogMissingComponent(std::string_view owner, const GameObject& target,
                                          const std::string& typeName) {
    engine::Log::Error(Prefix(owner) + "'" + target.Name() + "' is missing " + typeName + ".");
}

}  // namespace quorbit
