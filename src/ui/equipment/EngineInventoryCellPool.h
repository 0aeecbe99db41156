#pragma once
// The engine screen's inventory grid: each cell shows the engine's picture, name, gold and speed bonus.

#include "progression/EngineInstance.h"
#include "ui/equipment/DexCellInventoryPool.h"

namespace quorbit {

class EngineInventoryCellPool final : public DexCellInventoryPool<EngineInstance> {
public:
    EngineInventoryCellPool(engine::RectTransform* grid, DropHandler onDropped, ClickHandler onClicked);

    // The cell's look of the engine (grade, picture, name), shared with the screen's drag ghosts.
    static void DrawCell(UI_DexCell& cell, const EngineInstance& engine);

protected:
    int ItemId(const EngineInstance& engine) const override { return engine.Id; }
    void ApplyItem(Entry& entry, const EngineInstance& engine) override;
};

}  // namespace quorbit
