#pragma once
// One equipped-item slot of the equipment screens: the grade background, grade letter, name, stat texts,
// picture and unequip button of an item, or the empty slot; the slot's click; and the stat source of the
// stat lines placed inside it. Every part is found by name and may be absent; a slot without its own
// button binds again on every draw. What differs per item kind comes from the concrete slot.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/WeaponGrade.h"
#include "core/ui/UIBinder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"
#include "progression/Weapon.h"
#include "ui/equipment/IUIInfoStatSource.h"
#include "ui/equipment/UIGradePalette.h"
#include "ui/equipment/UI_Info_Stat.h"

namespace quorbit {

template <typename T>
class UIEquipmentSlotBase : public halvicorn::UIBase, public IUIInfoStatSource {
public:
    using Action = std::function<void()>;

    const T& Item() const { return item_; }
    bool HasItem() const { return hasItem_; }
    engine::GameObject& Root() { return GetGameObject(); }
    virtual std::string_view InfoRootName() const = 0;

    void Bind() {
        button_ = GetGameObject().template GetComponent<halvicorn::UI_Button>();
        background_ = GetGameObject().template GetComponent<halvicorn::UI_Image>();
        rank_ = FindText("txtRank");
        empty_ = FindText("txtEmpty");
        desc_ = FindText("txtDesc");
        statTexts_.clear();
        for (halvicorn::UI_Text* text : FindTexts("txtAttack")) statTexts_.emplace_back(text);
        infoRoot_ = UIBinder::Child(&GetGameObject(), InfoRootName());
        unequip_ = FindButton("btnUnequip");
        infoStats_.clear();
        for (UI_Info_Stat* stat : GetGameObject().template GetComponentsInChildren<UI_Info_Stat>())
            infoStats_.emplace_back(stat);
        BindVisual();
    }

    // index 0 is the first slot; each action may be empty. A given showInfo is every slot's click; else
    // slots from 1 promote, and the first slot has no click.
    void Apply(int index, const T& item, bool canUnequip, Action promote, Action unequip, Action showInfo) {
        if (!button_) Bind();
        item_ = item;
        hasItem_ = Id(item) != 0;
        const WeaponGrade grade = Grade(item);
        UIGradePalette::ApplyWeaponSlotBackground(background_.Get(), grade);
        SetActive(infoRoot_.Get(), true);
        SetActive(empty_.Get(), false);
        if (rank_) {
            SetActive(rank_.Get(), true);
            rank_->SetText(Weapon::GradeName(grade));
            rank_->SetColor(UIGradePalette::Text(grade));
        }
        if (desc_) {
            SetActive(desc_.Get(), true);
            desc_->SetText(Description(item));
        }
        const std::vector<std::string> stats = StatTexts(item);
        for (std::size_t i = 0; i < statTexts_.size(); ++i)
            if (statTexts_[i]) statTexts_[i]->SetText(i < stats.size() ? stats[i] : std::string());
        ApplyVisual(item);

        if (button_) {
            if (showInfo)
                button_->SetEvent(std::move(showInfo));
            else if (index >= 1 && promote)
                button_->SetEvent(std::move(promote));
            else
                button_->ClearEvent();
        }
        if (unequip_) {
            SetActive(unequip_.Get(), true);
            if (engine::Button* inner = unequip_->Button()) inner->SetInteractable(canUnequip);
            unequip_->SetEvent(std::move(unequip));
        }
        RefreshInfoStats();
    }

    void ApplyEmpty() {
        if (!button_) Bind();
        item_ = T{};
        hasItem_ = false;
        UIGradePalette::ApplyWeaponSlotBackground(background_.Get(), std::nullopt);
        SetActive(infoRoot_.Get(), false);
        SetActive(empty_.Get(), true);
        SetActive(rank_.Get(), false);
        if (desc_) desc_->SetText({});
        for (const auto& text : statTexts_)
            if (text) text->SetText({});
        ClearVisual();
        if (button_) button_->ClearEvent();
        if (unequip_) {
            unequip_->ClearEvent();
            SetActive(unequip_.Get(), false);
        }
        ClearInfoStats();
    }

    // An empty slot answers every stat, blank.
    bool TryGetInfoStat(StatType stat, std::string& iconName, std::string& value) override {
        iconName.clear();
        value.clear();
        return hasItem_ ? ResolveInfoStat(item_, stat, iconName, value) : true;
    }

    void RefreshInfoStats() {
        for (const auto& stat : infoStats_)
            if (stat) stat->Refresh();
    }
    void ClearInfoStats() {
        for (const auto& stat : infoStats_)
            if (stat) stat->ClearDisplay();
    }

    static void SetActive(const engine::Component* component, bool active) {
        if (component) component->GetGameObject().SetActive(active);
    }
    static void SetActive(engine::GameObject* target, bool active) {
        if (target) target->SetActive(active);
    }

protected:
    void OnInitialize() override { Bind(); }
    void OnEnable() override {
        UIBase::OnEnable();
        RefreshInfoStats();
    }

    virtual int Id(const T& item) const = 0;
    virtual WeaponGrade Grade(const T& item) const = 0;
    virtual std::string Description(const T& item) const = 0;
    virtual std::vector<std::string> StatTexts(const T& item) const = 0;
    virtual void BindVisual() = 0;
    virtual void ApplyVisual(const T& item) = 0;
    virtual void ClearVisual() = 0;
    // Always answers; stats the kind does not have get no icon and an empty value.
    virtual bool ResolveInfoStat(const T& item, StatType stat, std::string& iconName, std::string& value) const = 0;

    halvicorn::UI_Image* FindImage(std::string_view name) const {
        return UIBinder::TryComponent<halvicorn::UI_Image>(&GetGameObject(), name);
    }
    halvicorn::UI_Button* FindButton(std::string_view name) const {
        return UIBinder::TryComponent<halvicorn::UI_Button>(&GetGameObject(), name);
    }
    halvicorn::UI_Text* FindText(std::string_view name) const {
        return UIBinder::TryComponent<halvicorn::UI_Text>(&GetGameObject(), name);
    }
    // Every text under the slot, inactive ones included, on a node of exactly that name.
    std::vector<halvicorn::UI_Text*> FindTexts(std::string_view name) const {
        std::vector<halvicorn::UI_Text*> found;
        GetGameObject().template ForEachComponentInChildren<halvicorn::UI_Text>([&](halvicorn::UI_Text& text) {
            if (text.GetGameObject().Name() == name) found.push_back(&text);
        });
        return found;
    }

private:
    engine::Ref<halvicorn::UI_Button> button_;
    engine::Ref<halvicorn::UI_Button> unequip_;
    engine::Ref<halvicorn::UI_Image> background_;
    engine::Ref<halvicorn::UI_Text> rank_;
    engine::Ref<halvicorn::UI_Text> empty_;
    engine::Ref<halvicorn::UI_Text> desc_;
    std::vector<engine::Ref<halvicorn::UI_Text>> statTexts_;
    engine::Ref<engine::GameObject> infoRoot_;
    std::vector<engine::Ref<UI_Info_Stat>> infoStats_;
    T item_{};
    bool hasItem_ = false;
};

}  // namespace quorbit
