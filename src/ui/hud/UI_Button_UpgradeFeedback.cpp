// The upgrade button's purchase and refusal feedback; every tween runs on unscaled time.
#include "ui/hud/UI_Button_Upgrade.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTween.h"
#include "engine/tween/Tween.h"

namespace quorbit {
namespace {

// The tween writes through SetColor as it runs, so a colour set from elsewhere meanwhile is
// overwritten. This is why ShowLevel first asks whether the label's tween is active.
engine::TweenHandle ColorTo(halvicorn::UI_Text& text, engine::Color end, float seconds) {
    return engine::Tween::To(text, &halvicorn::UI_Text::Color, &halvicorn::UI_Text::SetColor, end, seconds);
}

engine::TweenHandle MoveTo(engine::RectTransform& rect, engine::Vector2 end, float seconds, engine::Ease ease) {
    return engine::Tween::To(rect, &engine::RectTransform::AnchoredPosition,
                             &engine::RectTransform::SetAnchoredPosition, end, seconds)
        .SetEase(ease);
}

engine::TweenHandle ScaleTo(engine::Transform& transform, engine::Vector3 end, float seconds, engine::Ease ease) {
    return engine::TransformTween::Scale(transform, end, seconds).SetEase(ease);
}

}  // namespace

void UI_Button_Upgrade::PlayPurchaseFeedback() {
    // The pop lasts 0.24 s but a hold buys again after about 0.08 s, so pops are often cut short.
    // Killing the old one and returning to the base scale keeps the enlargements from building up.
    buyTween_.Kill();
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(baseScale_);
    buyTween_ = engine::Sequence::Create();
    buyTween_.Append(ScaleTo(transform, baseScale_ * BuyPopScale, BuyPopDuration, engine::Ease::OutQuad))
        .Append(ScaleTo(transform, baseScale_, BuyPopDuration, engine::Ease::OutBack));
    buyTween_.SetUpdate(true);

    PlayTextPop(upgradeTextTween_, upgradeText_.Get(), upgradeTextScale_, upgradeTextColor_, UpgradeFlashColor);
    PlayTextPop(levelTextTween_, levelText_.Get(), levelTextScale_, levelTextColor_, LevelFlashColor);
    // When the cost is affordable its colour is already white, so this pop shows in the scale
    // alone.
    PlayTextPop(costTextTween_, costText_.Get(), costTextScale_, costTextColor_, engine::Color::White());
    if (UI_UpgradeSweepEffect* sweep = sweep_.Get()) sweep->Play();
}

void UI_Button_Upgrade::PlayTextPop(engine::Sequence& tween, halvicorn::UI_Text* text, engine::Vector3 baseScale,
                                    engine::Color baseColor, engine::Color flashColor) {
    // Has to come before the resets below, because the old tween's OnKill writes scale and colour
    // too. It also runs when there is no text, so no earlier pop is left behind.
    tween.Kill();
    if (!text) return;
    engine::Transform& transform = text->GetTransform();
    transform.SetLocalScale(baseScale);
    text->SetColor(baseColor);
    tween = engine::Sequence::Create();
    // Append starts a new step and Join runs beside it: 0.1 s to the flash colour and 1.14 times
    // the scale, then 0.16 s back, 0.26 s in all.
    tween.Append(ColorTo(*text, flashColor, TextPopDuration))
        .Join(ScaleTo(transform, baseScale * TextPopScale, TextPopDuration, engine::Ease::OutQuad))
        .Append(ColorTo(*text, baseColor, TextSettleDuration))
        .Join(ScaleTo(transform, baseScale, TextSettleDuration, engine::Ease::OutBack));
    // Puts the label back to rest when a pop is cut off halfway. The values are captured by copy
    // and the text by Ref, as the handler may run after the label is gone.
    tween.OnKill([target = engine::Ref<halvicorn::UI_Text>(text), baseScale, baseColor] {
        if (halvicorn::UI_Text* shown = target.Get()) {
            shown->GetTransform().SetLocalScale(baseScale);
            shown->SetColor(baseColor);
        }
    });
    tween.SetUpdate(true);
}

void UI_Button_Upgrade::PlayDeniedFeedback() {
    // Must come before the position is read below: OnKill puts the label back at its origin.
    // Otherwise a refusal during a shake could take a shifted place, say 8 units to the right, as
    // the new origin, and the label would wander off.
    deniedTween_.Kill();
    halvicorn::UI_Text* text = costText_.Get();
    engine::RectTransform* rect = text ? text->RectTransform() : nullptr;
    if (!rect) return;
    const engine::Vector2 origin = rect->AnchoredPosition();
    const engine::Color color = costTextColor_;
    const engine::Vector3 scale = costTextScale_;
    text->SetColor(color);
    text->GetTransform().SetLocalScale(scale);
    const auto at = [origin](float dx) { return engine::Vector2{origin.x + dx, origin.y}; };
    deniedTween_ = engine::Sequence::Create();
    // The offsets 8, -7, 4 and 0 shrink like a damped swing and take 0.055 + 0.055 + 0.044 + 0.066
    // = 0.22 s. The colour's return starts with the last move at 0.154 s and takes 0.11 s, so the
    // sequence ends at 0.264 s, slightly after the label stands still.
    deniedTween_.Append(MoveTo(*rect, at(8), 0.055f, engine::Ease::OutQuad))
        .Join(ColorTo(*text, DeniedFlashColor, 0.04f))
        .Append(MoveTo(*rect, at(-7), 0.055f, engine::Ease::InOutQuad))
        .Append(MoveTo(*rect, at(4), 0.044f, engine::Ease::InOutQuad))
        .Append(MoveTo(*rect, at(0), 0.066f, engine::Ease::OutQuad))
        .Join(ColorTo(*text, color, 0.11f));
    // Restores position as well as scale and colour, which the next call relies on when it reads
    // its origin.
    deniedTween_.OnKill([target = engine::Ref<halvicorn::UI_Text>(text), origin, scale, color] {
        halvicorn::UI_Text* shown = target.Get();
        if (!shown) return;
        if (engine::RectTransform* shownRect = shown->RectTransform()) shownRect->SetAnchoredPosition(origin);
        shown->GetTransform().SetLocalScale(scale);
        shown->SetColor(color);
    });
    deniedTween_.SetUpdate(true);
}

}  // namespace quorbit
