/*
 * Combines a working single-cell field with scripted many-cell answers, so a test can drive a
 * shooter and then read what it asked for. A test sets liveTarget first, since until then no
 * target counts as many-celled. The ordinary queries and ordinary damage run on the core and
 * really change its targets, while the many-cell damage calls only append to two lists in call
 * order.
 */
#pragma once
// A field whose live target covers many cells, for the shooters' multi-cell paths: the target queries go
// to a real core, the aim point and the cell chain are set by the test, and the cell and segment damage is
// recorded instead of applied.

#include <algorithm>
#include <span>
#include <vector>

#include "world/targets/IMultiCellTargetField.h"
#include "world/targets/ITargetField.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {

class MultiCellFieldFake final : public ITargetField, public IMultiCellTargetField {
public:
    // The members stand in the parameter order of DamageCells, which fills them by position;
    // reordering one side alone would mix up the neighbouring ints or floats. The target is a bare
    // pointer that the record does not own, while the damage is a copy that outlives the call.
    struct CellDamage {
        const TargetModel* target;
        engine::Vector3 impactPoint;
        BigNumber damage;
        WeaponType weaponType;
        int rangeCells, maxHits;
        float primaryMultiplier, splashMultiplier;
    };
    // Filled by position from DamageSegment, so the order here has to follow its parameters.
    struct SegmentDamage {
        const TargetModel* target;
        engine::Vector3 from, to;
        float radius;
        BigNumber damage;
        WeaponType weaponType;
        int maxHits;
    };

    // The ordinary queries see only what this core holds; setting liveTarget adds nothing to it.
    TargetFieldCore core{2.5f};
    TargetModel* liveTarget = nullptr;  // the one many-cell target
    engine::Vector3 aimPoint;           // its point nearest any origin
    std::vector<engine::Vector3> cellChain;
    std::vector<CellDamage> cellDamage;
    std::vector<SegmentDamage> segmentDamage;

    bool TryResolveAimPoint(const TargetModel* target, engine::Vector3, engine::Vector3& point) override {
        // The null check matters because liveTarget starts out null, and comparing two null
        // pointers would report a live target.
        const bool live = target != nullptr && target == liveTarget;
        // A failed query overwrites the output with zeros, so the caller cannot go on with an old
        // point.
        point = live ? aimPoint : engine::Vector3{};
        return live;
    }
    int BuildRicochetCellChain(const TargetModel* target, engine::Vector3, std::span<engine::Vector3> points,
                               int maxHits) override {
        if (target == nullptr || target != liveTarget) return 0;
        // The chain is cut to the shortest of the scripted cells, the caller's room and the hit
        // limit: 5 cells, room for 3 and a limit of 2 give 2. A negative limit is raised to 0
        // before the cast, as it would otherwise turn into a huge unsigned number.
        const auto count = std::min({cellChain.size(), points.size(), static_cast<std::size_t>(std::max(0, maxHits))});
        std::copy_n(cellChain.begin(), count, points.begin());
        return static_cast<int>(count);
    }
    void DamageCells(const TargetModel* target, engine::Vector3 impactPoint, const BigNumber& damage,
                     WeaponType weaponType, int rangeCells, int maxHits, float primaryMultiplier,
                     float splashMultiplier) override {
        // Calls are recorded for any target, even one that is not liveTarget, so a test has to
        // check the pointer itself. No hit points change.
        cellDamage.push_back(
            {target, impactPoint, damage, weaponType, rangeCells, maxHits, primaryMultiplier, splashMultiplier});
    }
    void DamageSegment(const TargetModel* target, engine::Vector3 from, engine::Vector3 to, float radius,
                       const BigNumber& damage, WeaponType weaponType, int maxHits) override {
        segmentDamage.push_back({target, from, to, radius, damage, weaponType, maxHits});
    }

    // The number follows the core alone; changing liveTarget or the scripted points does not
    // affect it.
    int Generation() const override { return core.Generation(); }
    TargetModel* Nearest(engine::Vector3 origin) override { return core.Nearest(origin); }
    TargetModel* Nearest(engine::Vector3 origin, TargetExclusions excluded, float maxDistance) override {
        return core.Nearest(origin, excluded, maxDistance);
    }
    TargetModel* NearestInCellRange(engine::Vector3 origin, TargetExclusions excluded, float rangeCells) override {
        return core.NearestInCellRange(origin, excluded, rangeCells);
    }
    TargetModel* NearestForwardInBand(engine::Vector3 origin, float minX, float maxX) override {
        return core.NearestForwardInBand(origin, minX, maxX);
    }
    // The core writes both output references, so they mean the same as on a real field.
    bool TryFirstHit(engine::Vector3 from, engine::Vector3 dir, float length, float width, TargetExclusions excluded,
                     TargetModel*& target, engine::Vector3& point) override {
        return core.TryFirstHit(from, dir, length, width, excluded, target, point);
    }
    bool TryFirstHitUnlimited(engine::Vector3 from, engine::Vector3 dir, float width, TargetExclusions excluded,
                              TargetModel*& target, engine::Vector3& point) override {
        return core.TryFirstHitUnlimited(from, dir, width, excluded, target, point);
    }
    TargetModel* RandomTarget() override { return core.RandomTarget(); }
    // Unlike the recorded cell damage, this reaches the core's targets, and a test sees it in
    // their hit points.
    void Area(engine::Vector3 center, float radius, const BigNumber& amount) override {
        core.Area(center, radius, amount);
    }
    void AreaInCellRange(engine::Vector3 center, float rangeCells, const BigNumber& amount) override {
        core.AreaInCellRange(center, rangeCells, amount);
    }
    // The core applies the hits and calls onHit itself; nothing is recorded here.
    void Line(engine::Vector3 from, engine::Vector3 dir, float length, float width, const BigNumber& amount,
              int maxHits, const LineHitCallback& onHit) override {
        core.Line(from, dir, length, width, amount, maxHits, onHit);
    }
    void Pierce(engine::Vector3 from, engine::Vector3 dir, float length, float width, const BigNumber& amount,
                int maxHits) override {
        core.Pierce(from, dir, length, width, amount, maxHits);
    }
    void DamageAll(const BigNumber& amount) override { core.DamageAll(amount); }
};

}  // namespace quorbit
