#include <benchmark/benchmark.h>

#include <memory>

#include "core/data/GameData.h"
#include "core/data/GameDataSchedule.h"
#include "core/data/LocalGameDataSource.h"
#include "core/resources/ResourceManager.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"

namespace {

// The fifteen design tables from the shipped assets, read from disk each time as at a cold start.
void BM_GameDataLoadAll(benchmark::State& state) {
    engine::Engine::ResetStatics();
    engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
    quorbit::GameData::SetSource(std::make_shared<quorbit::LocalGameDataSource>());
    for (auto _ : state) {
        quorbit::ResourceManager::ResetSharedCache();
        quorbit::GameDataSchedule::LoadAll([](int, int) {});
    }
    engine::Engine::ResetStatics();
}
BENCHMARK(BM_GameDataLoadAll)->Unit(benchmark::kMillisecond);

}  // namespace
