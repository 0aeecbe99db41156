#pragma once
// A stat line: an icon and a value. The value comes from the nearest enclosing stat source, else from the
// gold upgrade behind the stat, or from a display set by hand. The source is looked up once and kept until
// the line moves to another parent. Without a source the line follows the upgrades while enabled.

#include <string>

#include <nlohmann/json.hpp>

#include "core/data/UpgradeId.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"
#include "ui/equipment/IUIInfoStatSource.h"
#include "ui/equipment/StatType.h"

namespace quorbit {

class UI_Info_Stat : public halvicorn::UIBase {
public:
    using StatType = quorbit::StatType;

    StatType Stat() const { return stat_; }
    void SetStat(StatType stat);
    quorbit::UpgradeId UpgradeId() const { return ToUpgradeId(stat_); }

    // Hand-set display: an icon by name, or a given picture (drawn at once), with a value text.
    void SetDisplay(const std::string& iconName, const std::string& value);
    void SetDisplay(engine::SpriteHandle sprite, const std::string& value);
    // Leaves the hand-set display, hides the icon and empties the value.
    void ClearDisplay();

    void Refresh();
    void ClearParentSourceCache();

    // The gold upgrade behind a stat; the stats beyond GoldGain read Attack or Speed.
    static quorbit::UpgradeId ToUpgradeId(StatType stat);
    // CritChance, CritDamage, MedalAttack and MoveSpeed show a value only through a stat source.
    static bool RequiresStatSource(StatType stat);
    static std::string IconName(StatType stat);

    // Fields: stat (number), refreshOnEnable, refreshOnUpgradeChanged, preferParentSource.
    void SetFields(const nlohmann::json& fields);

    void OnRelease() override;

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override { ClearParentSourceCache(); }

private:
    IUIInfoStatSource* ParentSource();
    void ApplyIcon(const engine::SpriteHandle& sprite);
    void ApplyValue(const std::string& text);

    StatType stat_ = StatType::Attack;
    engine::Ref<halvicorn::UI_Image> icon_;
    engine::Ref<halvicorn::UI_Text> value_;
    bool refreshOnEnable_ = true;
    bool refreshOnUpgradeChanged_ = true;
    bool preferParentSource_ = true;
    bool manualDisplay_ = false;
    std::string manualIconName_;
    engine::SpriteHandle manualSprite_;
    std::string manualValue_;
    IUIInfoStatSource* parentSource_ = nullptr;
    engine::Ref<engine::Component> parentSourceBehaviour_;
    bool parentSourceCached_ = false;
    engine::ScopedConnection<> upgradesChanged_;
};

}  // namespace quorbit
