/*
 * Shows a reward icon with its amount, either standing still through SetReward or flying along a
 * curve through Play. Play fixes the start, end, control point and scales once; Update then
 * advances the clock and Apply places the item from the flight's progress alone. On arrival the
 * callback runs first and the item is then released to the UI manager. The layout recorded at
 * initialization is restored on release, so a reused item starts from its authored size and
 * anchors.
 */
#include "ui/hud/UI_CollectItem.h"

#include <algorithm>
#include <cstdint>

#include "core/numbers/HudNumberFormatter.h"
#include "core/scene/TransformFinder.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "ui/hud/UIContentRewardIcons.h"
#include "ui/hud/UIIconNames.h"
#include "ui/hud/UIIconProvider.h"

namespace quorbit {
namespace {

// Keeps the division in Update away from zero and makes even a zero-length flight visible for a
// moment.
constexpr float MinimumDuration = 0.05f;
constexpr float PopEnd = 0.16f;  // share of the flight over which the icon pops up to 1.08
// Without target matching the icon shrinks as it flies: a start scale of 0.8 ends at 0.496.
constexpr float EndScaleShare = 0.62f;

BigNumber FromInt(int amount) { return BigNumber::FromLong(static_cast<std::int64_t>(amount)); }

}  // namespace

void UI_CollectItem::OnInitialize() {
    const engine::GameObject& self = GetGameObject();
    icon_ = TransformFinder::TryComponent<halvicorn::UI_Image>(&self, "imgIcon");
    amount_ = TransformFinder::TryComponent<halvicorn::UI_Text>(&self, "txtAmount");
    // Flying icons pass over buttons, and as raycast targets they would catch the presses meant
    // for those.
    self.ForEachComponentInChildren<engine::Graphic>([](engine::Graphic& graphic) { graphic.SetRaycastTarget(false); });
    RecordAuthoredLayout();
}

void UI_CollectItem::RecordAuthoredLayout() {
    const engine::RectTransform* rect = RectTransform();
    if (!rect) return;
    // Filled only when a rect exists; RestoreAuthoredLayout does nothing while it is empty. The
    // font values are recorded separately, since an item may have no amount label.
    AuthoredLayout& authored = authored_.emplace();
    authored.anchorMin = rect->AnchorMin();
    authored.anchorMax = rect->AnchorMax();
    authored.pivot = rect->Pivot();
    authored.sizeDelta = rect->SizeDelta();
    if (const engine::Text* label = amount_ ? amount_->Label() : nullptr)
        authored.amountFont = {label->AutoSize(), label->FontSize(), label->FontSizeMin(), label->FontSizeMax()};
}

void UI_CollectItem::RestoreAuthoredLayout() {
    engine::RectTransform* rect = RectTransform();
    if (!authored_ || !rect) return;
    rect->SetAnchorMin(authored_->anchorMin);
    rect->SetAnchorMax(authored_->anchorMax);
    rect->SetPivot(authored_->pivot);
    rect->SetSizeDelta(authored_->sizeDelta);
    engine::Text* label = amount_ ? amount_->Label() : nullptr;
    if (!label || !authored_->amountFont) return;
    label->SetAutoSize(authored_->amountFont->autoSize);
    label->SetFontSize(authored_->amountFont->size);
    label->SetFontSizeMin(authored_->amountFont->sizeMin);
    label->SetFontSizeMax(authored_->amountFont->sizeMax);
}

void UI_CollectItem::Play(engine::SpriteHandle icon, const BigNumber& amount, engine::Vector2 start,
                          engine::Vector2 end, float delay, float duration, std::optional<engine::Vector2> targetSize,
                          bool matchTargetSize) {
    if (!RectTransform()) return;
    Show(icon, amount);
    // Drops the callback of an earlier flight. A callback for this flight therefore has to be set
    // after Play, not before.
    onArrived_ = nullptr;
    playing_ = true;
    start_ = start;
    end_ = end;
    duration_ = std::max(duration, MinimumDuration);
    // A delay is a negative start time: 0.2 s begins at -0.2. The item already stands at its start
    // point meanwhile, and the surplus of the frame that crosses zero counts towards the flight.
    elapsed_ = -std::max(delay, 0.0f);

    engine::Random& random = engine::Random::Shared();
    if (matchTargetSize && targetSize) {
        // Equal start and end scales hold the icon at the target's size throughout, apart from the
        // opening pop.
        startScale_ = endScale_ = TargetScale(*targetSize);
    } else {
        const float k = random.Range(0.72f, 0.92f);
        startScale_ = {k, k};
        endScale_ = startScale_ * EndScaleShare;
    }
    const engine::Vector2 d = end - start;
    // The perpendicular of the path: (100, 0) gives (0, 1). When start and end nearly coincide
    // there is no direction to normalize, so straight up is used.
    const engine::Vector2 normal =
        d.x * d.x + d.y * d.y > 0.001f ? engine::Vector2{-d.y, d.x}.Normalized() : engine::Vector2{0, 1};
    const float side = random.Value() < 0.5f ? -1.0f : 1.0f;
    const float height = random.Range(34.0f, 78.0f);
    // The random side and height spread out items that share the same start and end. The curve
    // passes the middle at half the control point's offset, so a height of 50 bends the path by
    // 25, plus half of DefaultArcHeight.
    control_ = (start + end) * 0.5f + normal * (side * height) + engine::Vector2{0, DefaultArcHeight};
    Apply(0);
}

void UI_CollectItem::Update() {
    if (!playing_) return;
    elapsed_ += engine::Time::UnscaledDeltaTime();
    if (elapsed_ < 0) return;
    const float t = engine::Mathf::Clamp01(elapsed_ / duration_);
    Apply(t);
    if (t >= 1) Arrive();
}

void UI_CollectItem::Arrive() {
    // The callback is moved out and the state cleared before it is called, so it can safely
    // replace onArrived_ while running. Whatever it does, the item is released or hidden right
    // afterwards, so it must not start a new flight on this same item.
    std::function<void()> callback = std::move(onArrived_);
    playing_ = false;
    onArrived_ = nullptr;
    if (callback) callback();
    if (UIManager* ui = ServiceRootUI::Current())
        ui->Release(&GetGameObject());
    else
        GetGameObject().SetActive(false);
}

// A release in mid-flight drops the callback without calling it.
void UI_CollectItem::OnRelease() {
    playing_ = false;
    onArrived_ = nullptr;
    RestoreAuthoredLayout();
    UIBase::OnRelease();
}

void UI_CollectItem::Apply(float t) {
    engine::RectTransform* rect = RectTransform();
    if (!rect) return;
    // Smoothstep eases the motion in and out: a progress of 0.25 becomes about 0.156, and 0.5
    // stays 0.5.
    const float c = engine::Mathf::Clamp01(t * t * (3 - 2 * t));
    const engine::Vector2 a = engine::Vector2::Lerp(start_, control_, c);
    const engine::Vector2 b = engine::Vector2::Lerp(control_, end_, c);
    // Blending the two blends gives a quadratic Bezier curve. At c = 0.5 it weighs start, control
    // and end by 0.25, 0.5 and 0.25.
    rect->SetAnchoredPosition(engine::Vector2::Lerp(a, b, c));
    // Halfway through the pop, at t = 0.08, the factor is 0.97. The scale follows the plain t, not
    // the eased value that drives the position.
    const float pop = t < PopEnd ? 0.86f + 0.22f * engine::Mathf::Clamp01(t / PopEnd) : 1.0f;
    const engine::Vector2 scale = engine::Vector2::Lerp(startScale_, endScale_, engine::Mathf::Clamp01(t)) * pop;
    rect->SetLocalScale({scale.x, scale.y, 1});
}

// Needs a rect, which Play has checked before calling. The smaller ratio makes the icon fit inside
// the target: 100 by 80 into 50 by 50 gives 0.5. An empty size on either side gives 1 instead of a
// division by zero.
engine::Vector2 UI_CollectItem::TargetScale(engine::Vector2 targetSize) {
    const engine::Vector2 own = RectTransform()->GetRect().Size();
    if (own.x <= 0 || own.y <= 0 || targetSize.x <= 0 || targetSize.y <= 0) return {1, 1};
    const float k = std::clamp(std::min(targetSize.x / own.x, targetSize.y / own.y), 0.12f, 1.5f);
    return {k, k};
}

// A null icon or a zero amount hides its own part, and a later valid one shows it again, which
// matters for reused items.
void UI_CollectItem::Show(const engine::SpriteHandle& icon, const BigNumber& amount) {
    if (icon_) {
        icon_->SetSprite(icon);
        icon_->GetGameObject().SetActive(icon != nullptr);
    }
    if (amount_) {
        amount_->SetText(amount.IsZero() ? std::string() : HudNumberFormatter::Compact(amount));
        amount_->GetGameObject().SetActive(!amount.IsZero());
    }
}

void UI_CollectItem::SetReward(engine::SpriteHandle icon, const BigNumber& amount) {
    // Comes first because Show skips parts that are not bound yet. The lines after it end a
    // running flight without calling its callback.
    Initialize();
    playing_ = false;
    onArrived_ = nullptr;
    Show(icon, amount);
    if (engine::RectTransform* rect = RectTransform()) rect->SetLocalScale(engine::Vector3::One());
}

void UI_CollectItem::SetReward(engine::SpriteHandle icon, int amount) { SetReward(std::move(icon), FromInt(amount)); }

void UI_CollectItem::SetReward(CurrencyType type, int amount) {
    SetReward(UIIconProvider::GetSprite(UIIconNames::Currency(type)), FromInt(amount));
}

// An unknown name gives a null sprite, so the icon is hidden while the amount still shows.
void UI_CollectItem::SetReward(const std::string& iconName, int amount) {
    SetReward(UIIconProvider::GetSprite(iconName), FromInt(amount));
}

void UI_CollectItem::SetContentReward(CurrencyType type, int amount) {
    SetReward(UIContentRewardIcons::GetSprite(type), FromInt(amount));
}

void UI_CollectItem::SetRewardMultiplier(engine::SpriteHandle icon, int amount) {
    // A negative amount counts as 0, which hides the label. Otherwise this call has already
    // written the plain number, and the next line replaces it with the "x" form.
    SetReward(std::move(icon), std::max(0, amount));
    if (amount > 0 && amount_) amount_->SetText("x" + HudNumberFormatter::Compact(static_cast<std::int32_t>(amount)));
}

ENGINE_REGISTER_COMPONENT(UI_CollectItem, "UI_CollectItem");

}  // namespace quorbit
