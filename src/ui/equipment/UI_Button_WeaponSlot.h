#pragma once
// The slot of one equipped weapon: its icon as body and overlay pictures, its type name, attack and
// shot interval, and the attack and speed stat lines.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "progression/WeaponInstance.h"
#include "ui/equipment/UIEquipmentSlotBase.h"

namespace quorbit {

class UI_Button_WeaponSlot : public UIEquipmentSlotBase<WeaponInstance> {
public:
    std::string_view InfoRootName() const override { return "WeaponInfo"; }

    void ApplyWeapon(int index, const WeaponInstance& weapon, bool canUnequip, Action promote, Action unequip,
                     Action showInfo) {
        Apply(index, weapon, canUnequip, std::move(promote), std::move(unequip), std::move(showInfo));
    }

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    int Id(const WeaponInstance& weapon) const override { return weapon.Id; }
    WeaponGrade Grade(const WeaponInstance& weapon) const override { return weapon.Grade; }
    std::string Description(const WeaponInstance& weapon) const override;
    // Attack, then the interval.
    std::vector<std::string> StatTexts(const WeaponInstance& weapon) const override;
    void BindVisual() override;
    void ApplyVisual(const WeaponInstance& weapon) override;
    void ClearVisual() override;
    bool ResolveInfoStat(const WeaponInstance& weapon, StatType stat, std::string& iconName,
                         std::string& value) const override;

private:
    engine::Ref<halvicorn::UI_Image> image_;
    engine::Ref<halvicorn::UI_Image> overlay_;
};

}  // namespace quorbit
