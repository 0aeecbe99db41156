#include "world/targets/SpatialTargetGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorbit {

namespace {

constexpr std::int32_t kLargestMark = std::numeric_limits<std::int32_t>::max();

// floor(value) as a 32-bit integer; saturated so that a huge extent (or NaN) cannot overflow the cast. Every
// query pays four of these, so the floor is the truncation stepped down for a negative fraction rather than
// a call: a float this far from the bounds truncates exactly, and one at 2^24 or beyond is whole already.
std::int32_t FloorToCell(float value) {
    constexpr float kBound = 2147483648.0f;  // 2^31
    if (!(value > -kBound)) return std::numeric_limits<std::int32_t>::min();
    if (value >= kBound) return std::numeric_limits<std::int32_t>::max();
    const auto truncated = static_cast<std::int32_t>(value);
    return static_cast<float>(truncated) > value ? truncated - 1 : truncated;
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    return engine::Rect::MinMax({std::min(a.x, b.x), std::min(a.y, b.y)},
                                {std::max(a.XMax(), b.XMax()), std::max(a.YMax(), b.YMax())});
}

CellBounds BoundsOf(const engine::Rect& bounds) { return {bounds.x, bounds.y, bounds.XMax(), bounds.YMax()}; }

engine::Rect SweptBounds(const CombatHitShape& shape) {
    return Union(shape.WorldBounds(), shape.PreviousWorldBounds());
}

// Where the shape a query tests against the target reaches now, swept: its stored one, else the circle the
// field's queries give it. A stored shape is left as it was: only the queries move it.
engine::Rect ReachNow(const TargetModel& target, std::shared_ptr<CombatHitShape>* slot) {
    if (slot != nullptr && *slot) {
        CombatHitShape& shape = **slot;
        const engine::Vector2 previous = shape.PreviousCenter(), center = shape.Center();
        SynchronizeHitShape(shape, target);
        const engine::Rect reach = SweptBounds(shape);
        shape.Synchronize(previous, center);
        return reach;
    }
    CircleCombatHitShape fallback = FallbackHitShape(target);
    SynchronizeHitShape(fallback, target);
    return SweptBounds(fallback);
}

}  // namespace

SpatialTargetGrid::SpatialTargetGrid(float cellSize) : cellSize_(std::max(cellSize, MinimumCellSize)) {}

SpatialTargetGrid::Cell SpatialTargetGrid::CellOf(engine::Vector2 position) const {
    return {FloorToCell(position.x / cellSize_), FloorToCell(position.y / cellSize_)};
}

void SpatialTargetGrid::Rebuild(std::span<TargetModel* const> targets, TargetHitShapes& hitShapes) {
    cells_.Clear();
    listed_.clear();
    lanesLaid_ = false;
    marginKnown_ = false;
    hasWorldBounds_ = false;
    for (TargetModel* target : targets) {
        if (target == nullptr || target->IsBroken()) continue;
        const auto shape = hitShapes.find(target);
        if (shape == hitShapes.end() || !shape->second) {
            const engine::Vector2 position = target->Position().XY();
            const engine::Rect point{position.x, position.y, 0, 0};
            IncludeWorldBounds(point);
            const CellEntry entry{target, shape == hitShapes.end() ? nullptr : &shape->second};
            listed_.push_back({entry, BoundsOf(point)});
            // Without a slot it is always visited: its cell's bounds for it cover the plane.
            constexpr float kInfinity = std::numeric_limits<float>::infinity();
            const Cell cell = CellOf(position);
            cells_.Add(
                cell.x, cell.y, entry,
                entry.Shape != nullptr ? BoundsOf(point) : CellBounds{-kInfinity, -kInfinity, kInfinity, kInfinity});
            continue;
        }
        SynchronizeHitShape(*shape->second, *target);
        const engine::Rect bounds = SweptBounds(*shape->second);
        listed_.push_back({{target, &shape->second}, BoundsOf(bounds)});
        AppendBounds(bounds, listed_.back().entry);
    }
    cells_.Lay();
    if (!hasWorldBounds_) return;
    worldMin_ = CellOf(worldBounds_.Min());
    worldMax_ = CellOf(worldBounds_.Max());
    // A box more than a cell clear of the world bounds meets no filled cell, however the divisions round.
    const auto margin = [this](float edge) { return cellSize_ + std::fabs(edge) * 1e-5f; };
    reach_ = {{worldBounds_.x - margin(worldBounds_.x), worldBounds_.y - margin(worldBounds_.y)},
              {worldBounds_.XMax() + margin(worldBounds_.XMax()), worldBounds_.YMax() + margin(worldBounds_.YMax())}};
}

void SpatialTargetGrid::MeasureMoveMargin() {
    float margin = 0, extent = 0;
    emptySlotListed_ = false;
    for (const auto& [entry, bounds] : listed_) {
        const engine::Rect now = ReachNow(*entry.Target, entry.Shape);
        margin = std::max(
            {margin, bounds.MinX - now.x, bounds.MinY - now.y, now.XMax() - bounds.MaxX, now.YMax() - bounds.MaxY});
        extent = std::max({extent, std::fabs(now.x), std::fabs(now.y), std::fabs(now.XMax()), std::fabs(now.YMax())});
        if (entry.Shape != nullptr && !*entry.Shape) emptySlotListed_ = true;
    }
    moveMargin_ = margin + extent * kRelativeSlack + kAbsoluteSlack;
    marginRevision_ = CombatGeometryRevision::Current();
    marginKnown_ = true;
}

void SpatialTargetGrid::IncludeWorldBounds(const engine::Rect& bounds) {
    worldBounds_ = hasWorldBounds_ ? Union(worldBounds_, bounds) : bounds;
    hasWorldBounds_ = true;
}

void SpatialTargetGrid::AppendBounds(const engine::Rect& bounds, CellEntry entry) {
    IncludeWorldBounds(bounds);
    const Cell min = CellOf(bounds.Min()), max = CellOf(bounds.Max());
    for (std::int64_t x = min.x; x <= max.x; ++x) {
        for (std::int64_t y = min.y; y <= max.y; ++y) {
            cells_.Add(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y), entry, BoundsOf(bounds));
        }
    }
}

void SpatialTargetGrid::BeginQuery() {
    query_.clear();
    if (++queryMark_ < kLargestMark) return;
    // Restart the stamps before they overflow, so an old stamp cannot match a new query.
    queryMark_ = 1;
    for (const CellEntry& entry : cells_.Entries()) entry.Target->SpatialQueryMark = 0;
}

bool SpatialTargetGrid::TryCellRange(const Box& box, Cell& min, Cell& max) const {
    if (!MeetsListed(box)) return false;
    // Cells outside the world bounds are empty; skipping them keeps a huge box cheap.
    const Cell boxMin = CellOf(box.min), boxMax = CellOf(box.max);
    min = {std::max(boxMin.x, worldMin_.x), std::max(boxMin.y, worldMin_.y)};
    max = {std::min(boxMax.x, worldMax_.x), std::min(boxMax.y, worldMax_.y)};
    return true;
}

void SpatialTargetGrid::AppendBox(const Box& box) {
    auto append = [this](TargetModel& target, std::shared_ptr<CombatHitShape>*) { query_.push_back(&target); };
    VisitBox(box, append);
}

const std::vector<TargetModel*>& SpatialTargetGrid::QueryCircle(engine::Vector2 center, float radius) {
    BeginQuery();
    AppendBox({{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}});
    return query_;
}

const std::vector<TargetModel*>& SpatialTargetGrid::QueryLine(engine::Vector2 from, engine::Vector2 dir, float length,
                                                              float width) {
    BeginQuery();
    AppendBox(LineBox(from, dir, length, width));
    return query_;
}

bool SpatialTargetGrid::TryRayBox(engine::Vector2 from, engine::Vector2 dir, float width, Box& box) const {
    if (!hasWorldBounds_ || dir.SqrMagnitude() <= 0.0001f) return false;
    dir = dir.Normalized();
    const engine::Vector2 min = worldBounds_.Min(), max = worldBounds_.Max();
    float reach = -std::numeric_limits<float>::infinity();
    for (const engine::Vector2 corner : {min, max, engine::Vector2{min.x, max.y}, engine::Vector2{max.x, min.y}}) {
        reach = std::max(reach, engine::Vector2::Dot(dir, corner - from));
    }
    if (reach < 0) return false;
    box = LineBox(from, dir, reach + std::max(0.0f, width) + cellSize_, width);
    return true;
}

const std::vector<TargetModel*>& SpatialTargetGrid::QueryRay(engine::Vector2 from, engine::Vector2 dir, float width) {
    BeginQuery();
    if (Box box; TryRayBox(from, dir, width, box)) AppendBox(box);
    return query_;
}

void SpatialTargetGrid::LayLanes() {
    // Marked to keep only the first listing of a target registered twice, the one its grid order comes from.
    BeginQuery();
    laneEntries_.clear();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < listed_.size(); ++i) {
        const auto& [entry, bounds] = listed_[i];
        if (entry.Target->SpatialQueryMark == queryMark_) continue;
        entry.Target->SpatialQueryMark = queryMark_;
        const Cell min = CellOf({bounds.MinX, bounds.MinY}), max = CellOf({bounds.MaxX, bounds.MaxY});
        // Without a slot it is always visited, as in its cell.
        const CellBounds reach =
            entry.Shape != nullptr ? bounds : CellBounds{-kInfinity, -kInfinity, kInfinity, kInfinity};
        laneEntries_.push_back({entry, reach, min.x, min.y, max.x, max.y, static_cast<std::uint32_t>(i)});
    }
    lanes_.Lay(laneEntries_, cellSize_ / kLanesPerCell);
    lanesLaid_ = true;
}

}  // namespace quorbit
