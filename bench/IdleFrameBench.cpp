// One frame of the idle stage in the booted game with three weapons equipped (the player and three
// companions), averaged over the play as it goes on: the waves with every projectile and effect, the
// clears and the restarts. The baseline is the same scene's frame with the stage field's object switched
// off, measured in the same run; the ratio is the field's share. Wall time: the gold's saves count.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "BootedGame.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/boot/Boot.h"
#include "modes/ContentController.h"
#include "presentation/InGameObjectPool.h"
#include "progression/Weapons.h"
#include "projectiles/ProjectileSystem.h"
#include "root/Main.h"

namespace {

constexpr double FrameSeconds = 1.0 / 60.0;

bool InTheIdleStage() {
    const quorbit::ContentController* content = quorbit::Main::Content();
    return halvicorn::Boot::IsCompleted() && engine::SceneManager::GetActiveScene().Name() == "Main" && content &&
           !content->IsSwitching() && content->CurrentModule();
}

void EquipThreeWeapons() {
    while (static_cast<int>(quorbit::Weapons::Owned().size()) < quorbit::Weapons::MaxEquipped)
        quorbit::Weapons::Grant(quorbit::WeaponGrade::B);
    for (const quorbit::WeaponInstance& weapon : quorbit::Weapons::Owned())
        if (!quorbit::Weapons::IsEquipped(weapon.Id)) quorbit::Weapons::Equip(weapon.Id);
}

// Microseconds per frame over the frames.
double TimeFrames(int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine::Engine::Tick(FrameSeconds);
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_IdleStageFrame(benchmark::State& state) {
    const bench_support::BootedGame game(InTheIdleStage);
    if (!game.Ready()) {
        state.SkipWithError("the game did not enter the idle stage");
        return;
    }
    EquipThreeWeapons();
    // The companions join and the first wave comes in.
    engine::Engine::Advance(3.0);

    std::int64_t frames = 0;
    std::int64_t projectiles = 0;
    std::int64_t targets = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine::Engine::Tick(FrameSeconds);
        ++frames;
        projectiles += static_cast<std::int64_t>(quorbit::ProjectileSystem::ActiveCount());
        targets += quorbit::InGameObjectPool::Stats("PF_Target").Active;
    }
    const double frameMicros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
        static_cast<double>(frames);

    quorbit::MapModule* field = quorbit::Main::Content()->CurrentModule();
    field->GetGameObject().SetActive(false);
    const double baselineMicros = TimeFrames(2000);

    state.counters["companions"] = quorbit::Weapons::EquippedCount();
    state.counters["targets_per_frame"] = static_cast<double>(targets) / static_cast<double>(frames);
    state.counters["projectiles_per_frame"] = static_cast<double>(projectiles) / static_cast<double>(frames);
    state.counters["field_off_us"] = baselineMicros;
    state.counters["ratio_to_field_off"] = frameMicros / baselineMicros;
}
BENCHMARK(BM_IdleStageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
