#pragma once
// Recycles the interface's scene objects per template name. Idle objects wait inactive under a holder
// "[Pool] " + name below the interface root; the views on an object's top are told when it is handed out
// (Initialize, then OnSpawned) and taken back (OnRelease). No size limit: released objects stay until
// Clear. One pool per interface manager, which gives it its root. Main thread only.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "framework/ui/UIBase.h"

namespace quorbit {

class UIManager;
class UIObjectPoolItem;

class UIObjectPool {
public:
    explicit UIObjectPool(UIManager& owner) : owner_(owner) {}
    UIObjectPool(const UIObjectPool&) = delete;
    UIObjectPool& operator=(const UIObjectPool&) = delete;

    // An object of the template, the most recently released one first, else a new one (created = true);
    // named instanceName, under the parent (the manager's root, built when needed, when none) with its
    // local layout, scale 1, active, its views initialised and told OnSpawned. None without a template.
    engine::GameObject* Spawn(const engine::Template* source, const std::string& instanceName,
                              engine::GameObject* parent, bool& created);
    // Takes an object of this pool back (OnRelease, inactive and under its holder unless its pool item
    // says otherwise) while the root is usable; destroys it when the root is missing, inactive or its
    // scene is not loaded, and destroys objects this pool did not make. An object already idle, or none,
    // does nothing.
    void Release(engine::GameObject* object);
    // Destroys every idle object and every holder; objects handed out are pooled again when released.
    void Clear();
    // The manager's current root, without building it; none when it has none.
    engine::GameObject* Root() const;

private:
    struct PoolEntry {
        std::string key;
        bool keepParentOnRelease = false;
        bool keepActiveOnRelease = false;
        engine::Ref<UIObjectPoolItem> item;
        // Shared, so a spawn or release holds the list through its hooks (which may come back through this
        // pool) without copying it.
        std::shared_ptr<const std::vector<engine::Ref<halvicorn::UIBase>>> uiBases;
        engine::ObjectHandle object;  // tells a live entry from one whose object's address was reused
    };

    PoolEntry* EntryOf(engine::GameObject& object);
    static PoolEntry MakeEntry(engine::GameObject& object, const std::string& key);
    bool IsIdle(const engine::GameObject& object, const std::string& key) const;
    bool RootUsable(const engine::GameObject* root) const;
    engine::GameObject& HolderOf(const std::string& key, engine::GameObject& root);

    UIManager& owner_;
    std::unordered_map<std::string, std::vector<engine::ObjectHandle>> pool_;
    std::unordered_map<const engine::GameObject*, PoolEntry> entries_;
    std::unordered_map<std::string, engine::ObjectHandle> poolRoots_;
};

}  // namespace quorbit
