#pragma once
// How a part of a panel or popup moves when it opens and closes. The registry gathers every motion
// below a transition root into one parallel animation (UISystem::GetOpenSequence). The authored pose
// (local scale, anchored position) is recorded at first use and every later build starts from it; an
// opening ends exactly on it, whatever the ease does in between.

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace halvicorn {

enum class UIMotionType {
    None = 0,
    Fade = 1,
    Scale = 2,
    SlideFromBottom = 3,
    SlideFromTop = 4,
    SlideFromLeft = 5,
    SlideFromRight = 6,
    FadeScale = 7,
};

// Inherit follows UIMotion::DefaultUseUnscaledTime.
enum class UIMotionUpdateMode { Inherit = 0, Scaled = 1, Unscaled = 2 };

class UIMotion final : public engine::Component {
public:
    // Authored fields.
    UIMotionType openType = UIMotionType::FadeScale;
    UIMotionType closeType = UIMotionType::FadeScale;
    float duration = 0.25f;  // seconds, raised to at least 0.0001 at first use
    float delay = 0;         // seconds
    engine::EaseCurve ease = engine::Ease::OutCubic;
    UIMotionUpdateMode updateMode = UIMotionUpdateMode::Inherit;
    float startScale = 0.85f;
    float closeScale = 0.9f;
    // Interface units; a horizontal slide of x = 0 goes 80, a vertical one of y = 0 does not move.
    engine::Vector2 slideOffset{0, 80};

    // Whether Inherit means unscaled time; set by UI::Initialize and UI::Reset from UISettings.
    static bool DefaultUseUnscaledTime() { return defaultUseUnscaledTime_; }
    static void SetDefaultUseUnscaledTime(bool value) { defaultUseUnscaledTime_ = value; }

    float Duration() const { return duration; }
    // A new sequence that puts the part in its start pose now and animates it; a dead handle when the
    // type is None. An opening resets to the authored pose when it completes.
    engine::Sequence PlayOpen();
    engine::Sequence PlayClose();
    // Back to the authored scale and anchored position, alpha 1.
    void ResetTransform();

    // Fields: openType, closeType, updateMode (member names), duration, delay, ease (curve name),
    // startScale, closeScale, slideOffset ([x, y]).
    void SetFields(const nlohmann::json& fields);

    static void ResetStatics() { defaultUseUnscaledTime_ = true; }

private:
    void EnsureInitialized();
    bool UsesUnscaledTime() const;
    engine::Sequence Build(UIMotionType type, bool opening);
    void AddFade(engine::Sequence& sequence, bool opening);
    void AddScale(engine::Sequence& sequence, bool opening);
    void AddSlide(engine::Sequence& sequence, bool opening, engine::Vector2 offset);

    bool initialized_ = false;
    engine::Vector3 originScale_ = engine::Vector3::One();
    engine::Vector2 originAnchoredPosition_;
    engine::Ref<engine::RectTransform> rect_;
    engine::Ref<engine::CanvasGroup> canvasGroup_;

    static inline bool defaultUseUnscaledTime_ = true;
};

}  // namespace halvicorn
