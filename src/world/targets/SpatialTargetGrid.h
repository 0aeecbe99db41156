#pragma once
// Broad phase of the field's hit queries: square cells over the play plane (z plays no part), each listing
// the live targets whose swept hit-shape bounds touch it at the last rebuild. Results are candidates in cell
// column, then cell row, then rebuild order, each target at most once; the exact test is the caller's.
// A result is the grid's one shared list, valid until the next query. Each listed target keeps a pointer to
// its slot in the hit shapes given at the rebuild, which must stay in place until the next one; a visit hands
// it over with the target. Main thread only.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "engine/core/Prefetch.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "world/combat/CombatGeometryRevision.h"
#include "world/targets/CellLists.h"
#include "world/targets/LaneColumns.h"
#include "world/targets/TargetHitShapes.h"

namespace quorbit {

// A candidate's place in a query's order: the first cell of the query's box it was bucketed in (column, then
// row), then its place in the rebuild.
struct GridOrder {
    std::int32_t Column = 0, Row = 0;
    std::uint32_t Rebuild = 0;
    friend auto operator<=>(const GridOrder&, const GridOrder&) = default;
};

class SpatialTargetGrid {
public:
    static constexpr float MinimumCellSize = 0.5f;

    // cellSize in world units, at least MinimumCellSize.
    explicit SpatialTargetGrid(float cellSize);

    float CellSize() const { return cellSize_; }

    // Buckets the live targets: by the swept bounds of their shape (synchronised here), or by their logical
    // position when they have none. Targets that move or break later keep their cells until the next rebuild.
    void Rebuild(std::span<TargetModel* const> targets, TargetHitShapes& hitShapes);

    // The cells of the circle's bounding box.
    const std::vector<TargetModel*>& QueryCircle(engine::Vector2 center, float radius);
    // The cells of the segment's bounding box grown by width.
    const std::vector<TargetModel*>& QueryLine(engine::Vector2 from, engine::Vector2 dir, float length, float width);
    // A segment from `from` just long enough to cross everything listed; empty for a direction shorter than
    // 0.01 or when everything lies behind the origin.
    const std::vector<TargetModel*>& QueryRay(engine::Vector2 from, engine::Vector2 dir, float width);
    // QueryLine's candidates in its order, each handed to visit(target, shapeSlot) as it is found instead of
    // into the shared list; the slot is none for a target bucketed by its position. Left out are those with a
    // shape that cannot reach the box where it stands now, which the bounds they were bucketed by tell without
    // reaching the target: a segment test against them finds nothing. One whose slot is empty is always
    // visited, as the visit is where its shape is made. visit must not query the grid.
    template <typename Visit>
    void VisitLine(engine::Vector2 from, engine::Vector2 dir, float length, float width, Visit&& visit) {
        BeginQuery();
        const Box box = LineBox(from, dir, length, width);
        Cell min, max;
        if (!MeetsListed(box) || !TryCellRange(box, min, max)) return;
        const float margin = MoveMargin() + width * kRelativeSlack;
        const Box reach{{box.min.x - margin, box.min.y - margin}, {box.max.x + margin, box.max.y + margin}};
        const bool emptySlots = emptySlotListed_;
        // Without branches on each entry: most steps pass every entry of their cells by.
        const auto reaches = [&reach, emptySlots](const CellList& list, std::size_t first, std::size_t count) {
            std::uint64_t accepted = 0;
            for (std::size_t i = 0; i < count; ++i) {
                const CellBounds& bounds = list.Bounds[first + i];
                const bool meets = (bounds.MinX <= reach.max.x) & (bounds.MaxX >= reach.min.x) &
                                   (bounds.MinY <= reach.max.y) & (bounds.MaxY >= reach.min.y);
                accepted |= std::uint64_t{meets} << i;
            }
            if (!emptySlots) return accepted;
            for (std::size_t i = 0; i < count; ++i) {
                const std::shared_ptr<CombatHitShape>* slot = list.Entries[first + i].Shape;
                if (slot != nullptr && !*slot) accepted |= std::uint64_t{1} << i;
            }
            return accepted;
        };
        VisitCells(min, max, reaches, visit);
    }

    // QueryRay's candidates for a ray straight up from `from`, found through narrow columns instead of the
    // ray's cells: each is handed to visit(target, shapeSlot, order) with its place in QueryRay's order, and
    // visit returns how far along the ray a hit still matters (its best so far). Left out are those whose shape
    // cannot reach the lane where it stands now, or only beyond that distance. First, as the visits would,
    // fill(target, shapeSlot) gets every candidate whose slot is empty, so its shape can be made. Neither may
    // query the grid.
    template <typename Fill, typename Visit>
    void VisitUpwardRay(engine::Vector2 from, float width, Fill&& fill, Visit&& visit) {
        BeginQuery();
        Box box;
        Cell min, max;
        if (!TryRayBox(from, {0, 1}, width, box) || !TryCellRange(box, min, max)) return;
        MoveMargin();  // which also tells whether a listed slot is empty
        if (emptySlotListed_) {
            const auto empty = [](const CellList& list, std::size_t first, std::size_t count) {
                std::uint64_t accepted = 0;
                for (std::size_t i = 0; i < count; ++i) {
                    const std::shared_ptr<CombatHitShape>* slot = list.Entries[first + i].Shape;
                    if (slot != nullptr && !*slot) accepted |= std::uint64_t{1} << i;
                }
                return accepted;
            };
            VisitCells(min, max, empty, fill);
        }
        if (!lanesLaid_) LayLanes();
        // The shapes just made moved the geometry's revision.
        const float reach = MoveMargin() + width * (1 + kRelativeSlack);
        BeginQuery();
        float highestBottom = std::numeric_limits<float>::infinity();
        const auto each = [&](const LaneEntry& lane) {
            TargetModel* target = lane.Entry.Target;
            if (lane.MaxCellX < min.x || lane.MinCellX > max.x || lane.MaxCellY < min.y || lane.MinCellY > max.y ||
                target->IsBroken() || target->SpatialQueryMark == queryMark_)
                return highestBottom;
            target->SpatialQueryMark = queryMark_;
            const GridOrder order{std::max(lane.MinCellX, min.x), std::max(lane.MinCellY, min.y), lane.Order};
            // A hit's point lies within width of the shape's bounds now, which lie within the margin of these.
            highestBottom = from.y + visit(*target, lane.Entry.Shape, order) + reach;
            return highestBottom;
        };
        lanes_.VisitUpward(from.x - reach, from.x + reach, from.y - reach, each);
    }

private:
    friend struct SpatialTargetGridProbe;

    // A target's query mark, hit points and positions.
    static constexpr std::size_t kTargetPrefetchBytes = 160;
    // Floating-point room on the bounds' reach: relative to the coordinates and widths, and absolute.
    static constexpr float kRelativeSlack = 1e-4f;
    static constexpr float kAbsoluteSlack = 1e-3f;
    // Entries of a cell tested at once, one bit each.
    static constexpr std::size_t kChunk = 64;
    // Lane columns per cell: narrow enough that a lane's columns hold little beside it.
    static constexpr float kLanesPerCell = 4;

    struct Cell {
        std::int32_t x, y;
    };
    struct Box {
        engine::Vector2 min, max;
    };
    Cell CellOf(engine::Vector2 position) const;
    void IncludeWorldBounds(const engine::Rect& bounds);
    void AppendBounds(const engine::Rect& bounds, CellEntry entry);
    void BeginQuery();
    static Box LineBox(engine::Vector2 from, engine::Vector2 dir, float length, float width) {
        const engine::Vector2 to = from + dir * length;
        return {{std::min(from.x, to.x) - width, std::min(from.y, to.y) - width},
                {std::max(from.x, to.x) + width, std::max(from.y, to.y) + width}};
    }
    // False when the box lies clear of everything listed. Many shots' steps do: here, they are told without a
    // call or a division. One branch for the four sides, as which side a step lies clear of is hard to predict.
    bool MeetsListed(const Box& box) const {
        return hasWorldBounds_ && !((box.max.x < reach_.min.x) | (box.max.y < reach_.min.y) |
                                    (box.min.x > reach_.max.x) | (box.min.y > reach_.max.y));
    }
    // QueryRay's box; false when the ray meets nothing listed.
    bool TryRayBox(engine::Vector2 from, engine::Vector2 dir, float width, Box& box) const;
    // The lane columns of the listed targets, each once, at its first listing.
    void LayLanes();
    // The box's cells clipped to those that can hold anything; false when it meets none of them.
    bool TryCellRange(const Box& box, Cell& min, Cell& max) const;
    // How far any listed target's shape may reach now beyond the bounds it was bucketed by, slack included;
    // measured again once a target or shape has changed since. A slot is filled or emptied only with a shape
    // made or stored, which changes the geometry too, so emptySlotListed_ is measured with it.
    float MoveMargin() {
        if (!marginKnown_ || marginRevision_ != CombatGeometryRevision::Current()) MeasureMoveMargin();
        return moveMargin_;
    }
    void MeasureMoveMargin();
    // Every cell of the box, x outer and y inner: each live target not yet listed in this query.
    template <typename Visit>
    void VisitBox(const Box& box, Visit& visit) {
        Cell min, max;
        const auto every = [](const CellList&, std::size_t, std::size_t count) {
            return count == kChunk ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        };
        if (TryCellRange(box, min, max)) VisitCells(min, max, every, visit);
    }
    // The cells from min to max, x outer and y inner: each accepted entry's live target not yet listed in this
    // query. accept(list, first, count) marks bit i for the entry at first + i, count at most kChunk.
    template <typename Accept, typename Visit>
    void VisitCells(Cell min, Cell max, const Accept& accept, Visit& visit) {
        for (std::int64_t x = min.x; x <= max.x; ++x) {
            for (std::int64_t y = min.y; y <= max.y; ++y) {
                const CellList list = cells_.Find(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
                for (std::size_t first = 0; first < list.Entries.size(); first += kChunk) {
                    const std::uint64_t accepted = accept(list, first, std::min(kChunk, list.Entries.size() - first));
                    if (accepted != 0) VisitAccepted(list.Entries.data() + first, accepted, visit);
                }
            }
        }
    }
    // The entries of the marked bits, in their order.
    template <typename Visit>
    void VisitAccepted(const CellEntry* entries, std::uint64_t accepted, Visit& visit) {
        const auto each = [entries, accepted](auto&& use) {
            for (std::uint64_t bits = accepted; bits != 0; bits &= bits - 1) use(entries[std::countr_zero(bits)]);
        };
        // The rest of a combat tick pushes the targets out of cache: their misses overlap this way instead of
        // coming one after the other.
        each([](const CellEntry& entry) {
            engine::Prefetch(*entry.Target, kTargetPrefetchBytes);
            if (entry.Shape != nullptr) engine::Prefetch(*entry.Shape);
        });
        // The shapes themselves once their slots are on the way: the exact tests read them next.
        each([](const CellEntry& entry) {
            if (entry.Shape != nullptr && *entry.Shape) engine::Prefetch(**entry.Shape);
        });
        each([this, &visit](const CellEntry& entry) {
            TargetModel* target = entry.Target;
            if (target->IsBroken() || target->SpatialQueryMark == queryMark_) return;
            target->SpatialQueryMark = queryMark_;
            visit(*target, entry.Shape);
        });
    }
    void AppendBox(const Box& box);

    float cellSize_;
    CellLists cells_;
    std::vector<TargetModel*> query_;
    std::int32_t queryMark_ = 0;
    bool hasWorldBounds_ = false;
    engine::Rect worldBounds_;
    Cell worldMin_{}, worldMax_{};  // the cells of worldBounds_, fixed between rebuilds
    Box reach_{};                   // worldBounds_ grown by a cell and the divisions' rounding
    // Each listed target once, in rebuild order, with the bounds it was bucketed by.
    struct Listed {
        CellEntry entry;
        CellBounds bounds;
    };
    std::vector<Listed> listed_;
    LaneColumns lanes_;
    std::vector<LaneEntry> laneEntries_;
    bool lanesLaid_ = false;  // laid at the first lane after a rebuild
    bool marginKnown_ = false;
    bool emptySlotListed_ = false;  // some listed target's slot held no shape at the last measure
    std::uint64_t marginRevision_ = 0;
    float moveMargin_ = 0;
};

}  // namespace quorbit
