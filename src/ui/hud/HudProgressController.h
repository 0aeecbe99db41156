#pragma once
// The HUD's progress of the current field: the progress track with its percentage, and the remaining-time
// track while the field is timed. It refreshes at once when the field changes and otherwise at most every
// ContinuousRefreshInterval of unscaled time.

#include <functional>
#include <memory>

#include "core/ui/HudPart.h"
#include "core/ui/UIMaskedFill.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UI_Text.h"
#include "stage/MapModule.h"
#include "ui/hud/HudContent.h"

namespace quorbit {

class HudProgressController final : public IHudPart, public IHudTickable {
public:
    static constexpr float FillTweenDuration = 0.18f;
    static constexpr double ContinuousRefreshInterval = 0.1;

    // A track object with its fill; the target is the last value sent (-1 before the first).
    struct Track {
        engine::ObjectHandle root;
        std::unique_ptr<UIMaskedFill> fill;
        float target = -1;
    };

    // The field the part follows; the HUD's current field by default.
    using FieldSource = std::function<MapModule*()>;
    explicit HudProgressController(FieldSource currentField = HudContent::CurrentField);

    // The progress clamped to [0, 1] in whole per cent, a half going to the even neighbour (12.5 is 12).
    static int ProgressPercent(float progress);

    void Initialize(HudUiObjects& hud) override;
    void Dispose() override;
    void Tick() override;

private:
    static Track BuildTrack(const HudUiObjects& hud, std::string_view name);
    static void SetValue(Track& track, float value, bool smooth);
    static void SetShown(const Track& track, bool shown);
    void SetProgressText(float progress);

    FieldSource currentField_;
    Track progressTrack_;
    Track remainTimeTrack_;
    engine::Ref<halvicorn::UI_Text> progressText_;
    int lastProgressPercent_ = -1;
    engine::Ref<MapModule> lastModule_;
    double nextContinuousRefreshAt_ = 0;
};

}  // namespace quorbit
