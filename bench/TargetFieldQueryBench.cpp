#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "presentation/CombatFeedbackSystem.h"
#include "world/combat/CombatDamage.h"
#include "world/combat/CombatHitFeedback.h"
#include "world/targets/TargetFieldCore.h"

// The field core's bounded queries, and the shooters' lanes (first hits straight up from below the targets),
// against a scan of every target, over the same targets and query points in the same run. Targets stand at a fixed
// density, so a query touches about the same number of them whatever the field's size: the second argument is their
// spacing in tenths of a unit, 12 for a formation's step and 24 for targets two steps apart. Each benchmark times the
// core and reports the scan's time per query and the ratio as counters.

namespace {

using engine::Vector2;
using engine::Vector3;
using quorbit::BigNumber;
using quorbit::CombatDamage;
using quorbit::CombatFeedbackSystem;
using quorbit::CombatHit;
using quorbit::TargetFieldCore;
using quorbit::TargetModel;

constexpr int kQueries = 256;
constexpr float kTargetRadius = 0.4f;
constexpr float kNearestDistance = 3;
constexpr float kAreaRadius = 1.5f;
constexpr float kLineLength = 6;
constexpr float kLineWidth = 0.35f;
constexpr int kPierceHits = 3;
// The player's and a companion's lane widths.
constexpr float kLaneWidths[] = {0.34f, 0.56f};

struct Query {
    Vector3 origin, dir;
    Vector3 laneOrigin;  // below the targets, clear of their shapes, as the shooters stand
    float laneWidth;
};

// Targets with hit points no hit can exhaust, spread uniformly over a square that grows with their count.
class Field {
public:
    // Over a square of side sqrt(count) × spacing.
    Field(int count, float spacing) {
        engine::Engine::ResetStatics();
        // The line queries' sparks come from the shipped feedback templates, drawn as the root wires them
        // in play; the scan draws its sparks through the same port.
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        quorbit::CombatHitFeedback::InstallLineHit(&CombatFeedbackSystem::LineHit);
        const float side = std::sqrt(static_cast<float>(count)) * spacing;
        std::mt19937 random(11);
        std::uniform_real_distribution<float> place(0, side), angle(0, 6.2831853f);
        for (int i = 0; i < count; ++i) {
            core.Add(
                std::make_shared<TargetModel>(BigNumber::FromDouble(1e300), Vector3{place(random), place(random), 0},
                                              BigNumber::Zero, "", kTargetRadius, i),
                nullptr, true);
        }
        for (const auto& target : core.Targets()) core.HitShapeFor(*target);
        core.RebuildGrid();
        queries.resize(kQueries);
        std::uniform_real_distribution<float> below(-2, -kTargetRadius);
        for (std::size_t i = 0; i < queries.size(); ++i) {
            const float a = angle(random);
            queries[i] = {{place(random), place(random), 0}, {std::cos(a), std::sin(a), 0}};
            queries[i].laneOrigin = {place(random), below(random), 0};
            queries[i].laneWidth = kLaneWidths[i % 2];
        }
    }

    // To the target's shape; -1 for none.
    float EdgeDistance(TargetModel* target, const Query& query) {
        if (target == nullptr) return -1;
        int part = 0;
        return (core.HitShapeFor(*target).ClosestPoint(query.origin.XY(), part) - query.origin.XY()).SqrMagnitude();
    }

    TargetModel* ScanNearest(const Query& query) {
        TargetModel* best = nullptr;
        float bestSqr = std::numeric_limits<float>::max();
        for (const auto& target : core.Targets()) {
            if (!core.IsSelectable(target.get())) continue;
            int part = 0;
            const float sqr =
                (core.HitShapeFor(*target).ClosestPoint(query.origin.XY(), part) - query.origin.XY()).SqrMagnitude();
            if (sqr <= kNearestDistance * kNearestDistance && sqr < bestSqr) {
                bestSqr = sqr;
                best = target.get();
            }
        }
        return best;
    }

    // The lane's first hit by the core's per-target test, over every target in registration order.
    TargetModel* ScanLane(const Query& query, Vector2& point) {
        const Vector2 start = query.laneOrigin.XY(), up{0, 1};
        TargetModel* best = nullptr;
        float bestAlong = std::numeric_limits<float>::max();
        for (const auto& target : core.Targets()) {
            if (!core.IsSelectable(target.get())) continue;
            const quorbit::CombatHitShape& shape = core.HitShapeFor(*target);
            const engine::Rect bounds = shape.WorldBounds();
            const float reach = bounds.Size().Magnitude() + Vector2::Dot(up, bounds.Center() - start) + query.laneWidth;
            if (reach <= 0 || shape.CollectSegmentHits(start, start + up * reach, query.laneWidth, hits_) == 0)
                continue;
            const float along = Vector2::Dot(up, hits_.front().Point - start);
            if (along >= 0 && along < bestAlong) {
                bestAlong = along;
                best = target.get();
                point = hits_.front().Point;
            }
        }
        return best;
    }

    void ScanArea(const Query& query) {
        for (const auto& target : core.Targets()) {
            if (!core.IsSelectable(target.get())) continue;
            const int count = core.HitShapeFor(*target).CollectCircleHits(query.origin.XY(), kAreaRadius, hits_);
            for (int i = 0; i < count && !target->IsBroken(); ++i) target->Damage(CombatDamage::Roll(BigNumber::One));
        }
    }

    // Every crossed target, nearest first, with the spark each hit shows; stops after maxHits when above 0.
    void ScanLine(const Query& query, int maxHits) {
        const Vector2 from = query.origin.XY(), to = from + query.dir.XY() * kLineLength;
        crossed_.clear();
        for (const auto& target : core.Targets()) {
            if (!core.IsSelectable(target.get())) continue;
            core.HitShapeFor(*target).CollectSegmentHits(from, to, kLineWidth, hits_);
            for (const CombatHit& hit : hits_) crossed_.push_back({hit.PathTime, target.get(), hit.Point});
        }
        std::sort(crossed_.begin(), crossed_.end(),
                  [](const Crossing& a, const Crossing& b) { return a.time < b.time; });
        int applied = 0;
        for (const Crossing& crossing : crossed_) {
            if (maxHits > 0 && applied >= maxHits) break;
            crossing.target->Damage(CombatDamage::Roll(BigNumber::One));
            quorbit::CombatHitFeedback::LineHit({crossing.point.x, crossing.point.y, 0}, query.dir);
            ++applied;
        }
    }

    TargetFieldCore core{2.5f};
    std::vector<Query> queries;

private:
    struct Crossing {
        float time;
        TargetModel* target;
        Vector2 point;
    };
    std::vector<CombatHit> hits_;
    std::vector<Crossing> crossed_;
};

double Nanoseconds(std::chrono::steady_clock::duration elapsed, std::int64_t calls) {
    return std::chrono::duration<double, std::nano>(elapsed).count() /
           static_cast<double>(std::max<std::int64_t>(calls, 1));
}

// Times the core through the benchmark loop and then the scan in whole rounds of the queries for about as
// long (at least one round), and reports both per query and their ratio.
void Compare(benchmark::State& state, Field& field, const std::function<void(const Query&)>& core,
             const std::function<void(const Query&)>& scan) {
    using Clock = std::chrono::steady_clock;
    std::int64_t step = 0;
    const auto coreStart = Clock::now();
    for (auto _ : state) core(field.queries[step++ % kQueries]);
    const auto coreTime = Clock::now() - coreStart;
    const double coreNs = Nanoseconds(coreTime, step);

    // As many scans as core queries would take the ratio times as long.
    std::int64_t scans = 0;
    const auto scanStart = Clock::now();
    do {
        for (const Query& query : field.queries) scan(query);
        scans += kQueries;
    } while (Clock::now() - scanStart < coreTime);
    const double scanNs = Nanoseconds(Clock::now() - scanStart, scans);
    state.counters["scan_ns"] = scanNs;
    state.counters["speedup"] = scanNs / coreNs;
}

void BM_NearestWithinDistance(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)) / 10);
    // Equal distances (an origin inside overlapping shapes) may pick different targets; the distance may not differ.
    for (const Query& query : field.queries) {
        if (field.EdgeDistance(field.core.Nearest(query.origin, {}, kNearestDistance), query) !=
            field.EdgeDistance(field.ScanNearest(query), query)) {
            state.SkipWithError("the core and the scan disagree");
            return;
        }
    }
    Compare(
        state, field,
        [&](const Query& q) { benchmark::DoNotOptimize(field.core.Nearest(q.origin, {}, kNearestDistance)); },
        [&](const Query& q) { benchmark::DoNotOptimize(field.ScanNearest(q)); });
}
BENCHMARK(BM_NearestWithinDistance)->ArgsProduct({{50, 500, 5000}, {12, 24}});

void BM_Area(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)) / 10);
    Compare(
        state, field, [&](const Query& q) { field.core.Area(q.origin, kAreaRadius, BigNumber::One); },
        [&](const Query& q) { field.ScanArea(q); });
}
BENCHMARK(BM_Area)->ArgsProduct({{50, 500, 5000}, {12, 24}});

void BM_Line(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)) / 10);
    Compare(
        state, field,
        [&](const Query& q) { field.core.Line(q.origin, q.dir, kLineLength, kLineWidth, BigNumber::One); },
        [&](const Query& q) { field.ScanLine(q, 0); });
}
BENCHMARK(BM_Line)->ArgsProduct({{50, 500, 5000}, {12, 24}});

void BM_Pierce(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)) / 10);
    Compare(
        state, field,
        [&](const Query& q) {
            field.core.Pierce(q.origin, q.dir, kLineLength, kLineWidth, BigNumber::One, kPierceHits);
        },
        [&](const Query& q) { field.ScanLine(q, kPierceHits); });
}
BENCHMARK(BM_Pierce)->ArgsProduct({{50, 500, 5000}, {12, 24}});

void BM_LaneFirstHit(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)), static_cast<float>(state.range(1)) / 10);
    TargetModel* target = nullptr;
    Vector3 point;
    Vector2 scanPoint;
    for (const Query& query : field.queries) {
        field.core.TryFirstHitUnlimited(query.laneOrigin, Vector3::Up(), query.laneWidth, {}, target, point);
        TargetModel* scanned = field.ScanLane(query, scanPoint);
        if (target != scanned || (target != nullptr && point.XY() != scanPoint)) {
            state.SkipWithError("the core and the scan disagree");
            return;
        }
    }
    Compare(
        state, field,
        [&](const Query& q) {
            benchmark::DoNotOptimize(
                field.core.TryFirstHitUnlimited(q.laneOrigin, Vector3::Up(), q.laneWidth, {}, target, point));
        },
        [&](const Query& q) { benchmark::DoNotOptimize(field.ScanLane(q, scanPoint)); });
}
BENCHMARK(BM_LaneFirstHit)->ArgsProduct({{50, 500, 5000}, {12, 24}});

}  // namespace
