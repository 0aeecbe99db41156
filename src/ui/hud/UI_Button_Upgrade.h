#pragma once
// One gold-upgrade button of the HUD: the upgrade's value, level and cost, a fill that charges towards
// the cost, a pulse while the upgrade is affordable, and short feedback on every purchase or refusal. A
// tap buys one level; a press held for HoldStartDelay buys, then again every HoldRepeatInterval (at most
// once a frame) until a purchase fails or the hold ends, and the click after such a hold buys nothing.
// A hold also ends when its release is lost: focus loss, pause, the button inactive or not interactable,
// or no pointer pressed any more. Refresh skips every visual whose value did not change. Main thread only.

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/data/UpgradeId.h"
#include "core/numbers/BigNumber.h"
#include "core/ui/UI_MaskedProgressBar.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"
#include "framework/ui/UI_Button.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"
#include "ui/decor/UI_UpgradeSweepEffect.h"

namespace quorbit {

class UI_Button_Upgrade final : public halvicorn::UIBase {
public:
    static constexpr std::string_view FillChargingSpritePath = "Sprites/UI/Buttons/NineSlice/Btn_Sky";
    static constexpr std::string_view FillReadySpritePath = "Sprites/UI/Buttons/NineSlice/Btn_Green";
    static constexpr float FillTweenDuration = 0.25f;
    static constexpr float PulseScale = 1.035f;
    static constexpr float PulseDuration = 0.62f;
    static constexpr float BuyPopScale = 1.08f;
    static constexpr float BuyPopDuration = 0.12f;
    static constexpr float TextPopScale = 1.14f;
    static constexpr float TextPopDuration = 0.1f;
    static constexpr float TextSettleDuration = 0.16f;
    static constexpr float DeniedShakeDuration = 0.22f;
    static constexpr float HoldStartDelay = 0.35f;
    static constexpr float HoldRepeatInterval = 0.08f;

    static constexpr engine::Color CostCannotUpgradeColor = engine::Color::FromBytes(255, 74, 74);
    static constexpr engine::Color CostCanUpgradeColor = engine::Color::White();
    static constexpr engine::Color UpgradeFlashColor{1, 1, 0.72f, 1};
    static constexpr engine::Color LevelFlashColor{0.72f, 1, 0.48f, 1};
    static constexpr engine::Color DeniedFlashColor{1, 0.26f, 0.2f, 1};

    using halvicorn::UIBase::Initialize;
    // Binds the parts and the button's callbacks, then refreshes; without a UI_Button (logged) nothing is
    // bound and the button is never refreshed.
    void Initialize(UpgradeId id);
    void Refresh();
    // Advances a hold by the frame's unscaled seconds.
    void FrameTick(float dt);
    // Stops every tween and the hold, and unbinds the button's callbacks.
    void Dispose();

    // The button's click, press-down and release.
    void OnClick();
    void StartHold();
    void StopHold();
    // Buys one level, playing the purchase feedback, or the refusal shake when refused.
    bool TryUpgrade();

    // Fields: fillChargingSprite, fillReadySprite (sprite paths; the two paths above when unset).
    void SetFields(const nlohmann::json& fields);

protected:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    // The hold's release can no longer come, or would come from a button that no longer buys.
    bool HoldLost();
    void SetCanUpgradePulse(bool canUpgrade);
    void ShowFill(float ratio, bool canUpgrade);
    void ShowLevel(int level, const BigNumber& cost);
    void ShowCostColor(bool canUpgrade);

    void PlayPurchaseFeedback();
    void PlayDeniedFeedback();
    // Pops the text from its base scale and colour to the flash and back; none without a text.
    static void PlayTextPop(engine::Sequence& tween, halvicorn::UI_Text* text, engine::Vector3 baseScale,
                            engine::Color baseColor, engine::Color flashColor);

    UpgradeId id_ = UpgradeId::Attack;
    engine::Ref<halvicorn::UI_Button> button_;
    // The light sweep over "imgUpgradeEffect"; none without that image.
    engine::Ref<UI_UpgradeSweepEffect> sweep_;
    engine::Ref<halvicorn::UI_Image> fill_;
    engine::Ref<UI_MaskedProgressBar> fillProgress_;
    engine::Ref<halvicorn::UI_Text> upgradeText_;
    engine::Ref<halvicorn::UI_Text> levelText_;
    engine::Ref<halvicorn::UI_Text> costText_;
    engine::SpriteHandle fillChargingSprite_;
    engine::SpriteHandle fillReadySprite_;

    engine::TweenHandle pulseTween_;
    engine::Sequence buyTween_;
    engine::Sequence upgradeTextTween_;
    engine::Sequence levelTextTween_;
    engine::Sequence costTextTween_;
    engine::Sequence deniedTween_;

    bool canUpgrade_ = false;
    bool canUpgradeInitialized_ = false;
    bool isHolding_ = false;
    bool repeatedDuringHold_ = false;
    float holdTimer_ = 0;

    engine::Vector3 baseScale_ = engine::Vector3::One();
    engine::Vector3 upgradeTextScale_ = engine::Vector3::One();
    engine::Vector3 levelTextScale_ = engine::Vector3::One();
    engine::Vector3 costTextScale_ = engine::Vector3::One();
    engine::Color upgradeTextColor_ = engine::Color::White();
    engine::Color levelTextColor_ = engine::Color::White();
    engine::Color costTextColor_ = CostCanUpgradeColor;

    int renderedLevel_ = -1;
    std::optional<bool> renderedHasNextLevel_;
    std::optional<bool> renderedCanUpgrade_;
    float renderedFillValue_ = -1;
};

}  // namespace quorbit
