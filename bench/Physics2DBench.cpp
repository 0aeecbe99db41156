#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/detail/BruteForceQueries.h"
#include "engine/scene/GameObject.h"

// Physics2D queries through the broad phase against the brute-force scan over the same field and
// the same queries; each benchmark times the broad phase and reports the scan's time per query and
// the ratio as counters. The query after one move is set against building the index anew instead.

namespace {

using engine::Physics2D;
using engine::Vector2;
using engine::detail::BruteForceCast;
using engine::detail::BruteForceOverlapping;
using engine::detail::Cast2D;

// A portrait field of targets: circles and turned boxes spread at random.
constexpr float kFieldWidth = 10;
constexpr float kFieldHeight = 18;
constexpr int kQueries = 256;

std::vector<engine::GameObject*> PlaceTargets(int count, std::mt19937& random) {
    std::uniform_real_distribution<float> x(0, kFieldWidth), y(0, kFieldHeight), angle(0, 360);
    std::vector<engine::GameObject*> targets;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& target = engine::GameObject::Create("Target");
        target.GetTransform().SetPosition({x(random), y(random), 0});
        if (i % 4 == 0) {
            target.GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, angle(random)));
            target.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 0.3f});
        } else {
            target.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
        }
        targets.push_back(&target);
    }
    return targets;
}

std::vector<Vector2> QueryPoints(std::mt19937& random) {
    std::uniform_real_distribution<float> x(0, kFieldWidth), y(0, kFieldHeight);
    std::vector<Vector2> points(kQueries);
    for (Vector2& point : points) point = {x(random), y(random)};
    return points;
}

Vector2 Direction(int i) {
    const float radians = static_cast<float>(i) * 2.39996f;  // golden angle: spread over the circle
    return {std::cos(radians), std::sin(radians)};
}

// Nanoseconds per query of the scan, over enough rounds of the query set to be stable.
double NanosecondsPerQuery(const std::function<void(int)>& query) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    int done = 0;
    while (done < 3 || Clock::now() - start < std::chrono::milliseconds(50)) query(done++ % kQueries);
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / done;
}

// Times the broad-phase query in the loop, then measures both over the same queries for the ratio;
// the baseline's time per query is reported under its name.
void RunAgainst(benchmark::State& state, const std::function<void(int)>& broadPhase, const char* baselineName,
                const std::function<void(int)>& baseline) {
    int step = 0;
    for (auto _ : state) broadPhase(step++ % kQueries);
    const double baselineNs = NanosecondsPerQuery(baseline);
    state.counters[baselineName] = baselineNs;
    state.counters["speedup"] = baselineNs / NanosecondsPerQuery(broadPhase);
}

void RunAgainstScan(benchmark::State& state, const std::function<void(int)>& broadPhase,
                    const std::function<void(int)>& scan) {
    RunAgainst(state, broadPhase, "scan_ns", scan);
}

// A field of state.range(0) targets; both queries take the query's point and index.
void RunInField(benchmark::State& state, const std::function<void(Vector2, int)>& broadPhase,
                const std::function<void(Vector2, int)>& scan) {
    engine::Engine::ResetStatics();
    std::mt19937 random(7);
    PlaceTargets(static_cast<int>(state.range(0)), random);
    const auto points = QueryPoints(random);
    RunAgainstScan(
        state, [&](int i) { broadPhase(points[i], i); }, [&](int i) { scan(points[i], i); });
    engine::Engine::ResetStatics();
}

void BM_Physics2DOverlapPoint(benchmark::State& state) {
    RunInField(
        state, [](Vector2 at, int) { benchmark::DoNotOptimize(Physics2D::OverlapPoint(at)); },
        [](Vector2 at, int) {
            benchmark::DoNotOptimize(BruteForceOverlapping(engine::Circle2D{at, 0}, Physics2D::kAllLayers, true));
        });
}
BENCHMARK(BM_Physics2DOverlapPoint)->Arg(500)->Arg(2000);

// Bullet-sized circles.
void BM_Physics2DOverlapCircle(benchmark::State& state) {
    RunInField(
        state, [](Vector2 at, int) { benchmark::DoNotOptimize(Physics2D::OverlapCircle(at, 0.1f)); },
        [](Vector2 at, int) {
            benchmark::DoNotOptimize(BruteForceOverlapping(engine::Circle2D{at, 0.1f}, Physics2D::kAllLayers, true));
        });
}
BENCHMARK(BM_Physics2DOverlapCircle)->Arg(500)->Arg(2000);

// Every target in a turned 2 x 1 area.
void BM_Physics2DOverlapBoxAll(benchmark::State& state) {
    RunInField(
        state,
        [](Vector2 at, int) {
            benchmark::DoNotOptimize(Physics2D::OverlapBoxAll(at, {2, 1}, 30));
        },
        [](Vector2 at, int) {
            benchmark::DoNotOptimize(
                BruteForceOverlapping(engine::Box2D::FromAngle(at, {2, 1}, 30), Physics2D::kAllLayers, false));
        });
}
BENCHMARK(BM_Physics2DOverlapBoxAll)->Arg(500)->Arg(2000);

// A shot's sweep over a few units in any direction, nearest hit wanted.
void BM_Physics2DCircleCast(benchmark::State& state) {
    RunInField(
        state, [](Vector2 at, int i) { benchmark::DoNotOptimize(Physics2D::CircleCast(at, 0.1f, Direction(i), 3)); },
        [](Vector2 at, int i) {
            benchmark::DoNotOptimize(BruteForceCast(*Cast2D::Make(at, 0.1f, Direction(i), 3, Physics2D::kAllLayers)));
        });
}
BENCHMARK(BM_Physics2DCircleCast)->Arg(500)->Arg(2000);

// A shot fired up across the whole field from its bottom edge, nearest hit wanted.
void BM_Physics2DCircleCastAcross(benchmark::State& state) {
    RunInField(
        state,
        [](Vector2 at, int) {
            benchmark::DoNotOptimize(Physics2D::CircleCast({at.x, 0}, 0.1f, {0, 1}));
        },
        [](Vector2 at, int) {
            benchmark::DoNotOptimize(
                BruteForceCast(*Cast2D::Make({at.x, 0}, 0.1f, {0, 1}, Physics2D::kInfinity, Physics2D::kAllLayers)));
        });
}
BENCHMARK(BM_Physics2DCircleCastAcross)->Arg(500)->Arg(2000);

// One frame of the field: every target moves, then a batch of bullet overlaps; the first query
// pays for the rebuild.
void BM_Physics2DMovedFrame(benchmark::State& state) {
    engine::Engine::ResetStatics();
    std::mt19937 random(7);
    const auto targets = PlaceTargets(static_cast<int>(state.range(0)), random);
    const auto points = QueryPoints(random);
    const int overlaps = static_cast<int>(state.range(1));
    float drift = 0;
    const auto frame = [&](const std::function<void(Vector2)>& overlap) {
        drift = -drift + 0.01f;  // back and forth, so the field stays in place
        for (engine::GameObject* target : targets) {
            engine::Vector3 position = target->GetTransform().LocalPosition();
            position.y += drift;
            target->GetTransform().SetLocalPosition(position);
        }
        for (int i = 0; i < overlaps; ++i) overlap(points[i % kQueries]);
    };
    RunAgainstScan(
        state, [&](int) { frame([](Vector2 at) { benchmark::DoNotOptimize(Physics2D::OverlapCircle(at, 0.1f)); }); },
        [&](int) {
            frame([](Vector2 at) {
                benchmark::DoNotOptimize(
                    BruteForceOverlapping(engine::Circle2D{at, 0.1f}, Physics2D::kAllLayers, true));
            });
        });
    engine::Engine::ResetStatics();
}
BENCHMARK(BM_Physics2DMovedFrame)
    ->Args({500, 1})
    ->Args({500, 100})
    ->Args({500, 2000})
    ->Args({2000, 2000})
    ->Unit(benchmark::kMicrosecond);

// One target moves, a different one each time, then a box-all query: against every target moving,
// which has the query build the index anew.
void BM_Physics2DQueryAfterOneMove(benchmark::State& state) {
    engine::Engine::ResetStatics();
    std::mt19937 random(7);
    const auto targets = PlaceTargets(static_cast<int>(state.range(0)), random);
    const auto points = QueryPoints(random);
    std::vector<engine::Vector3> places;
    for (engine::GameObject* target : targets) places.push_back(target->GetTransform().LocalPosition());
    int moves = 0;
    // Each target steps aside and back on its next turns, so the field stays in place.
    const auto move = [&](std::size_t target) {
        const float aside = (moves++ / static_cast<int>(targets.size())) % 2 == 0 ? 0.01f : 0;
        targets[target]->GetTransform().SetLocalPosition(places[target] + engine::Vector3{aside, 0, 0});
    };
    const auto query = [&](int i) { benchmark::DoNotOptimize(Physics2D::OverlapBoxAll(points[i], {2, 1}, 30)); };
    RunAgainst(
        state,
        [&](int i) {
            move(static_cast<std::size_t>(moves) % targets.size());
            query(i);
        },
        "rebuild_ns",
        [&](int i) {
            for (std::size_t target = 0; target < targets.size(); ++target) move(target);
            query(i);
        });
    engine::Engine::ResetStatics();
}
BENCHMARK(BM_Physics2DQueryAfterOneMove)->Arg(500)->Arg(2000);

}  // namespace
