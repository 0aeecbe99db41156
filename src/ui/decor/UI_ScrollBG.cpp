/*
 * Moves a background rect down a little each frame and wraps it by its own height, while a copy
 * fills the space above. Awake and OnEnable bind the parts and record the rest position; Update
 * derives the distance travelled from the current position, so there is no separate counter.
 * _cached tells whether binding succeeded, and Update tries again while it has not.
 */
#include "ui/decor/UI_ScrollBG.h"

#include <algorithm>
#include <cmath>

#include "core/scene/TransformFinder.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/JsonFields.h"

namespace quorbit {

void UI_ScrollBG::Awake() {
    Bind();
    ResetPosition();
}

void UI_ScrollBG::OnEnable() {
    Bind();
    ResetPosition();
}

void UI_ScrollBG::Bind() {
    engine::GameObject& self = GetGameObject();
    _scrollRoot = self.GetComponent<engine::RectTransform>();
    _sourceImage = self.GetComponent<engine::Image>();
    const engine::GameObject* dummy = TransformFinder::TryChild(&self, "ScrollDummy");
    _dummy = dummy ? dummy->GetComponent<engine::RectTransform>() : nullptr;
    _dummyImage = dummy ? dummy->GetComponent<engine::Image>() : nullptr;
    if (!_scrollRoot || !_sourceImage || !_dummy || !_dummyImage) {
        _cached = false;
        engine::Log::Error("[UI_ScrollBG] '" + self.Name() +
                           "' requires UI_ScrollBG/ScrollDummy with Image components.");
        return;
    }
    // Whatever position the rect has now becomes the rest position, so Bind has to run while it is
    // at rest. OnDisable puts it back there before the next OnEnable binds again.
    _scrollOrigin = _scrollRoot->AnchoredPosition();
    LayoutCopy();
    _cached = true;
    _resized = engine::ScopedConnection<>(_scrollRoot->DimensionsChanged(), [this] {
        if (IsActiveAndEnabled()) LayoutCopy();
    });
}

void UI_ScrollBG::ResetPosition() {
    // Before a complete setup the rest position is unknown: leave the background where it was authored.
    if (_cached) _scrollRoot->SetAnchoredPosition(_scrollOrigin);
}

void UI_ScrollBG::LayoutCopy() {
    if (!_scrollRoot || !_dummy) return;
    // Vertical anchors from 1 to 2 with zero offsets place the copy one parent height up at the
    // parent's full size: in a parent 800 high it covers 800 to 1600 from the bottom.
    _dummy->SetAnchorMin({0, 1});
    _dummy->SetAnchorMax({1, 2});
    _dummy->SetPivot(_scrollRoot->Pivot());
    _dummy->SetOffsetMin({0, 0});
    _dummy->SetOffsetMax({0, 0});
    // At least 1, so fmod in Update has a usable divisor even before the rect has a height.
    _scrollDistance = std::max(_scrollRoot->GetRect().height, 1.0f);
    CopyImageSettings();
}

void UI_ScrollBG::CopyImageSettings() {
    if (!_sourceImage || !_dummyImage) return;
    _sourceImage->SetRaycastTarget(false);
    _dummyImage->SetSprite(_sourceImage->GetSprite());
    _dummyImage->SetColor(_sourceImage->GetColor());
    _dummyImage->SetMaterial(_sourceImage->GetMaterial());
    _dummyImage->SetType(_sourceImage->GetType());
    _dummyImage->SetPreserveAspect(_sourceImage->PreserveAspect());
    _dummyImage->SetPixelsPerUnitMultiplier(_sourceImage->PixelsPerUnitMultiplier());
    _dummyImage->SetRaycastTarget(false);
}

void UI_ScrollBG::Update() {
    if (!_cached) Bind();
    if (!_scrollRoot || _scrollDistance <= 0) return;
    const float y = _scrollRoot->AnchoredPosition().y;
    // With the origin at 0, the rect at -795, speed 45, a frame of 0.2 seconds and a height of
    // 800, 795 + 9 = 804 wraps to 4 and the rect jumps to -4.
    float travelled = (_scrollOrigin.y - y) + _scrollSpeed * engine::Time::UnscaledDeltaTime();
    travelled = std::fmod(travelled, _scrollDistance);
    // A negative speed gives a negative remainder; -3 becomes 797, which shows the same picture.
    if (travelled < 0) travelled += _scrollDistance;
    travelled = std::clamp(travelled, 0.0f, _scrollDistance);
    _scrollRoot->SetAnchoredPosition({_scrollOrigin.x, _scrollOrigin.y - travelled});
}

void UI_ScrollBG::SetFields(const nlohmann::json& fields) {
    engine::ui_fields::Read(fields, "scrollSpeed", _scrollSpeed);
}

ENGINE_REGISTER_COMPONENT(UI_ScrollBG, "UI_ScrollBG");

}  // namespace quorbit
