#pragma once
// A one-shot light sweep that rises through its parent when an upgrade is bought: the image
// "imgUpgradeEffect" starts just below its parent, moves to just above it over Duration (out-cubic), fades in
// over FadeInDuration and out over the last FadeOutDuration, all on unscaled time. Between sweeps the image
// is hidden at alpha 0. Without the image, its rect or a parent rect, Play does nothing.

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Image.h"

namespace quorbit {

class UI_UpgradeSweepEffect final : public engine::Component {
public:
    static constexpr float Duration = 0.46f;
    static constexpr float FadeInDuration = 0.07f;
    static constexpr float FadeOutDuration = 0.14f;

    // Restarts the sweep from below.
    void Play();
    // Ends the sweep where it is and hides the image.
    void Stop();

    // No fields; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnDisable() override { Stop(); }

private:
    void Bind();
    // Alpha 0 and the image's object hidden.
    void ResetImage();
    void SetAlpha(float alpha);

    engine::Ref<halvicorn::UI_Image> _image;
    engine::Ref<engine::RectTransform> _imageRect;
    engine::Sequence _tween;
};

}  // namespace quorbit
