#include "ui/hud/UI_DamageText.h"

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/routines/Routine.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace quorbit {
namespace {

engine::Routine ReleaseAfterLifetime(engine::GameObject& object) {
    co_await engine::WaitRealSeconds{UI_DamageText::Lifetime};
    if (UIManager* ui = ServiceRootUI::Current())
        ui->Release(&object);
    else
        object.SetActive(false);
}

}  // namespace

void UI_DamageText::Play(const BigNumber& amount, const TargetModel* target, engine::Vector2 anchoredPosition,
                         DamageTextKind kind) {
    (void)target;  // styles by target come with the HUD
    amount_ = amount;
    kind_ = kind;
    visible_ = true;
    if (auto* rect = GetGameObject().GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(anchoredPosition);
    StopRoutine(life_);
    life_ = StartRoutine(ReleaseAfterLifetime(GetGameObject()));
}

void UI_DamageText::HideForPool() {
    StopRoutine(life_);
    visible_ = false;
}

ENGINE_REGISTER_COMPONENT(UI_DamageText, "UI_DamageText");

}  // namespace quorbit
