#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "ProjectileReferenceLoop.h"
#include "ThreadCpuClock.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "projectiles/ProjectileConfig.h"
#include "projectiles/ProjectileSystem.h"
#include "world/targets/TargetFieldCore.h"

// One combat tick of the projectile system with 2000 live projectiles (flying or lingering) and a field of 500
// targets: the shots and delayed actions scheduled in the tick, every projectile's flight step and its path test
// through the field core's spatial grid, and the releases of those done lingering. Two baselines in the same
// run: the same tick with the path test as a scan of every target, and the same tick as a bare loop over flat
// arrays (ProjectileReferenceLoop). Time per tick; the heap allocations per tick, the system's, the scan's and
// the bare loop's times per tick and the ratios as counters. Each is timed on the wall clock and on the thread's
// CPU clock: on a shared machine the wall clock also counts the time other processes hold the core.

namespace {

using engine::Vector3;
using quorbit::ProjectileSystem;
using quorbit::TargetModel;

constexpr int kProjectiles = 2000;
constexpr int kTargets = 500;
constexpr float kDt = 1.0f / 60;
// Long enough for the first shots to have hit, lingered and been replaced.
constexpr int kWarmUpTicks = 240;
constexpr int kActionsPerTick = 20;

// 20 columns by 25 rows of targets that never break, at the field's default grid spacing above the shooters.
struct Field {
    quorbit::TargetFieldCore core{2.5f};

    Field() {
        for (int i = 0; i < kTargets; ++i) {
            const Vector3 position{-10 + static_cast<float>(i % 20) * 1.05f, 4 + static_cast<float>(i / 20) * 0.75f};
            core.Add(
                std::make_shared<TargetModel>(quorbit::BigNumber(1, 300), position, quorbit::BigNumber{}, "", 0.2f, i),
                nullptr, true);
        }
        core.RebuildGrid();
    }
};

// The shooter's resolver: the field's first hit along the step.
quorbit::ProjectilePathHitResolver GridResolver(Field& field) {
    return [&field](const Vector3& from, const Vector3& dir, float length, float radius, TargetModel* excluded,
                    TargetModel*& target, Vector3& point) {
        if (length <= 0.0001f) return false;
        TargetModel* const skip[] = {excluded};
        return field.core.TryFirstHit(from, dir, length, std::max(0.0f, radius), skip, target, point);
    };
}

// Every target's circle against the swept step, the nearest along it winning.
quorbit::ProjectilePathHitResolver ScanResolver(Field& field) {
    return [&field](const Vector3& from, const Vector3& dir, float length, float radius, TargetModel* excluded,
                    TargetModel*& target, Vector3& point) {
        target = nullptr;
        const engine::Vector2 start = from.XY(), step = (dir * length).XY();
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

// Shots from the shooters' area below the field straight up at the shot speed: a shot that meets a target ends
// there and lingers, one between the columns flies on through the whole field and past it.
struct Shooters {
    std::mt19937 random{7};
    std::uniform_real_distribution<float> x{-10.5f, 10.5f}, y{-10, -2};
    quorbit::ProjectileConfig config;

    explicit Shooters(quorbit::ProjectilePathHitResolver resolver) {
        config.Key = "Shot_Bench";
        config.Size = {0.3f, 0.2f};
        config.Speed = 18;
        config.Duration = 0.18f;
        config.MinDuration = 0.12f;
        config.LingerTime = 0.5f;
        config.HitRadius = 0.12f;
        config.PathHitResolver = std::move(resolver);
    }

    // Keeps kProjectiles live or scheduled, each new one fired a few ticks later.
    void Fire(engine::GameObject& root) {
        for (auto live = ProjectileSystem::ActiveCount() + ProjectileSystem::ScheduledCount(); live < kProjectiles;
             ++live) {
            const Vector3 from{x(random), y(random)};
            ProjectileSystem::Schedule(config, from, from + Vector3{0, 40}, &root, 0.05f);
        }
    }
};

// One tick with the work a tick of combat schedules: new shots, and hits landing later.
void CombatTick(engine::GameObject& root, Shooters& shooters) {
    shooters.Fire(root);
    for (int i = 0; i < kActionsPerTick; ++i) ProjectileSystem::ScheduleAction([] {}, &root, 0.1f);
    ProjectileSystem::Tick(kDt, 1);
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

    // Clears the field, then ticks until the shots stand in their steady mix of flying and lingering.
    void WarmUp(Shooters& shooters) const {
        ProjectileSystem::ClearUnder(root);
        for (int i = 0; i < kWarmUpTicks; ++i) CombatTick(*root, shooters);
    }
};

// Time per tick, on the wall clock and on the thread's CPU clock.
struct PerTick {
    double wallUs = 0;
    double cpuUs = 0;
};

// Ticks until at least kWarmUpTicks and 200 ms have passed.
template <typename TickOnce>
PerTick MicrosecondsPerTick(TickOnce&& tickOnce) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const double cpuStart = bench_support::ThreadCpuMicroseconds();
    int ticks = 0;
    while (ticks < kWarmUpTicks || Clock::now() - start < std::chrono::milliseconds(200)) {
        tickOnce();
        ++ticks;
    }
    const double cpuUs = bench_support::ThreadCpuMicroseconds() - cpuStart;
    const double wallUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    return {wallUs / ticks, cpuUs / ticks};
}

PerTick MicrosecondsPerTick(Bench& bench, quorbit::ProjectilePathHitResolver resolver) {
    Shooters shooters(std::move(resolver));
    bench.WarmUp(shooters);
    return MicrosecondsPerTick([&] { CombatTick(*bench.root, shooters); });
}

PerTick ReferenceMicrosecondsPerTick() {
    bench_support::ProjectileReferenceLoop loop;
    for (int i = 0; i < kWarmUpTicks; ++i) loop.Tick(kDt);
    const PerTick perTick = MicrosecondsPerTick([&] { loop.Tick(kDt); });
    benchmark::DoNotOptimize(loop.Hits());
    return perTick;
}

void BM_ProjectileSystemCombatTick(benchmark::State& state) {
    Bench bench;
    Shooters shooters(GridResolver(bench.field));
    bench.WarmUp(shooters);
    std::int64_t ticks = 0;
    const std::uint64_t allocationsBefore = bench_support::AllocationCount();
    for (auto _ : state) {
        CombatTick(*bench.root, shooters);
        ++ticks;
    }
    state.counters["allocs_per_tick"] =
        static_cast<double>(bench_support::AllocationCount() - allocationsBefore) / static_cast<double>(ticks);
    state.counters["active"] = static_cast<double>(ProjectileSystem::ActiveCount());
    const PerTick scan = MicrosecondsPerTick(bench, ScanResolver(bench.field));
    const PerTick grid = MicrosecondsPerTick(bench, GridResolver(bench.field));
    const PerTick reference = ReferenceMicrosecondsPerTick();
    state.counters["scan_us"] = scan.wallUs;
    state.counters["speedup"] = scan.wallUs / grid.wallUs;
    state.counters["system_us"] = grid.wallUs;
    state.counters["reference_us"] = reference.wallUs;
    state.counters["reference_ratio"] = grid.wallUs / reference.wallUs;
    state.counters["system_cpu_us"] = grid.cpuUs;
    state.counters["reference_cpu_us"] = reference.cpuUs;
    state.counters["reference_cpu_ratio"] = grid.cpuUs / reference.cpuUs;
}
BENCHMARK(BM_ProjectileSystemCombatTick)->Unit(benchmark::kMicrosecond);

}  // namespace
