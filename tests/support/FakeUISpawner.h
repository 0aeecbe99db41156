#pragma once
// A spawner that instantiates templates and, when asked to pool, keeps despawned objects inactive per
// key and hands them out again. It records the pool keys it was given back.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Instantiate.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneGraph.h"
#include "framework/ui/IUISpawner.h"

namespace testing_support {

class FakeUISpawner final : public halvicorn::IUISpawner {
public:
    engine::GameObject* Spawn(const engine::Template& source, engine::GameObject& parent, bool usePooling) override {
        ++spawns;
        if (refuse) return nullptr;
        auto& pool = pools_[source.Name()];
        while (usePooling && !pool.empty()) {
            engine::ObjectHandle pooled = pool.back();
            pool.pop_back();
            if (!pooled) continue;
            pooled->SetParent(&parent, false);
            pooled->SetActive(true);
            ++reused;
            return pooled.Get();
        }
        return &engine::Instantiate(source, &parent);
    }

    void Despawn(engine::GameObject& instance, std::string_view poolKey) override {
        despawnedKeys.emplace_back(poolKey);
        if (pooling) {
            instance.SetActive(false);
            pools_[instance.Name()].emplace_back(&instance);
        } else {
            engine::SceneGraph::Destroy(&instance);
        }
    }

    bool pooling = true;  // despawned objects wait for reuse instead of being destroyed
    bool refuse = false;  // Spawn makes nothing
    int spawns = 0;
    int reused = 0;
    std::vector<std::string> despawnedKeys;

private:
    std::map<std::string, std::vector<engine::ObjectHandle>> pools_;
};

}  // namespace testing_support
