#pragma once
// Moves one element down by the top inset, following the safe area while enabled; disabling puts the
// element back where it was.

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "framework/ui/UIBase.h"
#include "ui/safearea/SafeAreaPoll.h"

namespace quorbit {

class UISafeAreaTopInset : public halvicorn::UIBase {
public:
    // Nothing without a rect or on a screen without a positive height.
    void ApplySafeArea();
    void PollSafeArea() {
        if (poll_.Changed()) ApplySafeArea();
    }

    // No fields of its own.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vector2 baseAnchoredPosition_;
    SafeAreaPoll poll_;
};

}  // namespace quorbit
