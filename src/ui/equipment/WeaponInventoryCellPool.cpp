/*
 * Supplies the weapon-specific drawing for the cell pool of the base class. ApplyItem draws the
 * look through the static DrawCell and then adds the attack, which DrawCell leaves out because it
 * has no pool entry to find the text in.
 */
#include "ui/equipment/WeaponInventoryCellPool.h"

#include "core/numbers/HudNumberFormatter.h"
#include "progression/Weapon.h"
#include "ui/equipment/UIWeaponIconComposer.h"

namespace quorbit {

WeaponInventoryCellPool::WeaponInventoryCellPool(engine::RectTransform* grid, DropHandler onDropped,
                                                 ClickHandler onClicked)
    : DexCellInventoryPool(grid, std::move(onDropped), std::move(onClicked), "WeaponInventoryCellPool") {
    // Called in this body because a virtual call from the base constructor would not yet reach
    // this class's overrides.
    CollectPlacedCells();
}

void WeaponInventoryCellPool::DrawCell(UI_DexCell& cell, const WeaponInstance& weapon) {
    const WeaponIconSprites sprites = UIWeaponIconComposer::ResolveSprites(weapon);
    const std::string typeName = Weapon::TypeName(weapon.Type);
    cell.Apply(weapon.Grade, false, UIGradePalette::Background(weapon.Grade), typeName, LabelFontSize, sprites.Body,
               sprites.Overlay, typeName);
}

void WeaponInventoryCellPool::ApplyItem(Entry& entry, const WeaponInstance& weapon) {
    DrawCell(*entry.View, weapon);
    // A cell without an attack text is left as drawn.
    if (const auto texts = AttackTexts(entry); !texts.empty())
        texts.front()->SetText(HudNumberFormatter::Compact(weapon.Attack()));
}

}  // namespace quorbit
