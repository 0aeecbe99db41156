/*
 * Lends scene objects by key and takes them back. A spawn pops a living idle instance of the key
 * or builds one from the template, places, activates and tells it; a release tells it, deactivates
 * it, writes its captured state back and pushes it on the key's stack. Everything runs on one
 * process-wide PoolState behind S(), with a stack, counts and budget per key and a cache from
 * object to pool item. The item's idle flag says who holds an object: Store sets it, SpawnItem
 * clears it, and Release refuses an object that has it set.
 */
#include "presentation/InGameObjectPool.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "core/scene/SharedSprite.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "engine/text/Format.h"

namespace quorbit {
namespace {

constexpr const char* kTag = "[InGameObjectPool] ";

// An idle instance with its pool item, so a spawn does not look the item up again.
struct IdleInstance {
    engine::ObjectHandle object;
    engine::Ref<InGamePoolItem> item;
};

// Store raises available with each push and Pop lowers it with each entry taken off, dead ones
// included. An instance destroyed while idle therefore stays counted until a Pop reaches it.
struct KeyState {
    std::vector<IdleInstance> stack;  // idle instances, most recently stored on top
    int available = 0;                // pushed and not yet popped
    engine::ObjectHandle group;
    int totalCreated = 0;  // never decremented
    int budget = 0;        // 0 is unlimited
    int peakActive = 0;
    int spawnDenied = 0;
    bool budgetWarned = false;
    // Lent and idle instances alike; LiveInstances drops the dead ones when it counts.
    std::vector<engine::ObjectHandle> instances;  // what was made, for the budget's count of the living
};

struct PoolState {
    std::unordered_map<std::string, KeyState> keys;
    // Keyed by bare address, which a later object may reuse. The Ref tells whether the cached item
    // still lives, and CreateInstance overwrites whatever entry it finds at its address.
    std::unordered_map<const engine::GameObject*, engine::Ref<InGamePoolItem>> items;
    engine::ObjectHandle root;
    InGameObjectPool::ScheduledWorkClearer clearScheduled;
    // The key used last and its state: combat spawns and releases come in runs of one key. Map nodes stay put.
    const std::string* lastKey = nullptr;
    // Valid because no code here erases a single key: ResetStatics replaces the whole state, these
    // two pointers with it.
    KeyState* lastState = nullptr;
};

PoolState& S() {
    static PoolState state;
    return state;
}

// An object already marked for destruction can still be reached through a pointer, so a null test
// alone would let it be handed out again.
bool Alive(const engine::GameObject* object) { return object && !object->IsBeingDestroyed(); }

// Makes the key's entry on first use. Callers that only ask about a key go through a plain lookup
// instead, so that asking leaves no entry behind.
KeyState& StateOf(const std::string& key) {
    PoolState& state = S();
    if (state.lastKey != nullptr && *state.lastKey == key) return *state.lastState;
    auto& [name, keyState] = *state.keys.try_emplace(key).first;
    state.lastKey = &name;
    state.lastState = &keyState;
    return keyState;
}

const KeyState* Find(const std::string& key) {
    const auto found = S().keys.find(key);
    return found == S().keys.end() ? nullptr : &found->second;
}

// Walks the whole list, so the callers test for a budget before they count.
int LiveInstances(KeyState& state) {
    std::erase_if(state.instances, [](const engine::ObjectHandle& handle) { return !Alive(handle.Get()); });
    return static_cast<int>(state.instances.size());
}

engine::GameObject& Group(const std::string& key, KeyState& state) {
    if (engine::GameObject* cached = state.group.Get(); Alive(cached)) return *cached;
    engine::GameObject& root = InGameObjectPool::Root();
    const std::string name = "[Pool] " + key;
    engine::GameObject* group = nullptr;
    // A group may exist without a cached handle, for example after ResetStatics, which forgets the
    // nodes but does not destroy them. The name finds it again: key "Arrow" looks for "[Pool]
    // Arrow".
    for (engine::GameObject* child : root.Children())
        if (child->Name() == name && Alive(child)) {
            group = child;
            break;
        }
    if (!group) group = &engine::GameObject::Create(name, &root);
    state.group = group;
    return *group;
}

InGamePoolItem* ItemOf(engine::GameObject* object) {
    if (!object) return nullptr;
    auto& items = S().items;
    if (const auto cached = items.find(object); cached != items.end()) {
        if (InGamePoolItem* item = cached->second.Get()) return item;
        // The item is gone though its address is still listed, so the entry is dropped and the
        // object asked afresh. Objects without an item are not cached and cost a component lookup
        // each time.
        items.erase(cached);
    }
    InGamePoolItem* item = object->GetComponent<InGamePoolItem>();
    if (item) items.emplace(object, item);
    return item;
}

// A living idle instance and its item (none when that is gone), or none.
engine::GameObject* Pop(KeyState& state, InGamePoolItem*& item) {
    // Dead entries are thrown away on the way down. With three entries and the top two dead, one
    // call takes off all three, lowers available from 3 to 0 and answers the last.
    while (!state.stack.empty()) {
        const IdleInstance idle = state.stack.back();
        state.stack.pop_back();
        state.available = std::max(0, state.available - 1);
        engine::GameObject* object = idle.object.Get();
        item = idle.item.Get();
        if (Alive(object)) return object;
    }
    return nullptr;
}

std::shared_ptr<const engine::Template> LoadTemplate(const std::string& templateName) {
    auto source = ResourceManager::GetShared<engine::Template>(templateName);
    if (!source) engine::Log::Error(kTag + std::string("Template '") + templateName + "' not found.");
    return source;
}

engine::GameObject* CreateInstance(const std::string& key, KeyState& state, const engine::Template& source) {
    // Checked before anything is built. With a budget of 2 and two living instances a third is
    // refused, and each refusal adds to spawnDenied.
    if (state.budget > 0 && LiveInstances(state) >= state.budget) {
        ++state.spawnDenied;
        if (!std::exchange(state.budgetWarned, true))
            engine::Log::Warning(engine::Format(
                "[InGameObjectPool] Budget reached for '{0}' ({1}/{2}). Further denials are counted in pool stats.",
                key, state.totalCreated, state.budget));
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(source);
    InGamePoolItem* item = copy.GetComponent<InGamePoolItem>();
    if (!item) {
        engine::Log::Error(kTag + std::string("Template '") + source.Name() + "' is missing InGamePoolItem.");
        engine::SceneGraph::Destroy(&copy);
        return nullptr;
    }
    // The key marks the object as made by the pool: Release destroys an object whose item has
    // none.
    item->Key = key;
    // Must run before a spawn changes position, scale or colour, because what is captured here is
    // what every later release puts back.
    item->Cache();
    S().items.insert_or_assign(&copy, item);
    state.totalCreated += 1;
    state.instances.emplace_back(&copy);
    // Numbered by everything ever made, so the third instance of "Arrow" is "Arrow_Pooled_3" even
    // if the first two are gone.
    copy.SetName(engine::Format("{0}_Pooled_{1}", key, state.totalCreated));
    return &copy;
}

void Store(const std::string& key, KeyState& state, InGamePoolItem& item, engine::GameObject& object) {
    // Runs while the object is still in its user's place, so that delayed work cannot fire on an
    // instance that has become idle or belongs to someone else.
    if (S().clearScheduled) S().clearScheduled(object);
    // Deactivated before the restore, so children whose active flag is put back do not come alive
    // in the scene. The restore leaves the object's own flag alone.
    if (object.ActiveSelf()) object.SetActive(false);
    engine::GameObject& group = Group(key, state);
    if (object.Parent() != &group) object.SetParent(&group, false);
    item.RestoreDefaults();
    item.SetIdle(true);
    state.stack.push_back({&object, &item});
    state.available += 1;
}

// The number of instances a prewarm to count still has to make; 0 when nothing is to be done.
int PrewarmShortfall(const std::string& key, int count) {
    // Only idle instances count, not lent ones: count 10 with 7 idle gives 3, and a count of 0 or
    // less gives 0.
    const KeyState* state = Find(key);
    const int available = state ? state->available : 0;
    return count <= 0 || available >= count ? 0 : count - available;
}

// Makes and stores one instance; false when the creation was refused.
bool PrewarmOne(const std::string& key, const engine::Template& source) {
    KeyState& state = StateOf(key);
    engine::GameObject* object = CreateInstance(key, state, source);
    if (!object) return false;
    // ItemOf cannot answer null here, as CreateInstance has just put the item in the cache. The
    // instance was never told it was spawned, so it is not told of a despawn either.
    Store(key, state, *ItemOf(object), *object);
    return true;
}

// Spawn's work, answering the item it already looked up, so a sprite spawn does not look it up again.
InGamePoolItem* SpawnItem(const std::string& key, const std::string& templateName, const std::string& instanceName,
                          engine::Vector3 position, engine::GameObject* parent) {
    // This reference stays valid through the whole spawn, even when a listener spawns another key,
    // because map nodes do not move.
    KeyState& state = StateOf(key);
    InGamePoolItem* item = nullptr;
    engine::GameObject* object = Pop(state, item);
    if (!object) {
        // The template is loaded only when no idle instance is left.
        const auto source = LoadTemplate(templateName);
        if (!source) return nullptr;
        object = CreateInstance(key, state, *source);
        if (!object) return nullptr;
    }
    if (!item) item = ItemOf(object);
    if (!item) {
        // Without its item the object could not come back to the pool, so it is destroyed rather
        // than lent.
        S().items.erase(object);
        engine::SceneGraph::Destroy(object);
        return nullptr;
    }
    // Cleared before the object is told, since Release refuses an idle one.
    item->SetIdle(false);
    // A pooled object mostly comes back under its own name; renaming it would copy the name.
    if (object->Name() != instanceName) object->SetName(instanceName);
    if (object->Parent() != parent) object->SetParent(parent, false);
    engine::Transform& transform = object->GetTransform();
    // World pose, so it is set after the parent; and before activation, so that code run on
    // enabling already sees the final place. Scale is left as authored.
    transform.SetPosition(position);
    transform.SetRotation(engine::Quaternion::Identity());
    if (!object->ActiveSelf()) object->SetActive(true);
    item->NotifySpawned();
    // With 10 made and 4 idle, 6 count as lent, and a peak of 5 rises to 6.
    state.peakActive = std::max(state.peakActive, std::max(0, state.totalCreated - state.available));
    return item;
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &InGameObjectPool::ResetStatics);

engine::GameObject* InGameObjectPool::Spawn(const std::string& key, const std::string& templateName,
                                            const std::string& instanceName, engine::Vector3 position,
                                            engine::GameObject* parent) {
    InGamePoolItem* item = SpawnItem(key, templateName, instanceName, position, parent);
    return item ? &item->GetGameObject() : nullptr;
}

engine::SpriteRenderer* InGameObjectPool::SpawnSprite(const std::string& key, const std::string& templateName,
                                                      const std::string& instanceName, engine::Color color,
                                                      engine::Vector2 size, engine::Vector3 position,
                                                      engine::GameObject* parent, int sortingOrder) {
    InGamePoolItem* item = SpawnItem(key, templateName, instanceName, position, parent);
    if (!item) return nullptr;
    engine::GameObject& object = item->GetGameObject();
    engine::SpriteRenderer* renderer = item->MainRenderer();
    if (!renderer) {
        LogMissingComponent(key, "a sprite renderer");
        Release(&object);
        return nullptr;
    }
    object.GetTransform().SetLocalScale({size.x, size.y, 1});
    // The template's own sprite wins. A release puts the captured empty sprite back, so the square
    // is filled in again at each spawn.
    if (!renderer->sprite) renderer->sprite = SharedSprite::Square();
    renderer->color = color;
    item->ApplySortingOrder(sortingOrder);
    return renderer;
}

void InGameObjectPool::Release(engine::GameObject* object) {
    if (!object) return;
    if (InGamePoolItem* item = ItemOf(object)) {
        Release(*item);
        return;
    }
    S().items.erase(object);
    engine::SceneGraph::Destroy(object);
}

void InGameObjectPool::Release(InGamePoolItem& item) {
    engine::GameObject& object = item.GetGameObject();
    // No key means CreateInstance did not make this object, so there is no stack to return it to.
    if (item.Key.empty()) {
        S().items.erase(&object);
        engine::SceneGraph::Destroy(&object);
        return;
    }
    // Pushed twice, the same object could be popped by two spawns.
    if (item.IsIdle()) {
        engine::Log::Warning(kTag + std::string("'") + object.Name() + "' is already in the pool; release refused.");
        return;
    }
    item.PrefetchTree();
    // Told before Store, while the object is still active and under its user's parent.
    item.NotifyDespawned();
    Store(item.Key, StateOf(item.Key), item, object);
}

void InGameObjectPool::ReleaseAllUnder(engine::GameObject* root) {
    if (!root) return;
    // Collected first, because each release moves an object out of the tree being walked. Handles,
    // because telling one object may destroy another; Release ignores the null that remains.
    std::vector<engine::ObjectHandle> outermost;
    for (InGamePoolItem* item : root->GetComponentsInChildren<InGamePoolItem>()) {
        engine::GameObject& object = item->GetGameObject();
        if (!object.ActiveInHierarchy()) continue;
        bool nested = false;
        // Climbs from the parent up to and including root, and no further. With root, A and B
        // below each other and items on A and B, B is nested and only A is released.
        if (&object != root)
            for (engine::GameObject* up = object.Parent(); up && !nested; up = up == root ? nullptr : up->Parent())
                nested = up->GetComponent<InGamePoolItem>() != nullptr;
        if (!nested) outermost.emplace_back(&object);
    }
    for (const engine::ObjectHandle& handle : outermost) Release(handle.Get());
}

void InGameObjectPool::Prewarm(const std::string& key, const std::string& templateName, int count) {
    int missing = PrewarmShortfall(key, count);
    if (missing == 0) return;
    const auto source = LoadTemplate(templateName);
    if (!source) return;
    // Stops at the first refusal, or each further try would be counted as another denial.
    while (missing-- > 0 && PrewarmOne(key, *source)) {
    }
}

// The strings are taken by value so that the routine owns them after its first wait. The shortfall
// is measured once, at the start, so instances lent meanwhile are not made up for.
engine::Routine InGameObjectPool::PrewarmAsync(std::string key, std::string templateName, int count, int perFrame) {
    int missing = PrewarmShortfall(key, count);
    if (missing == 0) co_return;
    const auto source = LoadTemplate(templateName);
    if (!source) co_return;
    const int allowance = std::max(1, perFrame);
    for (int madeThisFrame = 0; missing-- > 0;) {
        if (!PrewarmOne(key, *source)) co_return;
        // For 5 missing and 2 per frame it makes 2, waits, makes 2, waits and makes 1; no frame is
        // spent after the last.
        if (++madeThisFrame == allowance && missing > 0) {
            co_await engine::WaitFrame{};
            madeThisFrame = 0;
        }
    }
}

void InGameObjectPool::SetBudget(const std::string& key, int maxTotal) {
    if (key.empty()) return;
    // Also works before the key's first spawn. A budget set below the living count only stops new
    // instances; idle ones are still lent.
    StateOf(key).budget = std::max(0, maxTotal);
}

bool InGameObjectPool::CanSpawn(const std::string& key) {
    if (key.empty()) return false;
    const auto found = S().keys.find(key);
    if (found == S().keys.end()) return true;
    KeyState& state = found->second;
    // With budget 5, five living and one idle this is true, since popping an idle instance creates
    // nothing.
    return state.budget == 0 || LiveInstances(state) < state.budget || state.available > 0;
}

InGamePoolStats InGameObjectPool::Stats(const std::string& key) {
    const KeyState* state = Find(key);
    if (!state) return {key, 0, 0, 0, 0, 0};
    return {key, state->totalCreated, state->available, state->budget, state->peakActive, state->spawnDenied};
}

InGamePoolItem* InGameObjectPool::Item(engine::GameObject* object) { return ItemOf(object); }

engine::GameObject& InGameObjectPool::Root() {
    if (engine::GameObject* cached = S().root.Get(); Alive(cached)) return *cached;
    engine::GameObject* root = engine::GameObject::Find("@ObjectPool");
    if (!root) root = &engine::GameObject::Create("@ObjectPool");
    root->SetPersistent(true);
    S().root = root;
    return *root;
}

void InGameObjectPool::SetScheduledWorkClearer(ScheduledWorkClearer clearer) {
    S().clearScheduled = std::move(clearer);
}

// Forgets budgets, counts, handles and the installed clearer, but destroys no scene object.
void InGameObjectPool::ResetStatics() { S() = {}; }

void InGameObjectPool::LogMissingComponent(const std::string& key, const std::string& what) {
    engine::Log::Error(kTag + std::string("'") + key + "' is missing " + what + ".");
}

}  // namespace quorbit
