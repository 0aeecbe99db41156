/*
 * Draws one icon and one value, chosen in a fixed order: a hand-set display, then the nearest stat
 * source above the line, then the gold upgrade tied to the stat. Refresh makes that choice, and
 * most state changes end in it. Entry points that draw call Initialize first, since the widgets
 * are bound there. The source lookup is cached, including a lookup that found nothing, and the
 * upgrade subscription lasts from enable to disable or release.
 */
#include "ui/equipment/UI_Info_Stat.h"

#include "core/numbers/HudNumberFormatter.h"
#include "core/ui/UIBinder.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/JsonFields.h"
#include "progression/Upgrades.h"
#include "ui/hud/UIIconProvider.h"

namespace quorbit {

// Several stats share one upgrade: MoveSpeed maps to Speed, and whatever is not listed, such as
// CritChance, maps to Attack.
UpgradeId UI_Info_Stat::ToUpgradeId(StatType stat) {
    switch (stat) {
        case StatType::Speed:
        case StatType::MoveSpeed: return UpgradeId::Speed;
        case StatType::GoldGain: return UpgradeId::GoldGain;
        default: return UpgradeId::Attack;
    }
}

bool UI_Info_Stat::RequiresStatSource(StatType stat) {
    switch (stat) {
        case StatType::CritChance:
        case StatType::CritDamage:
        case StatType::MedalAttack:
        case StatType::MoveSpeed: return true;
        default: return false;
    }
}

std::string UI_Info_Stat::IconName(StatType stat) {
    switch (stat) {
        case StatType::Speed: return "UI_Icon_Speed";
        case StatType::GoldGain: return "UI_Icon_Coin";
        case StatType::CritChance: return "UI_Icon_CriticalHitRate";
        case StatType::CritDamage: return "UI_Icon_CriticalAttackPower";
        case StatType::MoveSpeed: return "UI_Icon_MovementSpeed";
        default: return "UI_Icon_Attack";
    }
}

void UI_Info_Stat::SetStat(StatType stat) {
    stat_ = stat;
    // Leaving manual mode is what makes Refresh use the stat again. The old manual name and value
    // may stay, as they are read only in that mode.
    manualDisplay_ = false;
    manualSprite_ = nullptr;
    Refresh();
}

void UI_Info_Stat::SetDisplay(const std::string& iconName, const std::string& value) {
    manualDisplay_ = true;
    manualIconName_ = iconName;
    manualSprite_ = nullptr;
    manualValue_ = value;
    Refresh();
}

void UI_Info_Stat::SetDisplay(engine::SpriteHandle sprite, const std::string& value) {
    Initialize();
    manualDisplay_ = true;
    manualIconName_.clear();
    manualSprite_ = std::move(sprite);
    manualValue_ = value;
    // Draws directly instead of through Refresh, so a null sprite hides the icon here without a
    // lookup by name.
    ApplyIcon(manualSprite_);
    ApplyValue(manualValue_);
}

void UI_Info_Stat::ClearDisplay() {
    Initialize();
    // The stat itself is kept and no Refresh follows, so the line stays blank until the next
    // Refresh draws the stat again.
    manualDisplay_ = false;
    manualIconName_.clear();
    manualSprite_ = nullptr;
    manualValue_.clear();
    ApplyIcon(nullptr);
    ApplyValue({});
}

void UI_Info_Stat::Refresh() {
    Initialize();
    if (manualDisplay_) {
        ApplyIcon(manualSprite_ ? manualSprite_ : UIIconProvider::GetSprite(manualIconName_));
        ApplyValue(manualValue_);
        return;
    }
    std::string iconName;
    std::string value;
    // A source that returns true has the last word, even with empty strings. Only a false answer
    // falls through to the upgrade below.
    if (IUIInfoStatSource* source = preferParentSource_ ? ParentSource() : nullptr;
        source && source->TryGetInfoStat(stat_, iconName, value)) {
        ApplyIcon(UIIconProvider::GetSprite(iconName));
        ApplyValue(value);
        return;
    }
    ApplyIcon(UIIconProvider::GetSprite(IconName(stat_)));
    // These stats have no upgrade value of their own. Without this stop, CritChance would show the
    // Attack upgrade's number, because ToUpgradeId maps it there.
    if (RequiresStatSource(stat_)) {
        ApplyValue({});
        return;
    }
    const quorbit::UpgradeId id = ToUpgradeId(stat_);
    ApplyValue(HudNumberFormatter::Compact(Upgrades::DisplayValueAtGoldLevel(id, Upgrades::GoldLevel(id))));
}

void UI_Info_Stat::ClearParentSourceCache() {
    parentSource_ = nullptr;
    parentSourceBehaviour_ = {};
    parentSourceCached_ = false;
}

IUIInfoStatSource* UI_Info_Stat::ParentSource() {
    // The raw interface pointer is handed out only while the Ref to its component still holds.
    // Once that is empty the answer stays null until ClearParentSourceCache allows a new search.
    if (parentSourceCached_) return parentSourceBehaviour_ ? parentSource_ : nullptr;
    parentSourceCached_ = true;
    // The walk starts at the line's own object, so a source on the same object wins over one on a
    // parent.
    for (const engine::GameObject* object = &GetGameObject(); object; object = object->Parent()) {
        for (engine::Component* component : object->Components()) {
            if (component == this) continue;
            if (auto* source = dynamic_cast<IUIInfoStatSource*>(component)) {
                parentSource_ = source;
                parentSourceBehaviour_ = component;
                return source;
            }
        }
    }
    return nullptr;
}

void UI_Info_Stat::ApplyIcon(const engine::SpriteHandle& sprite) {
    if (!icon_) return;
    // An unchanged sprite is not set again, but the active state is always written, as the object
    // may have been hidden elsewhere.
    if (icon_->Sprite() != sprite) icon_->SetSprite(sprite);
    icon_->GetGameObject().SetActive(sprite != nullptr);
}

void UI_Info_Stat::ApplyValue(const std::string& text) {
    if (!value_) return;
    if (value_->Text().value_or("") != text) value_->SetText(text);
}

void UI_Info_Stat::OnInitialize() {
    if (!icon_) icon_ = UIBinder::TryComponent<halvicorn::UI_Image>(&GetGameObject(), "imgIcon");
    if (!value_) value_ = UIBinder::TryComponent<halvicorn::UI_Text>(&GetGameObject(), "txtValue");
}

void UI_Info_Stat::OnEnable() {
    UIBase::OnEnable();
    // Dropping the old connection first keeps a repeated enable from leaving two. A line with a
    // source does not subscribe, so changes in that source need a Refresh from outside.
    upgradesChanged_.Disconnect();
    if (refreshOnUpgradeChanged_ && !ParentSource())
        upgradesChanged_ = engine::ScopedConnection<>(Upgrades::Changed(), [this] { Refresh(); });
    if (refreshOnEnable_) Refresh();
}

void UI_Info_Stat::OnDisable() { upgradesChanged_.Disconnect(); }

void UI_Info_Stat::OnRelease() { upgradesChanged_.Disconnect(); }

void UI_Info_Stat::SetFields(const nlohmann::json& fields) {
    int stat = static_cast<int>(stat_);
    engine::ui_fields::Read(fields, "stat", stat);
    // The number is cast as it is. A value outside the enum lands in the default cases and shows
    // the Attack icon and upgrade. Nothing is redrawn here; new fields show at the next Refresh.
    stat_ = static_cast<StatType>(stat);
    engine::ui_fields::Read(fields, "refreshOnEnable", refreshOnEnable_);
    engine::ui_fields::Read(fields, "refreshOnUpgradeChanged", refreshOnUpgradeChanged_);
    engine::ui_fields::Read(fields, "preferParentSource", preferParentSource_);
}

ENGINE_REGISTER_COMPONENT(UI_Info_Stat, "UI_Info_Stat");

}  // namespace quorbit
