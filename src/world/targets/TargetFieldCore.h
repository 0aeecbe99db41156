#pragma once
// The targets of one combat field with their views and hit shapes, the engine of every hit query, and the
// alive counters from which the field decides that a stage is cleared. Owns its targets; views and hit shapes
// are handed to it. A target is selectable while it is alive and not locked; a broken target stays
// registered, unselectable, until Clear. Every damaging query rolls each hit for a critical on its own.
// Hits apply inside the query, so a Damaged or Broken handler must not start another query on the same core.
// Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "world/combat/CombatHit.h"
#include "world/targets/ITargetField.h"
#include "world/targets/SpatialTargetGrid.h"
#include "world/targets/TargetHitShapes.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

class TargetView;

class TargetFieldCore final : public ITargetField {
public:
    // cellSize of the spatial grid in world units.
    explicit TargetFieldCore(float cellSize);
    ~TargetFieldCore() override;
    TargetFieldCore(const TargetFieldCore&) = delete;
    TargetFieldCore& operator=(const TargetFieldCore&) = delete;

    // 0: a bare core belongs to no stage; the field that hosts it answers its own generation.
    int Generation() const override { return 0; }

    // Registration. An absent target is ignored; an unselectable one is locked until SetSelectable.
    void Add(std::shared_ptr<TargetModel> target, TargetView* view, bool selectable);
    // An empty view unbinds; nothing for a target that is not registered.
    void SetView(TargetModel* target, TargetView* view);
    void RemoveView(TargetModel* target);
    bool TryGetView(const TargetModel* target, TargetView*& view) const;
    bool HasView(const TargetModel* target) const;
    void SetSelectable(TargetModel* target, bool selectable);
    // An empty shape removes the target's own; a shape is synchronised to its target when stored and read.
    void SetHitShape(TargetModel* target, std::shared_ptr<CombatHitShape> shape);
    bool TryGetHitShape(const TargetModel* target, CombatHitShape*& shape);
    // The stored shape, else a circle of CombatHitRadius made once and kept.
    CombatHitShape& HitShapeFor(const TargetModel& target);
    // Queries see the targets where they stood at the last rebuild.
    void RebuildGrid();
    // Unsubscribes from every target and empties everything.
    void Clear();

    // Most fields lock nothing while they fight, and every candidate of every query asks.
    bool IsSelectable(const TargetModel* target) const {
        return IsAlive(target) && (lockedCount_ == 0 || !IsLocked(target));
    }
    static bool IsAlive(const TargetModel* target) { return target != nullptr && !target->IsBroken(); }
    int SelectableCount() const;
    int AliveCount() const { return aliveCount_; }
    int AliveWithoutViewCount() const { return aliveWithoutViewCount_; }
    bool AllBroken() const { return aliveCount_ <= 0; }
    // The share of registered targets broken, by count; 0 with none registered.
    float HealthProgress() const;

    // Registration order.
    std::span<const std::shared_ptr<TargetModel>> Targets() const { return targets_; }
    // Index-aligned with Targets; empty while a target has no view.
    std::span<TargetView* const> Views() const { return views_; }
    // The bound views in the order they were attached.
    std::span<TargetView* const> ActiveViews() const { return activeViews_; }

    TargetModel* Nearest(engine::Vector3 origin) override;
    TargetModel* Nearest(engine::Vector3 origin, TargetExclusions excluded, float maxDistance) override;
    // The nearest target within floor(rangeCells) cells, Manhattan, of the anchor: the first excluded target
    // with a cell, else the cell target nearest origin; without any cell, the formation's orthogonal range.
    TargetModel* NearestInCellRange(engine::Vector3 origin, TargetExclusions excluded, float rangeCells) override;
    TargetModel* NearestForwardInBand(engine::Vector3 origin, float minX, float maxX) override;
    // Compared by path time along the segment.
    bool TryFirstHit(engine::Vector3 from, engine::Vector3 dir, float length, float width, TargetExclusions excluded,
                     TargetModel*& target, engine::Vector3& point) override;
    // Compared by the hit point's distance along the ray.
    bool TryFirstHitUnlimited(engine::Vector3 from, engine::Vector3 dir, float width, TargetExclusions excluded,
                              TargetModel*& target, engine::Vector3& point) override;
    TargetModel* RandomTarget() override;

    // One hit per touched part of each shape.
    void Area(engine::Vector3 center, float radius, const BigNumber& amount) override;
    // One hit to every target within ceil(rangeCells) cells, Chebyshev, of the cell target nearest center;
    // without any cell, hits by the formation's area-effect rectangle.
    void AreaInCellRange(engine::Vector3 center, float rangeCells, const BigNumber& amount) override;
    // A length that is not finite reaches just across the targets. With maxHits above 0, entries of targets
    // broken earlier in the pass still use up the budget.
    void Line(engine::Vector3 from, engine::Vector3 dir, float length, float width, const BigNumber& amount,
              int maxHits = 0, const LineHitCallback& onHit = {}) override;
    // Like ordered Line, but entries of broken targets use up nothing.
    void Pierce(engine::Vector3 from, engine::Vector3 dir, float length, float width, const BigNumber& amount,
                int maxHits) override;
    void DamageAll(const BigNumber& amount) override;

private:
    // One segment hit of the line queries, ordered by distance along the line, then by collection order.
    struct LineHit {
        TargetModel* Target;
        float Along;
        engine::Vector3 Point;
        int Sequence;
    };

    // The tested segment of a line or pierce query and its candidates.
    struct LineSegment {
        std::span<TargetModel* const> Candidates;
        engine::Vector2 From, Dir, To;
        float Length = 0;
    };

    int IndexOf(const TargetModel* target) const;
    bool IsLocked(const TargetModel* target) const;
    // HitShapeFor on the target's slot of hitShapeByTarget_.
    static CombatHitShape& HitShapeIn(std::shared_ptr<CombatHitShape>& slot, const TargetModel& target) {
        if (!slot) slot = MakeHitShape(target);
        SynchronizeHitShape(*slot, target);
        return *slot;
    }
    static std::shared_ptr<CombatHitShape> MakeHitShape(const TargetModel& target);
    void OnTargetBroken(TargetModel& target);
    // Alive in the counters: not broken, or broken inside a Broken raise that has not reached the core yet
    // (a handler subscribed before it may move the view first).
    bool CountsAsAlive(TargetModel* target) const;
    bool IsCandidate(const TargetModel* target, TargetExclusions excluded) const;
    TargetModel* NearestCellTarget(engine::Vector3 point) const;
    // Bounded lines use the grid; the rest test every target.
    std::span<TargetModel* const> LineCandidates(engine::Vector2 from, engine::Vector2 dir, float length, float width);
    // How far along dir from `from` the live targets' shapes reach, plus width; 0 or less when all lie behind.
    float ReachAcrossTargets(engine::Vector2 from, engine::Vector2 dir, float width);
    // False when the query does nothing: no length, no direction, or nothing ahead of an endless line.
    bool TryBeginLine(engine::Vector3 from, engine::Vector3 dir, float length, float width, LineSegment& line);
    // The segment hits of the live candidates into lineHits_, nearest first.
    void CollectLineHits(const LineSegment& line, float width);
    // The first hit of an endless ray on the shape: its distance along the ray (not behind it) and point.
    bool TryRayHit(const CombatHitShape& shape, engine::Vector2 start, engine::Vector2 unit, float width, float& along,
                   engine::Vector2& point);
    void DamageShapeHits(TargetModel& target, int hitCount, const BigNumber& amount);
    static void ApplyLineHit(TargetModel& target, engine::Vector3 point, engine::Vector2 dir, const BigNumber& amount);

    std::vector<std::shared_ptr<TargetModel>> targets_;
    std::vector<TargetModel*> registered_;  // targets_ without ownership, for the candidate lists
    std::vector<TargetView*> views_;
    std::vector<TargetView*> activeViews_;
    // An entry per registered target from its registration on (empty while it has no view, false while
    // unlocked), so that views and locks coming and going with the waves allocate nothing.
    std::unordered_map<const TargetModel*, TargetView*> viewByTarget_;
    TargetHitShapes hitShapeByTarget_;
    std::unordered_map<const TargetModel*, bool> lockedByTarget_;
    int lockedCount_ = 0;
    std::unordered_map<TargetModel*, engine::ConnectionId> brokenConnections_;
    SpatialTargetGrid grid_;
    std::vector<LineHit> lineHits_;
    std::vector<CombatHit> shapeHits_;
    int aliveCount_ = 0;
    int aliveWithoutViewCount_ = 0;
};

}  // namespace quorbit
