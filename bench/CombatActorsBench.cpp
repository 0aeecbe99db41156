#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "actors/CompanionModel.h"
#include "actors/CompanionTargetCoordinator.h"
#include "actors/PlayerModel.h"
#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/WeaponRow.h"
#include "engine/core/Engine.h"
#include "engine/resources/Resources.h"
#include "presentation/CombatFeedbackSystem.h"
#include "world/combat/CombatDamage.h"
#include "world/combat/CombatHitFeedback.h"
#include "world/targets/TargetFieldCore.h"

// One combat frame of the portrait shooters against 500 targets that never break: the player moves, the
// coordinator starts the frame, and the player's weapon (Projectile) and two companions (Missile, Pierce),
// shooting straight up the screen, each pick a target in their lane or one to support, move and, when due,
// fire, landing the damage at once as no view is bound. The baseline is the same frames against a field that
// answers the queries these shooters run by scanning every target. Time per tick; the scan's time per tick
// and the ratio as counters.

namespace {

using engine::Vector2;
using engine::Vector3;
using quorbit::BigNumber;
using quorbit::CombatHit;
using quorbit::CompanionModel;
using quorbit::ITargetField;
using quorbit::TargetExclusions;
using quorbit::TargetFieldCore;
using quorbit::TargetModel;
using quorbit::WeaponType;

constexpr int kTargets = 500;
constexpr float kDt = 1.0f / 60;
constexpr int kMeasuredTicks = 600;  // ten seconds of play: every shooter fires several times
// Past every target, for the scan's endless lines.
constexpr float kEndlessReach = 1000;

// 20 columns by 25 rows of targets at the field's default grid spacing above the player.
struct Targets {
    TargetFieldCore core{2.5f};

    Targets() {
        for (int i = 0; i < kTargets; ++i) {
            const Vector3 position{-10 + static_cast<float>(i % 20) * 1.05f, 2 + static_cast<float>(i / 20) * 0.75f, 0};
            core.Add(std::make_shared<TargetModel>(BigNumber(1, 300), position, BigNumber{}, "", 0.4f, i), nullptr,
                     true);
        }
        core.RebuildGrid();
    }
};

bool IsExcluded(const TargetModel* target, TargetExclusions excluded) {
    return std::find(excluded.begin(), excluded.end(), target) != excluded.end();
}

// The queries of this tick as scans of every target's shape; the others, which these shooters never run
// here, go to the core.
class ScanField final : public ITargetField {
public:
    explicit ScanField(TargetFieldCore& core) : core_(core) {}

    int Generation() const override { return 0; }
    TargetModel* Nearest(Vector3 origin) override { return Nearest(origin, {}, 0); }
    TargetModel* Nearest(Vector3 origin, TargetExclusions excluded, float maxDistance) override {
        const bool bounded = maxDistance > 0 && std::isfinite(maxDistance);
        TargetModel* best = nullptr;
        float bestSqr = std::numeric_limits<float>::max();
        for (const auto& target : core_.Targets()) {
            if (!core_.IsSelectable(target.get()) || IsExcluded(target.get(), excluded)) continue;
            int part = 0;
            const float sqr =
                (core_.HitShapeFor(*target).ClosestPoint(origin.XY(), part) - origin.XY()).SqrMagnitude();
            if ((bounded && sqr > maxDistance * maxDistance) || sqr >= bestSqr) continue;
            bestSqr = sqr;
            best = target.get();
        }
        return best;
    }
    bool TryFirstHit(Vector3 from, Vector3 dir, float length, float width, TargetExclusions excluded,
                     TargetModel*& target, Vector3& point) override {
        target = nullptr;
        point = from;
        const Vector2 start = from.XY(), end = start + dir.XY().Normalized() * length;
        float best = 2;
        for (const auto& candidate : core_.Targets()) {
            if (!core_.IsSelectable(candidate.get()) || IsExcluded(candidate.get(), excluded)) continue;
            if (core_.HitShapeFor(*candidate).CollectSegmentHits(start, end, width, hits_) == 0) continue;
            if (hits_.front().PathTime >= best) continue;
            best = hits_.front().PathTime;
            target = candidate.get();
            point = {hits_.front().Point.x, hits_.front().Point.y, 0};
        }
        return target != nullptr;
    }
    bool TryFirstHitUnlimited(Vector3 from, Vector3 dir, float width, TargetExclusions excluded, TargetModel*& target,
                              Vector3& point) override {
        target = nullptr;
        point = from;
        const Vector2 unit = dir.XY().Normalized(), start = from.XY();
        float best = std::numeric_limits<float>::max();
        for (const auto& candidate : core_.Targets()) {
            if (!core_.IsSelectable(candidate.get()) || IsExcluded(candidate.get(), excluded)) continue;
            if (core_.HitShapeFor(*candidate).CollectSegmentHits(start, start + unit * kEndlessReach, width, hits_) == 0) {
                continue;
            }
            const float along = Vector2::Dot(unit, hits_.front().Point - start);
            if (along < 0 || along >= best) continue;
            best = along;
            target = candidate.get();
            point = {hits_.front().Point.x, hits_.front().Point.y, 0};
        }
        return target != nullptr;
    }
    void Pierce(Vector3 from, Vector3 dir, float length, float width, const BigNumber& amount, int maxHits) override {
        const Vector2 unit = dir.XY().Normalized(), start = from.XY();
        const Vector2 end = start + unit * (std::isfinite(length) ? length : kEndlessReach);
        crossed_.clear();
        for (const auto& target : core_.Targets()) {
            if (!core_.IsSelectable(target.get())) continue;
            core_.HitShapeFor(*target).CollectSegmentHits(start, end, width, hits_);
            for (const CombatHit& hit : hits_) crossed_.push_back({hit.PathTime, target.get(), hit.Point});
        }
        std::stable_sort(crossed_.begin(), crossed_.end(),
                         [](const Crossing& a, const Crossing& b) { return a.time < b.time; });
        int applied = 0;
        for (const Crossing& crossing : crossed_) {
            if (applied >= std::max(1, maxHits)) break;
            if (!core_.IsSelectable(crossing.target)) continue;
            crossing.target->Damage(quorbit::CombatDamage::Roll(amount));
            quorbit::CombatHitFeedback::LineHit({crossing.point.x, crossing.point.y, 0}, {unit.x, unit.y, 0});
            ++applied;
        }
    }

    TargetModel* NearestInCellRange(Vector3 origin, TargetExclusions excluded, float rangeCells) override {
        return core_.NearestInCellRange(origin, excluded, rangeCells);
    }
    TargetModel* NearestForwardInBand(Vector3 origin, float minX, float maxX) override {
        return core_.NearestForwardInBand(origin, minX, maxX);
    }
    TargetModel* RandomTarget() override { return core_.RandomTarget(); }
    void Area(Vector3 center, float radius, const BigNumber& amount) override { core_.Area(center, radius, amount); }
    void AreaInCellRange(Vector3 center, float rangeCells, const BigNumber& amount) override {
        core_.AreaInCellRange(center, rangeCells, amount);
    }
    void Line(Vector3 from, Vector3 dir, float length, float width, const BigNumber& amount, int maxHits,
              const quorbit::LineHitCallback& onHit) override {
        core_.Line(from, dir, length, width, amount, maxHits, onHit);
    }
    void DamageAll(const BigNumber& amount) override { core_.DamageAll(amount); }

private:
    struct Crossing {
        float time;
        TargetModel* target;
        Vector2 point;
    };
    TargetFieldCore& core_;
    std::vector<CombatHit> hits_;
    std::vector<Crossing> crossed_;
};

// The player, its weapon and two companions on one field, the field's auto-target fixed on the target
// nearest the player's start as a stage's selector holds it.
class Shooters {
public:
    explicit Shooters(ITargetField& field) : autoTarget_(field.Nearest(player_.Position)) {
        const Vector3 offsets[] = {{0, 0, 0}, {-1.2f, -0.4f, 0}, {1.2f, -0.4f, 0}};
        const WeaponType types[] = {WeaponType::Projectile, WeaponType::Missile, WeaponType::Pierce};
        for (int slot = 0; slot < 3; ++slot) {
            CompanionModel::Setup setup;
            setup.weapon = {slot + 1, quorbit::WeaponGrade::S, types[slot]};
            setup.target = [this] { return autoTarget_; };
            setup.field = &field;
            setup.anchor = [this] { return player_.Position; };
            setup.baseOffset = offsets[slot];
            setup.phase = 17.0f * static_cast<float>(slot);
            setup.wander = slot > 0;
            setup.straightShooterMode = true;
            setup.companionCount = 2;
            setup.targetCoordinator = slot > 0 ? &coordinator_ : nullptr;
            setup.allowTargetChase = true;
            setup.formationMoveSpeed = [this] { return player_.MoveSpeed(); };
            models_.push_back(std::make_shared<CompanionModel>(setup));
        }
    }

    void Tick() {
        time_ += kDt;
        // The player sways across the field as the stage's own movement drives it.
        player_.MoveTowards({3 * std::sin(time_ * 0.7f), -2, 0}, kDt);
        coordinator_.BeginFrame();
        for (const auto& model : models_) model->Tick(kDt, time_);
    }

private:
    quorbit::PlayerModel player_{{0, -2, 0}};
    quorbit::CompanionTargetCoordinator coordinator_;
    std::vector<std::shared_ptr<CompanionModel>> models_;
    TargetModel* autoTarget_;
    float time_ = 0;
};

struct Bench {
    Bench() {
        engine::Engine::ResetStatics();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        // Line hits show their sparks as in play, as the scan field's do.
        quorbit::CombatHitFeedback::InstallLineHit(&quorbit::CombatFeedbackSystem::LineHit);
        quorbit::GameData::SetSource(std::make_shared<quorbit::LocalGameDataSource>());
        quorbit::GameData::Load<quorbit::WeaponRow>("Weapon");
    }
    ~Bench() { engine::Engine::ResetStatics(); }
};

// Hits landed over the measured ticks on a fresh set of targets.
int HitsOver(bool scan) {
    Targets targets;
    int hits = 0;
    for (const auto& target : targets.core.Targets()) {
        target->Damaged.Add([&hits](TargetModel&, BigNumber, quorbit::DamageTextKind) { ++hits; });
    }
    ScanField scanField(targets.core);
    Shooters shooters(scan ? static_cast<ITargetField&>(scanField) : targets.core);
    for (int i = 0; i < kMeasuredTicks; ++i) shooters.Tick();
    return hits;
}

double MicrosecondsPerTick(Shooters& shooters) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (int i = 0; i < kMeasuredTicks; ++i) shooters.Tick();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kMeasuredTicks;
}

void BM_CombatActorsTick(benchmark::State& state) {
    Bench bench;
    const int coreHits = HitsOver(false);
    if (coreHits == 0 || coreHits != HitsOver(true)) {
        state.SkipWithError("the core and the scan land different hits");
        return;
    }
    Targets targets;
    Shooters shooters(targets.core);
    for (auto _ : state) shooters.Tick();
    state.counters["hits_per_tick"] = static_cast<double>(coreHits) / kMeasuredTicks;

    ScanField scanField(targets.core);
    Shooters scanShooters(scanField);
    Shooters coreShooters(targets.core);
    const double scanUs = MicrosecondsPerTick(scanShooters);
    const double coreUs = MicrosecondsPerTick(coreShooters);
    state.counters["scan_us"] = scanUs;
    state.counters["speedup"] = scanUs / coreUs;
}
BENCHMARK(BM_CombatActorsTick)->Unit(benchmark::kMicrosecond);

}  // namespace
