#pragma once
// The weapon screen's inventory grid: each cell shows the weapon's icon, type and attack.

#include "progression/WeaponInstance.h"
#include "ui/equipment/DexCellInventoryPool.h"

namespace quorbit {

class WeaponInventoryCellPool final : public DexCellInventoryPool<WeaponInstance> {
public:
    WeaponInventoryCellPool(engine::RectTransform* grid, DropHandler onDropped, ClickHandler onClicked);

    // The cell's look of the weapon (grade, icon, type), shared with the screen's drag ghosts.
    static void DrawCell(UI_DexCell& cell, const WeaponInstance& weapon);

protected:
    int ItemId(const WeaponInstance& weapon) const override { return weapon.Id; }
    void ApplyItem(Entry& entry, const WeaponInstance& weapon) override;
};

}  // namespace quorbit
