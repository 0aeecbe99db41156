/*
 * Runs one upgrade button from binding to disposal. Initialize binds the parts, records their
 * resting scales and colours, hooks the button's events and calls Refresh, which compares the
 * wallet with the next level's cost and updates what changed. Presses arrive through StartHold,
 * StopHold and OnClick, while FrameTick turns a long press into repeated purchases; both routes
 * end in TryUpgrade. Dispose stops the tweens and unhooks the events, after which Refresh does
 * nothing.
 */
#include "ui/hud/UI_Button_Upgrade.h"

#include <cmath>
#include <string>

#include "core/currency/GoldWallet.h"
#include "core/numbers/HudNumberFormatter.h"
#include "core/resources/ResourceManager.h"
#include "core/resources/SpriteLoader.h"
#include "core/resources/ThemeAssetFields.h"
#include "core/ui/UIBinder.h"
#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "progression/Upgrades.h"

namespace quorbit {
namespace {

// Fill changes smaller than this do not restart the bar's tween.
constexpr float FillEpsilon = 0.0001f;

// A missing text yields the neutral scale, so the resting values can be recorded without checking
// each label; ColorOf does the same with white.
engine::Vector3 ScaleOf(const halvicorn::UI_Text* text) {
    return text ? text->GetTransform().LocalScale() : engine::Vector3::One();
}

engine::Color ColorOf(halvicorn::UI_Text* text) { return text ? text->Color() : engine::Color::White(); }

engine::SpriteHandle LoadSprite(std::string_view path) {
    return ResourceManager::GetShared<engine::Sprite>(std::string(path));
}

std::string LevelText(int level) { return "Lv." + std::to_string(level); }

}  // namespace

void UI_Button_Upgrade::Initialize(UpgradeId id) {
    Initialize();
    id_ = id;
    engine::GameObject& object = GetGameObject();
    button_ = object.GetComponent<halvicorn::UI_Button>();
    fillProgress_ = object.GetComponent<UI_MaskedProgressBar>();
    // The sweep is added on demand, but only where the image it plays over exists.
    if (UIBinder::UiImage(&object, "imgUpgradeEffect")) {
        sweep_ = object.GetComponent<UI_UpgradeSweepEffect>();
        if (!sweep_) sweep_ = &object.AddComponent<UI_UpgradeSweepEffect>();
    }
    fill_ = UIBinder::UiImage(&object, "imgFill");
    upgradeText_ = UIBinder::UiText(&object, "txtUpgrade");
    levelText_ = UIBinder::UiText(&object, "txtLevel");
    costText_ = UIBinder::UiText(&object, "txtGold");
    // A sprite already supplied through SetFields is kept; the default path fills in for an unset
    // one.
    if (!fillChargingSprite_) fillChargingSprite_ = LoadSprite(FillChargingSpritePath);
    if (!fillReadySprite_) fillReadySprite_ = LoadSprite(FillReadySpritePath);

    // Read before Refresh can start the pulse. Read later, an enlarged scale could be taken for
    // the resting one, and each return to baseScale_ would leave the button too large.
    baseScale_ = GetTransform().LocalScale();
    upgradeTextScale_ = ScaleOf(upgradeText_.Get());
    levelTextScale_ = ScaleOf(levelText_.Get());
    costTextScale_ = ScaleOf(costText_.Get());
    upgradeTextColor_ = ColorOf(upgradeText_.Get());
    levelTextColor_ = ColorOf(levelText_.Get());
    // The cost's colour does not come from the label as the other two do, because ShowCostColor
    // switches it between two fixed colours.
    costTextColor_ = CostCanUpgradeColor;

    if (!button_) {
        engine::Log::Error("[UI_Button_Upgrade] '" + object.Name() + "' is missing UI_Button.");
        return;
    }
    if (!fillProgress_)
        engine::Log::Error("[UI_Button_Upgrade] '" + object.Name() + "' is missing UI_MaskedProgressBar.");

    // The button may outlive this view; a call after that reaches nothing.
    const engine::Ref<UI_Button_Upgrade> self(this);
    button_->SetEvent([self] {
        if (UI_Button_Upgrade* view = self.Get()) view->OnClick();
    });
    button_->SetDownEvent([self] {
        if (UI_Button_Upgrade* view = self.Get()) view->StartHold();
    });
    button_->SetUpEvent([self] {
        if (UI_Button_Upgrade* view = self.Get()) view->StopHold();
    });
    if (UI_UpgradeSweepEffect* sweep = sweep_.Get()) sweep->Stop();
    Refresh();
}

void UI_Button_Upgrade::Refresh() {
    // Covers a view without a UI_Button, one not yet initialized and one already disposed.
    if (!button_) return;
    const int level = Upgrades::GoldLevel(id_);
    const BigNumber cost = Upgrades::GoldCost(id_);
    const bool hasNext = Upgrades::CanBuyGold(id_);
    bool canUpgrade = false;
    float ratio = 0;
    // Without a next level there is nothing to save for: the fill goes to 0, the pulse stops and
    // the button becomes non-interactable.
    if (hasNext) {
        const BigNumber gold = GoldWallet::Amount();
        canUpgrade = gold >= cost;
        ratio = gold.Ratio01(cost);
    }
    // The rendered values are optionals, and an empty optional differs from both true and false,
    // so the first Refresh applies the state whatever it is.
    if (renderedHasNextLevel_ != hasNext)
        if (engine::Button* button = button_->Button()) button->SetInteractable(hasNext);
    SetCanUpgradePulse(canUpgrade);
    ShowFill(ratio, canUpgrade);
    // The cost text is written along with the level, so a cost that changed while the level stayed
    // the same would not be shown.
    if (level != renderedLevel_) ShowLevel(level, cost);
    if (costText_ && renderedCanUpgrade_ != canUpgrade) ShowCostColor(canUpgrade);
    renderedHasNextLevel_ = hasNext;
    renderedCanUpgrade_ = canUpgrade;
}

void UI_Button_Upgrade::ShowFill(float ratio, bool canUpgrade) {
    // Compared with the last value sent, not with the bar's current position, so small gains add
    // up: after 0.5, a ratio of 0.50005 is skipped but 0.50011 is shown. The starting value of -1
    // lets a first ratio of 0 through.
    if (UI_MaskedProgressBar* bar = fillProgress_.Get(); bar && std::abs(renderedFillValue_ - ratio) >= FillEpsilon) {
        renderedFillValue_ = ratio;
        bar->SetSmooth(ratio, FillTweenDuration, engine::Ease::OutSine);
    }
    halvicorn::UI_Image::ShowSprite(fill_.Get(), canUpgrade ? fillReadySprite_ : fillChargingSprite_);
}

void UI_Button_Upgrade::ShowLevel(int level, const BigNumber& cost) {
    if (upgradeText_) {
        upgradeText_->SetText(HudNumberFormatter::Compact(Upgrades::DisplayValueAtGoldLevel(id_, level)));
        // A running pop is writing the colour itself and settles on this same one; setting it here
        // would cut into the flash.
        if (!upgradeTextTween_.IsActive()) upgradeText_->SetColor(upgradeTextColor_);
    }
    if (levelText_) {
        levelText_->SetText(LevelText(level));
        if (!levelTextTween_.IsActive()) levelText_->SetColor(levelTextColor_);
    }
    if (costText_) costText_->SetText(HudNumberFormatter::Compact(cost));
    renderedLevel_ = level;
}

void UI_Button_Upgrade::ShowCostColor(bool canUpgrade) {
    costTextColor_ = canUpgrade ? CostCanUpgradeColor : CostCannotUpgradeColor;
    if (!costTextTween_.IsActive() && !deniedTween_.IsActive()) costText_->SetColor(costTextColor_);
}

void UI_Button_Upgrade::SetCanUpgradePulse(bool canUpgrade) {
    // canUpgrade_ starts as false, so without the separate flag a first call with false would
    // count as unchanged.
    if (!button_ || (canUpgradeInitialized_ && canUpgrade_ == canUpgrade)) return;
    canUpgradeInitialized_ = true;
    canUpgrade_ = canUpgrade;
    // Killed before the scale is reset, or the endless pulse would go on writing over it.
    pulseTween_.Kill();
    if (!canUpgrade) {
        GetTransform().SetLocalScale(baseScale_);
        return;
    }
    pulseTween_ = engine::TransformTween::Scale(GetTransform(), baseScale_ * PulseScale, PulseDuration);
    // Yoyo runs the tween forwards and then backwards: 0.62 s up to 1.035 times the base and 0.62
    // s back, without end until killed.
    pulseTween_.SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo).SetUpdate(true);
}

void UI_Button_Upgrade::StartHold() {
    isHolding_ = true;
    repeatedDuringHold_ = false;
    holdTimer_ = HoldStartDelay;
}

// Leaves repeatedDuringHold_ as it is, since the click that follows the release still has to read
// it in OnClick.
void UI_Button_Upgrade::StopHold() {
    isHolding_ = false;
    holdTimer_ = 0;
}

bool UI_Button_Upgrade::HoldLost() {
    return !button_ || !button_->IsInteractable() || !engine::Input::AnyPointerPressed();
}

void UI_Button_Upgrade::FrameTick(float dt) {
    if (!isHolding_) return;
    // Checked before the timer, so a hold that has just been lost cannot buy once more in this
    // frame.
    if (HoldLost()) {
        StopHold();
        return;
    }
    // With ticks of 0.03 s the 0.35 s delay runs out on the 12th tick, and the 0.08 s interval on
    // every third tick after that.
    holdTimer_ -= dt;
    if (holdTimer_ > 0) return;
    if (TryUpgrade()) {
        repeatedDuringHold_ = true;
        holdTimer_ = HoldRepeatInterval;  // the frame's surplus is dropped: one purchase a frame at most
    } else {
        StopHold();
    }
}

void UI_Button_Upgrade::OnClick() {
    // The flag is used up by one click. A press that gives no click leaves it set, and StartHold
    // clears it at the next press.
    if (repeatedDuringHold_) {
        repeatedDuringHold_ = false;
        return;
    }
    TryUpgrade();
}

// The result tells FrameTick whether to go on with the hold. The labels are left to Refresh, which
// is not called from here.
bool UI_Button_Upgrade::TryUpgrade() {
    const bool bought = Upgrades::TryBuyGold(id_);
    if (bought)
        PlayPurchaseFeedback();
    else
        PlayDeniedFeedback();
    return bought;
}

void UI_Button_Upgrade::OnApplicationFocus(bool focused) {
    if (!focused) StopHold();
}

void UI_Button_Upgrade::OnApplicationPause(bool paused) {
    if (paused) StopHold();
}

void UI_Button_Upgrade::Dispose() {
    // The bar belongs to another component, so its tween has to be stopped through it. Killing the
    // text and refusal tweens also runs their OnKill handlers, which put the labels back to rest.
    if (UI_MaskedProgressBar* bar = fillProgress_.Get()) bar->KillTween();
    pulseTween_.Kill();
    buyTween_.Kill();
    upgradeTextTween_.Kill();
    levelTextTween_.Kill();
    costTextTween_.Kill();
    deniedTween_.Kill();
    if (UI_UpgradeSweepEffect* sweep = sweep_.Get()) sweep->Stop();
    if (halvicorn::UI_Button* button = button_.Get()) {
        button->ClearEvent();
        button->SetDownEvent(nullptr);
        button->SetUpEvent(nullptr);
    }
    // Makes later Refresh calls return at once and HoldLost report true, though the button object
    // itself may live on.
    button_ = nullptr;
    StopHold();
}

// A key that is absent leaves its sprite unchanged. Nothing is redrawn here; the next Refresh
// shows the new sprite through ShowFill.
void UI_Button_Upgrade::SetFields(const nlohmann::json& fields) {
    if (fields.contains("fillChargingSprite"))
        fillChargingSprite_ = ThemeAssetFields::Sprite(fields, "fillChargingSprite");
    if (fields.contains("fillReadySprite")) fillReadySprite_ = ThemeAssetFields::Sprite(fields, "fillReadySprite");
}

ENGINE_REGISTER_COMPONENT(UI_Button_Upgrade, "UI_Button_Upgrade");

}  // namespace quorbit
