/*
 * Draws engines into the placed dex cells: the base pool binds the cells and calls ApplyItem,
 * which draws the shared look and then the two bonuses.
 */
#include "ui/equipment/EngineInventoryCellPool.h"

#include "progression/Engine.h"
#include "ui/equipment/UI_MedalInfoSource.h"

namespace quorbit {

EngineInventoryCellPool::EngineInventoryCellPool(engine::RectTransform* grid, DropHandler onDropped,
                                                 ClickHandler onClicked)
    : DexCellInventoryPool(grid, std::move(onDropped), std::move(onClicked), "EngineInventoryCellPool") {
    CollectPlacedCells();
}

void EngineInventoryCellPool::DrawCell(UI_DexCell& cell, const EngineInstance& engine) {
    cell.Apply(engine.Grade, false, UIGradePalette::Background(engine.Grade), Engine::Name(engine.Type), LabelFontSize,
               Engine::SpriteOf(engine.Type), {}, "");
}

// Also runs for drag ghosts, whose entry has only Root, View and Texts filled, so Button and Drag
// may be null here.
void EngineInventoryCellPool::ApplyItem(Entry& entry, const EngineInstance& engine) {
    DrawCell(*entry.View, engine);
    // The first stat text shows the gold bonus, the second the move speed; any others are left alone.
    const auto texts = AttackTexts(entry);
    const float bonuses[] = {Engine::GoldMultiplierOf(engine.Grade, engine.Type),
                             Engine::MoveSpeedOf(engine.Grade, engine.Type)};
    // Bounded by the shorter list: a cell with a single "txtAttack" text shows just the gold
    // bonus.
    for (std::size_t i = 0; i < texts.size() && i < std::size(bonuses); ++i)
        texts[i]->SetText(UI_MedalInfoSource::FormatSignedPercent(bonuses[i]));
}

}  // namespace quorbit
