#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "world/combat/CellMaskCombatHitShape.h"
#include "world/combat/CircleCombatHitShape.h"
#include "world/combat/EllipseCombatHitShape.h"

// Swept hit-shape tests per call against naive ways over the same projectile steps: the single-part shapes
// against sampling the step at points, the cell mask against the same parts without the envelope's early
// rejection. Each benchmark times ours and reports the baseline's time per call and the ratio as counters.

namespace {

using engine::Vector2;

constexpr int kPaths = 256;
constexpr int kSamples = 32;  // points along the step, about what keeps a fast shot from tunnelling

struct Path {
    Vector2 from, to;
};

// One frame's step of a shot (0.6 long, any direction) starting anywhere in a 6-by-6 square around the
// shape at the origin, so most miss and some hit, as in a field of many targets.
std::vector<Path> Paths() {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> place(-3, 3), angle(0, 6.2831853f);
    std::vector<Path> paths(kPaths);
    for (Path& path : paths) {
        path.from = {place(random), place(random)};
        const float a = angle(random);
        path.to = path.from + Vector2{std::cos(a), std::sin(a)} * 0.6f;
    }
    return paths;
}

// Whole rounds of the paths between clock reads, so the clock costs next to nothing per call.
double NanosecondsPerCall(const std::function<void(int)>& call) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    long rounds = 0;
    do {
        for (int i = 0; i < kPaths; ++i) call(i);
        ++rounds;
    } while (rounds < 3 || Clock::now() - start < std::chrono::milliseconds(50));
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() /
           static_cast<double>(rounds * kPaths);
}

void RunAgainst(benchmark::State& state, const std::function<void(int)>& ours, const std::function<void(int)>& naive,
                const std::string& naiveName) {
    int step = 0;
    for (auto _ : state) ours(step++ % kPaths);
    const double naiveNs = NanosecondsPerCall(naive);
    state.counters[naiveName + "_ns"] = naiveNs;
    state.counters["speedup"] = naiveNs / NanosecondsPerCall(ours);
}

// Samples the step and the shape's move at kSamples + 1 points; the first inside wins.
template <typename Inside>
bool SampledHit(const Path& path, Vector2 previousCenter, Vector2 center, float radius, Inside inside) {
    for (int i = 0; i <= kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        const Vector2 p = Vector2::Lerp(path.from, path.to, t);
        if (inside(p - Vector2::Lerp(previousCenter, center, t), radius)) return true;
    }
    return false;
}

// The shape moves 0.4 to the right over the frame; shots have a radius of 0.1.
template <typename Shape, typename Inside>
void RunAgainstSampling(benchmark::State& state, Shape& shape, Inside inside) {
    const std::vector<Path> paths = Paths();
    shape.Teleport({-0.2f, 0});
    shape.MoveTo({0.2f, 0});
    std::vector<quorbit::CombatHit> hits;
    RunAgainst(
        state,
        [&](int i) { benchmark::DoNotOptimize(shape.CollectSegmentHits(paths[i].from, paths[i].to, 0.1f, hits)); },
        [&](int i) {
            benchmark::DoNotOptimize(SampledHit(paths[i], shape.PreviousCenter(), shape.Center(), 0.1f, inside));
        },
        "sampled");
}

void BM_SweptCircle(benchmark::State& state) {
    quorbit::CircleCombatHitShape shape({}, 0.45f);
    RunAgainstSampling(state, shape, [&](Vector2 d, float r) {
        const float reach = shape.Radius() + r;
        return d.SqrMagnitude() <= reach * reach;
    });
}
BENCHMARK(BM_SweptCircle);

void BM_SweptEllipse(benchmark::State& state) {
    quorbit::EllipseCombatHitShape shape({}, {0.6f, 0.35f});
    RunAgainstSampling(state, shape, [&](Vector2 d, float r) {
        return quorbit::EllipseQuotient(d, shape.Radii() + Vector2{r, r}) <= 1;
    });
}
BENCHMARK(BM_SweptEllipse);

// A 4-by-4 boss of 0.5 cells with the corners cut, its envelope the ellipse inside its layout.
void BM_CellMaskSegment(benchmark::State& state) {
    const std::vector<Path> paths = Paths();
    const std::vector<std::string> rows{"0110", "1111", "1111", "0110"};
    const quorbit::CombatCellMask mask = quorbit::CombatCellMask::FromRows(rows);
    const quorbit::CellMaskCombatHitShape shape(mask, {}, {0.5f, 0.5f}, {}, 0.2f, {0.5f, 0.5f}, true);
    const quorbit::CellMaskCombatHitShape withoutEnvelope(mask, {}, {0.5f, 0.5f}, {}, 0.2f, {}, true);
    std::vector<quorbit::CombatHit> hits;
    RunAgainst(
        state,
        [&](int i) { benchmark::DoNotOptimize(shape.CollectSegmentHits(paths[i].from, paths[i].to, 0.1f, hits)); },
        [&](int i) {
            benchmark::DoNotOptimize(withoutEnvelope.CollectSegmentHits(paths[i].from, paths[i].to, 0.1f, hits));
        },
        "no_envelope");
}
BENCHMARK(BM_CellMaskSegment);

}  // namespace
