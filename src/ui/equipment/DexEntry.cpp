/*
 * Builds the description of one dex cell, moving the caller's strings, callback and sprites into
 * it.
 */
#include "ui/equipment/DexEntry.h"

#include "ui/equipment/UIGradePalette.h"

namespace quorbit {

DexEntry DexEntry::GradeCell(std::string id, WeaponGrade grade, bool found, std::string label, float fontSize,
                             std::function<void()> onClick, engine::SpriteHandle icon, engine::SpriteHandle overlayIcon,
                             bool isWeapon) {
    DexEntry entry;
    entry.Id = std::move(id);
    entry.FontSize = fontSize;
    entry.OnClick = std::move(onClick);
    entry.IsWeapon = isWeapon;
    entry.Empty = !found;
    // Id, font size, click handler and weapon flag are already set, so they survive here; Grade
    // stays unset and the label and icons passed in are dropped.
    if (!found) {
        entry.Color = UIGradePalette::EmptyDexCell;
        return entry;
    }
    entry.Grade = grade;
    entry.Color = UIGradePalette::Background(grade);
    entry.Label = std::move(label);
    entry.Icon = std::move(icon);
    entry.OverlayIcon = std::move(overlayIcon);
    return entry;
}

}  // namespace quorbit
