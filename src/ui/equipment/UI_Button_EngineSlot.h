#pragma once
// The slot of one equipped engine: its picture (hidden when the engine has none), its name, its gold and
// move-speed bonuses, and the stat lines of those two.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "progression/EngineInstance.h"
#include "ui/equipment/UIEquipmentSlotBase.h"

namespace quorbit {

class UI_Button_EngineSlot : public UIEquipmentSlotBase<EngineInstance> {
public:
    std::string_view InfoRootName() const override { return "EngineInfo"; }

    void ApplyEngine(int index, const EngineInstance& engine, bool canUnequip, Action promote, Action unequip,
                     Action showInfo) {
        Apply(index, engine, canUnequip, std::move(promote), std::move(unequip), std::move(showInfo));
    }

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    int Id(const EngineInstance& engine) const override { return engine.Id; }
    WeaponGrade Grade(const EngineInstance& engine) const override { return engine.Grade; }
    std::string Description(const EngineInstance& engine) const override;
    // The gold bonus, then the move-speed bonus.
    std::vector<std::string> StatTexts(const EngineInstance& engine) const override;
    void BindVisual() override;
    void ApplyVisual(const EngineInstance& engine) override;
    void ClearVisual() override;
    bool ResolveInfoStat(const EngineInstance& engine, StatType stat, std::string& iconName,
                         std::string& value) const override;

private:
    engine::Ref<halvicorn::UI_Image> image_;
};

}  // namespace quorbit
