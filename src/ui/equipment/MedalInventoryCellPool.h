#pragma once
// The medal screen's inventory grid: each cell shows the medal and, through its info source, its stats.

#include "progression/MedalInstance.h"
#include "ui/equipment/InventoryCellPoolBase.h"
#include "ui/equipment/UI_MedalInfoSource.h"
#include "ui/equipment/UI_Medal_DexCell.h"

namespace quorbit {

class MedalInventoryCellPool final : public InventoryCellPoolBase<MedalInstance, UI_Medal_DexCell> {
public:
    MedalInventoryCellPool(engine::RectTransform* grid, DropHandler onDropped, ClickHandler onClicked);

    // The entry's info source; none when the cell has none.
    static UI_MedalInfoSource* Source(const Entry& entry);

protected:
    int ItemId(const MedalInstance& medal) const override { return medal.Id; }
    void ApplyItem(Entry& entry, const MedalInstance& medal) override;
    void ApplyEmptyView(Entry& entry) override;
    // A cell without an info source is logged and still used.
    void PrepareEntry(Entry& entry) override;
};

}  // namespace quorbit
