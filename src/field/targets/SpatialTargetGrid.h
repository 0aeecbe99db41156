#pragma once
// Broad phase of the field's hit queries: square cells over the play plane (z plays no part), each listing
// the live targets whose swept hit-shape bounds touch it at the last rebuild. Results are candidates in cell
// column, then cell row, then rebuild order, each target at most once; the exact test is the caller's.
// A result is the grid's one shared list, valid until the next query. Each listed target keeps a pointer to
// its slot in the hit shapes given at the rebuild, which must stay in place until the next one. Main thread
// only.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "field/targets/CellLists.h"
#include "field/targets/TargetHitShapes.h"

namespace quorbit {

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
    // Index-aligned with the last query's result: each candidate's hit-shape slot, none for a target
    // bucketed by its position.
    std::span<std::shared_ptr<CombatHitShape>* const> QueryShapes() const { return queryShapes_; }

private:
    friend struct SpatialTargetGridProbe;

    struct Cell {
        std::int32_t x, y;
    };
    Cell CellOf(engine::Vector2 position) const;
    void IncludeWorldBounds(const engine::Rect& bounds);
    void AppendBounds(const engine::Rect& bounds, CellEntry entry);
    void AppendTarget(Cell cell, CellEntry entry);
    void BeginQuery();
    // Every cell of the box, x outer and y inner, clipped to the cells that can hold anything.
    void AppendBox(engine::Vector2 min, engine::Vector2 max);
    void AppendCell(std::int32_t x, std::int32_t y);

    float cellSize_;
    CellLists cells_;
    std::vector<TargetModel*> query_;
    std::vector<std::shared_ptr<CombatHitShape>*> queryShapes_;
    std::int32_t queryMark_ = 0;
    bool hasWorldBounds_ = false;
    engine::Rect worldBounds_;
    Cell worldMin_{}, worldMax_{};  // the cells of worldBounds_, fixed between rebuilds
};

}  // namespace quorbit
