/*
 * Fills the medal inventory's cells through hooks that InventoryCellPoolBase declares.
 * PrepareEntry stores a cell's info source in the entry's Auxiliary pointer, and both drawing
 * hooks read it back through Source, so an entry must be prepared before it is drawn.
 */
#include "ui/equipment/MedalInventoryCellPool.h"

#include "core/data/GameData.h"
#include "core/data/rows/MedalRow.h"
#include "engine/core/Log.h"

namespace quorbit {

MedalInventoryCellPool::MedalInventoryCellPool(engine::RectTransform* grid, DropHandler onDropped,
                                               ClickHandler onClicked)
    : InventoryCellPoolBase(grid, std::move(onDropped), std::move(onClicked), "MedalInventoryCellPool",
                            "UI_Medal_DexCell") {
    // Called in this constructor's body because virtual calls made while the base is still being
    // constructed would not reach the overrides here.
    CollectPlacedCells();
}

UI_MedalInfoSource* MedalInventoryCellPool::Source(const Entry& entry) {
    return dynamic_cast<UI_MedalInfoSource*>(entry.Auxiliary);
}

void MedalInventoryCellPool::PrepareEntry(Entry& entry) {
    entry.Auxiliary = entry.Root->GetComponent<UI_MedalInfoSource>();
    if (!entry.Auxiliary)
        engine::Log::Error("[MedalInventoryCellPool] '" + entry.Root->Name() + "' is missing UI_MedalInfoSource.");
}

void MedalInventoryCellPool::ApplyItem(Entry& entry, const MedalInstance& medal) {
    entry.View->Apply(GameData::Get<MedalRow>(medal.Name));
    // The view gets the shared row looked up by name, while the info source gets this particular
    // medal instance.
    if (UI_MedalInfoSource* source = Source(entry)) source->Apply(medal);
}

void MedalInventoryCellPool::ApplyEmptyView(Entry& entry) {
    if (UI_MedalInfoSource* source = Source(entry)) source->Clear();
    entry.View->ApplyEmpty();
}

}  // namespace quorbit
