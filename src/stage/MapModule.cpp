/*
 * Reports a field's outcome through its events and resolves its named child groups on demand.
 */
#include "stage/MapModule.h"

#include "core/scene/TransformFinder.h"
#include "engine/scene/GameObject.h"

namespace quorbit {

void MapModule::MarkCleared() {
    if (!Cleared.Empty()) Cleared.Raise(*this);
}

void MapModule::MarkFailed() {
    if (!Failed.Empty()) Failed.Raise(*this);
}

engine::GameObject& MapModule::Group(const std::string& groupName) {
    // Looking before creating keeps one group per name, so repeated calls share it.
    if (engine::GameObject* found = TransformFinder::TryChild(&GetGameObject(), groupName)) return *found;
    return engine::GameObject::Create(groupName, &GetGameObject());
}

}  // namespace quorbit
