#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "field/targets/TargetFieldCore.h"
#include "projectiles/ProjectileConfig.h"
#include "projectiles/ProjectileSystem.h"

// One combat tick of the projectile system with 2000 projectiles in flight through a field of 500 targets:
// the delayed actions of the tick, every projectile's flight step and its path test through the field core's
// spatial grid. The baseline is the same tick with the path test as a scan of every target. Time per tick;
// the scan's time per tick and the ratio as counters.

namespace {

using engine::Vector3;
using quorbit::ProjectileSystem;
using quorbit::TargetModel;

constexpr int kProjectiles = 2000;
constexpr int kTargets = 500;
constexpr float kDt = 1.0f / 60;
// Flights last 3 s (180 ticks); the field is refilled before any shot ends.
constexpr int kTicksPerFill = 150;
constexpr int kActionsPerTick = 20;

// 25 columns by 20 rows of targets that never break, above the shooters' line.
struct Field {
    quorbit::TargetFieldCore core{2.5f};

    Field() {
        for (int i = 0; i < kTargets; ++i) {
            const Vector3 position{-6 + static_cast<float>(i % 25) * 0.5f, 4 + static_cast<float>(i / 25) * 0.5f};
            core.Add(std::make_shared<TargetModel>(quorbit::BigNumber(1, 300), position, quorbit::BigNumber{}, "",
                                                   0.2f, i),
                     nullptr, true);
        }
        core.RebuildGrid();
    }
};

// The shooter's resolver: the field's first hit along the normalised step.
quorbit::ProjectilePathHitResolver GridResolver(Field& field) {
    return [&field](Vector3 from, Vector3 to, float radius, TargetModel* excluded, TargetModel*& target,
                    Vector3& point) {
        const Vector3 step = to - from;
        const float length = step.Magnitude();
        if (length <= 0.0001f) return false;
        TargetModel* const skip[] = {excluded};
        return field.core.TryFirstHit(from, step / length, length, std::max(0.0f, radius), skip, target, point);
    };
}

// Every target's circle against the swept step, the nearest along it winning.
quorbit::ProjectilePathHitResolver ScanResolver(Field& field) {
    return [&field](Vector3 from, Vector3 to, float radius, TargetModel* excluded, TargetModel*& target,
                    Vector3& point) {
        target = nullptr;
        const engine::Vector2 start = from.XY(), step = (to - from).XY();
        const float lengthSquared = step.SqrMagnitude();
        if (lengthSquared <= 0.0001f * 0.0001f) return false;
        float best = 2;
        for (const auto& candidate : field.core.Targets()) {
            if (candidate.get() == excluded || candidate->IsBroken()) continue;
            const engine::Vector2 center = candidate->AimPosition().XY();
            const float reach = candidate->CombatHitRadius() + radius;
            const float along = std::clamp(engine::Vector2::Dot(center - start, step) / lengthSquared, 0.0f, 1.0f);
            if ((start + step * along - center).SqrMagnitude() > reach * reach || along >= best) continue;
            best = along;
            target = candidate.get();
            point = Vector3(start + step * along);
        }
        return target != nullptr;
    };
}

// Shots from below the field straight up through it, each passing every target in its lane.
void FillField(engine::GameObject& root, const quorbit::ProjectilePathHitResolver& resolver) {
    ProjectileSystem::ClearUnder(&root);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-6.5f, 6.5f), y(-4, 0);
    quorbit::ProjectileConfig config;
    config.Key = "Shot_Bench";
    config.Size = {0.3f, 0.2f};
    config.Speed = 6;
    config.Duration = 0.18f;
    config.MinDuration = 0.12f;
    config.HitRadius = 0.12f;
    config.PathHitResolver = resolver;
    config.ContinueAfterPathHit = true;
    for (int i = 0; i < kProjectiles; ++i) {
        const Vector3 from{x(random), y(random)};
        ProjectileSystem::Schedule(config, from, from + Vector3{0, 18}, &root, 0);
    }
}

// One tick with the work a tick of combat schedules: a few hits landing later.
void CombatTick(engine::GameObject& root) {
    for (int i = 0; i < kActionsPerTick; ++i) ProjectileSystem::ScheduleAction([] {}, &root, 0.1f);
    ProjectileSystem::Tick(kDt);
}

struct Bench {
    Field field;
    engine::GameObject* root = nullptr;

    Bench() {
        engine::Engine::ResetStatics();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        root = &engine::GameObject::Create("Stage");
    }
    ~Bench() { engine::Engine::ResetStatics(); }
};

double MicrosecondsPerTick(Bench& bench, const quorbit::ProjectilePathHitResolver& resolver) {
    using Clock = std::chrono::steady_clock;
    Clock::duration spent{};
    int ticks = 0;
    while (ticks < kTicksPerFill || spent < std::chrono::milliseconds(200)) {
        FillField(*bench.root, resolver);
        for (int i = 0; i < kTicksPerFill; ++i, ++ticks) {
            const auto start = Clock::now();
            CombatTick(*bench.root);
            spent += Clock::now() - start;
        }
    }
    return std::chrono::duration<double, std::micro>(spent).count() / ticks;
}

void BM_ProjectileSystemCombatTick(benchmark::State& state) {
    Bench bench;
    const auto grid = GridResolver(bench.field);
    int tick = 0;
    for (auto _ : state) {
        if (tick++ % kTicksPerFill == 0) {
            state.PauseTiming();
            FillField(*bench.root, grid);
            state.ResumeTiming();
        }
        CombatTick(*bench.root);
    }
    state.counters["active"] = static_cast<double>(ProjectileSystem::ActiveCount());
    const double scanUs = MicrosecondsPerTick(bench, ScanResolver(bench.field));
    const double gridUs = MicrosecondsPerTick(bench, grid);
    state.counters["scan_us"] = scanUs;
    state.counters["speedup"] = scanUs / gridUs;
}
BENCHMARK(BM_ProjectileSystemCombatTick)->Unit(benchmark::kMicrosecond);

}  // namespace
