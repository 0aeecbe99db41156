#pragma once
// Fits a rect to the screen's safe area by its anchors (offsets zero), edge by edge, and follows the safe
// area while enabled. Disabling leaves the anchors as they are. The UI root's "@SafeArea" carries it.

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"
#include "ui/safearea/SafeAreaPoll.h"

namespace quorbit {

class UISafeArea : public halvicorn::UIBase {
public:
    // The authored rect, else the view's rect, else the object's own.
    engine::RectTransform* Target();
    // Nothing without a target or on a screen without a positive size.
    void ApplySafeArea();
    void PollSafeArea() {
        if (poll_.Changed()) ApplySafeArea();
    }

    // Fields: target (a path below this object), applyLeft, applyRight, applyTop, applyBottom (each true).
    void SetFields(const nlohmann::json& fields);

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string targetPath_;
    engine::Ref<engine::RectTransform> target_;
    bool applyLeft_ = true;
    bool applyRight_ = true;
    bool applyTop_ = true;
    bool applyBottom_ = true;
    SafeAreaPoll poll_;
};

}  // namespace quorbit
