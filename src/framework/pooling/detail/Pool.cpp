/*
 * Moves the objects of one template between use and an idle stack. Spawn pops an idle object or
 * copies the template; Push notifies the object, resets it and stacks it; Prewarm stacks fresh
 * copies. The marker's isInPool_ flag keeps an object from being stacked twice, so Push and
 * Prewarm set it before stacking and Spawn clears it.
 */
#include "framework/pooling/detail/Pool.h"

#include <utility>

#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "framework/pooling/PooledRef.h"
#include "framework/pooling/detail/PoolResetUtility.h"

namespace halvicorn::detail {

// key_ reads template_ and holder_ reads key_, so their declaration order must stay. The source
// must not be null.
Pool::Pool(std::shared_ptr<const engine::Template> source, engine::GameObject& root)
    : template_(std::move(source)),
      key_(template_->Name()),
      holder_(&engine::GameObject::Create("[Pool] " + key_, &root)) {}

engine::GameObject& Pool::Spawn(engine::GameObject* parent) {
    engine::GameObject* popped = Pop();
    engine::GameObject& object = popped ? *popped : CreateNew();
    // Cleared before activation, so spawn hooks already see the object as in use.
    object.GetComponent<PooledRef>()->isInPool_ = false;
    object.SetActive(true);
    PoolResetUtility::NotifySpawned(object);
    if (parent) object.SetParent(parent, false);
    return object;
}

bool Pool::Push(engine::GameObject& instance) {
    PooledRef* marker = instance.GetComponent<PooledRef>();
    // When an object is released twice, the second call finds IsInPool true, so the stack holds it
    // once.
    if (!marker || marker->PoolKey() != key_ || marker->IsInPool()) return false;
    // Must precede PutAway, whose baseline would overwrite the state the hooks may still want to
    // read.
    PoolResetUtility::NotifyDespawned(instance);
    marker->isInPool_ = true;
    instance.SetParent(holder_.Get(), false);
    PutAway(instance, *marker);
    return true;
}

void Pool::Prewarm(int count) {
    for (int i = 0; i < count; ++i) {
        engine::GameObject& object = CreateNew();
        PooledRef& marker = *object.GetComponent<PooledRef>();
        marker.isInPool_ = true;
        PutAway(object, marker);
    }
}

void Pool::Clear() {
    while (engine::GameObject* idle = Pop()) engine::SceneGraph::Destroy(idle);
    engine::GameObject* holder = holder_.Get();
    if (!holder) return;
    for (engine::GameObject* child : holder->Children())
        if (!child->IsBeingDestroyed()) child->SetParent(holder->Parent(), false);
    engine::SceneGraph::Destroy(holder);
}

engine::GameObject& Pool::CreateNew() {
    engine::GameObject& object = engine::Instantiate(*template_, holder_.Get());
    object.SetName(template_->Name());
    PooledRef* marker = object.GetComponent<PooledRef>();
    // A template may bring its own PooledRef, which is then reused.
    if (!marker) marker = &object.AddComponent<PooledRef>();
    marker->SetPoolKey(key_);
    marker->isInPool_ = false;
    // Comes after naming and marking, so the baseline records the template's name and covers a
    // marker added just now.
    marker->CaptureBaseline();
    return object;
}

engine::GameObject* Pool::Pop() {
    while (!stack_.empty()) {
        engine::GameObject* object = stack_.back().Get();
        stack_.pop_back();
        // Spawn dereferences the marker unchecked, so an entry that lost its marker is dropped
        // like a destroyed one.
        if (object && !object->IsBeingDestroyed() && object->GetComponent<PooledRef>()) return object;
    }
    return nullptr;
}

void Pool::PutAway(engine::GameObject& object, const PooledRef& marker) {
    marker.RestoreBaseline();
    PoolResetUtility::ResetRuntimeComponents(object);
    // RestoreBaseline may activate the object, so this has to follow it.
    object.SetActive(false);
    stack_.emplace_back(&object);
}

}  // namespace halvicorn::detail
