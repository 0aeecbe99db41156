/*
 * Supplies the weapon-specific parts of an equipment slot. The picture work is handed to
 * UIWeaponIconComposer, while the texts come from the weapon instance itself.
 */
#include "ui/equipment/UI_Button_WeaponSlot.h"

#include "core/numbers/HudNumberFormatter.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/text/Format.h"
#include "progression/Weapon.h"
#include "ui/equipment/UIWeaponIconComposer.h"

namespace quorbit {

std::string UI_Button_WeaponSlot::Description(const WeaponInstance& weapon) const {
    return Weapon::TypeName(weapon.Type);
}

std::vector<std::string> UI_Button_WeaponSlot::StatTexts(const WeaponInstance& weapon) const {
    // At most two decimals, with trailing zeros dropped: an interval of 0.5 gives "0.5" here and
    // "0.5s" in the stat line, which adds the unit.
    return {HudNumberFormatter::Compact(weapon.Attack()), engine::Format("{0:0.##}", weapon.Interval())};
}

void UI_Button_WeaponSlot::BindVisual() {
    image_ = FindImage("imgWeapon");
    overlay_ = FindImage(UIWeaponIconComposer::OverlayName);
}

void UI_Button_WeaponSlot::ApplyVisual(const WeaponInstance& weapon) {
    // The overlay Ref goes in by reference, so when BindVisual found no overlay the composer can
    // still find one and store it here for later draws.
    UIWeaponIconComposer::Apply(image_.Get(), overlay_, weapon);
}

void UI_Button_WeaponSlot::ClearVisual() { UIWeaponIconComposer::Clear(image_.Get(), overlay_.Get()); }

bool UI_Button_WeaponSlot::ResolveInfoStat(const WeaponInstance& weapon, StatType stat, std::string& iconName,
                                           std::string& value) const {
    switch (stat) {
        case StatType::Attack:
            iconName = "UI_Icon_Attack";
            value = HudNumberFormatter::Compact(weapon.Attack());
            break;
        case StatType::Speed:
            iconName = "UI_Icon_Speed";
            value = engine::Format("{0:0.##}s", weapon.Interval());
            break;
        default: break;
    }
    return true;
}

ENGINE_REGISTER_COMPONENT(UI_Button_WeaponSlot, "UI_Button_WeaponSlot");

}  // namespace quorbit
