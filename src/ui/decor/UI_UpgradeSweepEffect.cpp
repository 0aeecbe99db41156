/*
 * Plays the sweep as one sequence that joins a rise with two fades. Play and Stop both look the
 * image up first, and Play stops an earlier run before it starts a new one. Completion, Stop and
 * disabling all end in ResetImage, and _tween is emptied whenever the sequence ends.
 */
#include "ui/decor/UI_UpgradeSweepEffect.h"

#include "core/ui/UIBinder.h"
#include "engine/math/Color.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"

namespace quorbit {

void UI_UpgradeSweepEffect::Play() {
    Bind();
    Stop();
    if (!_image || !_imageRect) return;
    const engine::RectTransform* parent = _imageRect->ParentRect();
    if (!parent) return;
    // For a centred image this is the distance at which the edges just meet: a parent 200 high and
    // an image 60 high give 130, so it travels from -130 to 130.
    const float travel = (parent->GetRect().height + _imageRect->GetRect().height) / 2;
    _imageRect->SetAnchoredPosition({0, -travel});
    _image->GetGameObject().SetActive(true);
    SetAlpha(0);

    engine::RectTransform* rect = _imageRect.Get();
    engine::TweenHandle rise = engine::Tween::To(
        std::function<float()>([rect] { return rect->AnchoredPosition().y; }),
        std::function<void(float)>([rect](float y) { rect->SetAnchoredPosition({rect->AnchoredPosition().x, y}); }),
        travel, Duration);
    // The closures hold a bare pointer to the rect, so the tween is linked to the rect's life.
    rise.SetEase(engine::Ease::OutCubic).SetLink(*rect);
    auto fade = [this](float alpha, float seconds, engine::Ease ease) {
        engine::TweenHandle tween = engine::Tween::To(
            std::function<float()>([this] { return _image ? _image->Color().a : 0.0f; }),
            std::function<void(float)>([this](float a) { SetAlpha(a); }), alpha, seconds);
        tween.SetEase(ease);
        return tween;
    };
    _tween = engine::Sequence::Create();
    // The fade-out starts at 0.46 - 0.14 = 0.32 seconds and so ends together with the rise.
    _tween.Insert(0, rise)
        .Insert(0, fade(1, FadeInDuration, engine::Ease::OutSine))
        .Insert(Duration - FadeOutDuration, fade(0, FadeOutDuration, engine::Ease::InSine));
    _tween.SetUpdate(true).SetLink(*this);
    _tween.OnComplete([this] {
        _tween = {};
        ResetImage();
    });
    _tween.OnKill([this] { _tween = {}; });
}

void UI_UpgradeSweepEffect::Stop() {
    Bind();
    // The member is emptied before Kill, because the kill handler writes to _tween too; the local
    // copy keeps the handle meanwhile.
    engine::Sequence running = _tween;
    _tween = {};
    running.Kill();
    ResetImage();
}

void UI_UpgradeSweepEffect::Bind() {
    // An image once found is kept; while there is none, each Play or Stop looks again.
    if (_image) return;
    _image = UIBinder::TryComponent<halvicorn::UI_Image>(&GetGameObject(), "imgUpgradeEffect");
    _imageRect = _image ? _image->RectTransform() : nullptr;
}

void UI_UpgradeSweepEffect::ResetImage() {
    if (!_image) return;
    SetAlpha(0);
    _image->GetGameObject().SetActive(false);
}

void UI_UpgradeSweepEffect::SetAlpha(float alpha) {
    if (!_image) return;
    engine::Color color = _image->Color();
    color.a = alpha;
    _image->SetColor(color);
}

ENGINE_REGISTER_COMPONENT(UI_UpgradeSweepEffect, "UI_UpgradeSweepEffect");

}  // namespace quorbit
