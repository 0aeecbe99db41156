#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/save/PlayerData.h"
#include "engine/core/Engine.h"
#include "framework/save/Save.h"
#include "platform/files/DataPaths.h"
#include "support/TempFolder.h"

namespace {

// A data folder holding the filled player document as its save file.
class FilledSaveFolder {
public:
    FilledSaveFolder() {
        engine::Engine::ResetStatics();
        platform::DataPaths::SetDataFolder(folder_.Path());
        std::filesystem::create_directories(folder_.Path() / "Save");
        std::filesystem::copy_file(std::filesystem::path(QUORBIT_FIXTURES_DIR) / "save" / "PlayerData.filled.json",
                                   folder_.Path() / "Save" / "PlayerData.save");
    }
    ~FilledSaveFolder() { engine::Engine::ResetStatics(); }

private:
    testing_support::TempFolder folder_;
};

// Reading and applying the whole file into a fresh document, as at start-up.
void BM_PlayerDataLoad(benchmark::State& state) {
    FilledSaveFolder folder;
    for (auto _ : state) {
        halvicorn::Save::ResetStatics();
        benchmark::DoNotOptimize(halvicorn::Save::Get<quorbit::PlayerData>());
    }
}
BENCHMARK(BM_PlayerDataLoad)->Unit(benchmark::kMicrosecond);

// One changed counter, then the verified atomic write of the whole document.
void BM_PlayerDataSaveAll(benchmark::State& state) {
    FilledSaveFolder folder;
    quorbit::PlayerData& player = *halvicorn::Save::Get<quorbit::PlayerData>();
    std::int32_t points = 0;
    for (auto _ : state) {
        player.TrainingPoints.SetValue(++points);
        halvicorn::Save::SaveAll();
    }
}
BENCHMARK(BM_PlayerDataSaveAll)->Unit(benchmark::kMicrosecond);

}  // namespace
