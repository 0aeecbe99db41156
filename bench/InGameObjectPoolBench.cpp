#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <functional>

#include "core/resources/ResourceManager.h"
#include "core/resources/TemplateLoader.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneGraph.h"
#include "presentation/InGameObjectPool.h"
#include "support/TempFolder.h"

// 1000 spawn and release pairs of a pooled object with five children through the in-game pool, against
// instantiating and destroying its template (and the frame that frees the copies); the time is per pair,
// with the baseline's time per pair and the ratio as counters.

namespace {

constexpr int kPairs = 1000;

// A sprite with a trail on its top and five children, each with a sprite.
constexpr const char* kTemplate = R"({"components": [{"type": "InGamePoolItem"}, {"type": "SpriteRenderer"},
  {"type": "TrailRenderer"}], "children": [
  {"name": "A", "components": [{"type": "SpriteRenderer"}]}, {"name": "B", "components": [{"type": "SpriteRenderer"}]},
  {"name": "C", "components": [{"type": "SpriteRenderer"}]}, {"name": "D", "components": [{"type": "SpriteRenderer"}]},
  {"name": "E", "components": [{"type": "SpriteRenderer"}]}]})";

void PooledPairs(engine::GameObject& field) {
    for (int i = 0; i < kPairs; ++i)
        quorbit::InGameObjectPool::Release(quorbit::InGameObjectPool::Spawn("Bench", "PF_Bench", "Shot", {}, &field));
    engine::Engine::Tick(1.0 / 60);
}

void InstantiatedPairs(engine::GameObject& field) {
    const auto source = quorbit::ResourceManager::GetShared<engine::Template>("PF_Bench");
    for (int i = 0; i < kPairs; ++i) engine::SceneGraph::Destroy(&engine::Instantiate(*source, &field));
    engine::Engine::Tick(1.0 / 60);
}

double NanosecondsPerPair(const std::function<void()>& round) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int rounds = 0;
    while (rounds < 3 || Clock::now() - start < std::chrono::milliseconds(100)) {
        round();
        ++rounds;
    }
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / (rounds * kPairs);
}

void BM_InGamePoolSpawnRelease(benchmark::State& state) {
    engine::Engine::ResetStatics();
    const testing_support::TempFolder assets;
    std::filesystem::create_directories(assets.Path() / "Prefabs");
    std::ofstream(assets.Path() / "Prefabs/PF_Bench.json") << kTemplate;
    engine::Resources::SetRoot(assets.Path());
    engine::GameObject& field = engine::GameObject::Create("Field");
    quorbit::InGameObjectPool::Prewarm("Bench", "PF_Bench", 1);

    for (auto _ : state) PooledPairs(field);
    state.SetItemsProcessed(state.iterations() * kPairs);

    const double instantiateNs = NanosecondsPerPair([&field] { InstantiatedPairs(field); });
    const double pooledNs = NanosecondsPerPair([&field] { PooledPairs(field); });
    state.counters["pooled_ns_per_pair"] = pooledNs;
    state.counters["instantiate_ns_per_pair"] = instantiateNs;
    state.counters["times_faster"] = instantiateNs / pooledNs;
    engine::Engine::ResetStatics();
}
BENCHMARK(BM_InGamePoolSpawnRelease)->Unit(benchmark::kMicrosecond);

}  // namespace
