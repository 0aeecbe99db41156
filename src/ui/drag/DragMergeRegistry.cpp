#include "ui/drag/DragMergeRegistry.h"

#include <unordered_map>

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

// Keyed by instance id: an id is never given again, so a destroyed object cannot stand in for a new one.
std::unordered_map<int, DragMergeTarget>& Targets() {
    static std::unordered_map<int, DragMergeTarget> targets;
    return targets;
}

}  // namespace

void DragMergeRegistry::Register(const engine::GameObject* object, DragMergeTarget target) {
    if (object) Targets()[object->InstanceId()] = target;
}

void DragMergeRegistry::Unregister(const engine::GameObject* object) {
    if (object) Targets().erase(object->InstanceId());
}

std::optional<DragMergeTarget> DragMergeRegistry::Find(const engine::GameObject* object) {
    for (; object; object = object->Parent())
        if (auto found = Targets().find(object->InstanceId()); found != Targets().end()) return found->second;
    return std::nullopt;
}

void DragMergeRegistry::ResetStatics() { Targets().clear(); }

ENGINE_REGISTER_STATICS(Game, DragMergeRegistry::ResetStatics);

}  // namespace quorbit
