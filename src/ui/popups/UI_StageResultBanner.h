#pragma once
// The banner over the HUD that shows how a stage ended (cleared, skipped or failed), then lets the stage go
// on. Least form until the result banner lands: it shows nothing; Play completes the stage's result
// presentation at once and Stop hides the banner.

#include <nlohmann/json.hpp>

#include "framework/ui/UIBase.h"

namespace quorbit {

class UI_StageResultBanner final : public halvicorn::UIBase {
public:
    // No fields of its own yet; accepted so templates can place it.
    void SetFields(const nlohmann::json&) {}

    void Play(bool cleared, bool skipped);
    void Stop();
};

}  // namespace quorbit
