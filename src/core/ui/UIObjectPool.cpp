/*
 * Hands out scene objects by template name and takes them back for reuse. pool_ lists the idle
 * objects, entries_ remembers for each object made here its template name, its release options and
 * its views, and poolRoots_ caches the holders. Spawn takes from the idle list or instantiates and
 * records an entry; Release needs that entry to put the object back, and destroys an object
 * without one. View hooks run in the middle of both and may call the pool again.
 */
#include "core/ui/UIObjectPool.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "core/ui/UIManager.h"
#include "core/ui/UIObjectPoolItem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "engine/ui/RectTransform.h"

namespace quorbit {

engine::GameObject* UIObjectPool::Spawn(const engine::Template* source, const std::string& instanceName,
                                        engine::GameObject* parent, bool& created) {
    created = false;
    if (!source) return nullptr;
    const std::string& key = source->Name();
    engine::GameObject* object = nullptr;
    auto& idle = pool_[key];
    while (!object && !idle.empty()) {
        object = idle.back().Get();  // one destroyed behind the pool's back reads as none and is dropped
        idle.pop_back();
    }
    if (!parent) parent = owner_.Root();
    if (!object) {
        // Entries of objects destroyed elsewhere are dropped here, so the map does not collect
        // them.
        std::erase_if(entries_, [](const auto& entry) { return !entry.second.object; });
        object = &engine::Instantiate(*source, parent);
        created = true;
        // Assigns rather than inserts, so an old entry left at the same address is replaced.
        entries_.insert_or_assign(object, MakeEntry(*object, key));
    }
    object->SetName(instanceName);
    if (parent && object->Parent() != parent) object->SetParent(parent, false);
    object->GetTransform().SetLocalScale(engine::Vector3::One());
    if (!object->ActiveSelf()) object->SetActive(true);
    if (const PoolEntry* entry = EntryOf(*object)) {
        const auto views = entry->uiBases;  // a hook may release or respawn through this pool
        // All views are initialised before the first OnSpawned, and each handle is tested again
        // because an earlier hook may have destroyed its view.
        for (const auto& view : *views)
            if (view) view->Initialize();
        for (const auto& view : *views)
            if (view) view->OnSpawned();
    }
    return object;
}

void UIObjectPool::Release(engine::GameObject* object) {
    if (!object) return;
    PoolEntry* entry = EntryOf(*object);
    if (!entry || entry->key.empty()) {
        if (entry) entries_.erase(object);
        engine::SceneGraph::Destroy(object);
        return;
    }
    // A second release would list the object twice, and two spawns could then hand it to two
    // callers.
    if (IsIdle(*object, entry->key)) return;
    engine::GameObject* root = Root();
    // Objects destroyed on this path get no OnRelease.
    if (!RootUsable(root)) {
        entries_.erase(object);
        engine::SceneGraph::Destroy(object);
        return;
    }
    // Copied because a hook may come back through the pool and erase the entry, leaving the
    // pointer dangling.
    const PoolEntry kept = *entry;
    for (const auto& view : *kept.uiBases)
        if (view) view->OnRelease();
    if (!kept.keepActiveOnRelease) object->SetActive(false);
    if (!kept.keepParentOnRelease) object->SetParent(&HolderOf(kept.key, *root), false);
    // Listed after the hooks, so a hook that spawns the same template is not given the object
    // being put away.
    pool_[kept.key].emplace_back(object);
}

void UIObjectPool::Clear() {
    for (auto& [key, idle] : pool_) {
        // Destroyed one by one, since an idle object that kept its parent is not below a holder.
        for (const engine::ObjectHandle& handle : idle) {
            if (!handle) continue;
            entries_.erase(handle.Get());
            engine::SceneGraph::Destroy(handle.Get());
        }
    }
    pool_.clear();
    for (const auto& [key, holder] : poolRoots_)
        if (holder) engine::SceneGraph::Destroy(holder.Get());
    poolRoots_.clear();
}

engine::GameObject* UIObjectPool::Root() const { return owner_.ExistingRoot(); }

UIObjectPool::PoolEntry* UIObjectPool::EntryOf(engine::GameObject& object) {
    const auto found = entries_.find(&object);
    if (found == entries_.end()) return nullptr;
    // The map is keyed by address, so a new object at a destroyed one's address would find the old
    // entry; the handle tells them apart.
    if (found->second.object.Get() != &object) {
        entries_.erase(found);
        return nullptr;
    }
    return &found->second;
}

UIObjectPool::PoolEntry UIObjectPool::MakeEntry(engine::GameObject& object, const std::string& key) {
    PoolEntry entry{.key = key, .object = &object};
    // The item's options and views are read once, when the object is made; changing the item later
    // does not alter how the object is released.
    if (auto* item = object.GetComponent<UIObjectPoolItem>()) {
        entry.keepParentOnRelease = item->KeepParentOnRelease();
        entry.keepActiveOnRelease = item->KeepActiveOnRelease();
        entry.item = item;
        entry.uiBases = std::make_shared<const std::vector<engine::Ref<halvicorn::UIBase>>>(item->CachedUiBases());
        return entry;
    }
    std::vector<engine::Ref<halvicorn::UIBase>> views;
    for (engine::Component* component : object.Components())
        if (auto* view = dynamic_cast<halvicorn::UIBase*>(component)) views.emplace_back(view);
    entry.uiBases = std::make_shared<const std::vector<engine::Ref<halvicorn::UIBase>>>(std::move(views));
    return entry;
}

bool UIObjectPool::IsIdle(const engine::GameObject& object, const std::string& key) const {
    const auto idle = pool_.find(key);
    return idle != pool_.end() && std::any_of(idle->second.begin(), idle->second.end(),
                                              [&object](const auto& handle) { return handle.Get() == &object; });
}

bool UIObjectPool::RootUsable(const engine::GameObject* root) const {
    if (!root || !root->ActiveInHierarchy()) return false;
    const engine::Scene scene = root->GetScene();
    return scene.IsValid() && scene.IsLoaded();
}

engine::GameObject& UIObjectPool::HolderOf(const std::string& key, engine::GameObject& root) {
    if (engine::GameObject* cached = poolRoots_[key].Get()) return *cached;
    const std::string name = "[Pool] " + key;
    engine::GameObject* holder = nullptr;
    // With no cached holder, a child already named "[Pool] " + key is adopted before a new one is
    // made.
    for (engine::GameObject* child : root.Children())
        if (child->Name() == name) {
            holder = child;
            break;
        }
    if (!holder) {
        holder = &engine::GameObject::Create(name, &root);
        auto& rect = holder->AddComponent<engine::RectTransform>();
        // Anchors from 0 to 1 with zero offsets stretch the holder over the whole root.
        rect.SetAnchorMin(engine::Vector2::Zero());
        rect.SetAnchorMax(engine::Vector2::One());
        rect.SetOffsetMin(engine::Vector2::Zero());
        rect.SetOffsetMax(engine::Vector2::Zero());
    }
    poolRoots_[key] = holder;
    return *holder;
}

}  // namespace quorbit
