/*
 * Pins the background to its parent's top edge and sizes it to cover the display's inset as well.
 * Initialize rewrites the anchors once, then Apply sets position and height and records the inputs
 * it used. FrameTick compares those records with the current values, so a steady screen costs only
 * the comparison.
 */
#include "ui/hud/HudBackgroundController.h"

#include <algorithm>

#include "core/ui/HudUiObjects.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"

namespace quorbit {

void HudBackgroundController::Initialize(HudUiObjects& hud) {
    background_ = hud.Rect("imgBG");
    if (!background_) return;
    engine::GameObject& object = background_->GetGameObject();
    engine::GameObject* parent = object.Parent();
    parent_ = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
    // The root canvas spans the screen, so its height turns screen pixels into canvas units.
    engine::Canvas* canvas = engine::Canvas::Enclosing(object);
    canvas_ = canvas ? canvas->RootCanvas().GetGameObject().GetComponent<engine::RectTransform>() : nullptr;

    const engine::Vector2 offsetMin = background_->OffsetMin();
    const engine::Vector2 offsetMax = background_->OffsetMax();
    // With both anchors on the top edge, the height no longer follows the parent by itself, so
    // Apply sets it as the size delta.
    background_->SetAnchorMin({0, 1});
    background_->SetAnchorMax({1, 1});
    background_->SetPivot({0.5f, 1});
    background_->SetOffsetMin({0, offsetMin.y});
    background_->SetOffsetMax({0, offsetMax.y});
    Apply();
}

void HudBackgroundController::FrameTick() {
    if (!background_ || !parent_) return;
    const bool unchanged = engine::Screen::Width() == lastScreenWidth_ &&
                           engine::Screen::Height() == lastScreenHeight_ &&
                           engine::Screen::SafeArea() == lastSafeArea_ &&
                           engine::Mathf::Approximately(std::max(0.0f, parent_->GetRect().height), lastParentHeight_);
    if (!unchanged) Apply();
}

void HudBackgroundController::Apply() {
    if (!background_ || !parent_) return;
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    // Leaves the recorded inputs alone, so a first fit skipped here happens once the size turns
    // positive. It also keeps TopInset from dividing by zero.
    if (width <= 0 || height <= 0) return;
    const float parentHeight = std::max(0.0f, parent_->GetRect().height);
    const float inset = TopInset();
    // The top pivot rises by the inset and the height grows by as much, so the bottom stays on the
    // parent's: inset 60 and parent 1800 give a height of 1860, from 60 above the parent's top to
    // 1800 below it.
    background_->SetAnchoredPosition({0, inset});
    background_->SetSizeDelta({0, inset + parentHeight});
    lastScreenWidth_ = width;
    lastScreenHeight_ = height;
    lastSafeArea_ = engine::Screen::SafeArea();
    lastParentHeight_ = parentHeight;
}

float HudBackgroundController::TopInset() const {
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    const float canvasHeight = canvas_ ? canvas_->GetRect().height : screenHeight;
    // An inset of 90 pixels on a 2400 pixel screen with a 1920 unit canvas gives 72. Without a
    // canvas the factor is 1.
    return engine::SafeArea::TopInset() * canvasHeight / screenHeight;
}

}  // namespace quorbit
