#pragma once
// The HUD's stage bar: the stage label (world and sub-stage on the main stage and in an invasion, the level
// in boss and challenge fights) and the player's cat marker on one of five slots, one per stage of the
// current world. The marker snaps during the first ticks, while the layout settles, and moves after that.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/ContentType.h"
#include "core/ui/HudPart.h"
#include "engine/core/Event.h"
#include "engine/localization/Locale.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"

namespace quorbit {

class HudStageBarController final : public IHudPart, public IHudTickable {
public:
    static constexpr float MoveDuration = 0.3f;
    static constexpr int StageBarSlots = 5;
    static constexpr int InitialRefreshFrames = 3;

    // Where a stage sits: its world from 1, its sub-stage 1..5 and its slot 0..4; stages below 2 count as 1.
    struct Place {
        std::int32_t world;
        std::int32_t subStage;
        int slot;
    };
    static Place PlaceOf(std::int32_t stage);
    // The label of the stage in the mode, from the "General" table; empty when the key is missing.
    static std::string StageLabel(ContentType content, std::int32_t stage);

    void Initialize(HudUiObjects& hud) override;
    void Dispose() override;
    void Tick() override;

private:
    void ApplySkin();
    void OnLocaleChanged();
    void LoadPoints(const engine::GameObject* stagePoints);
    void MoveToStage(std::int32_t stage, bool animate, bool force);
    // The world point the marker goes to for the slot; none without slot markers and bar, or when the slot's
    // marker is gone.
    std::optional<engine::Vector3> TryGetTarget(int slot) const;
    void SetStageText(std::int32_t rawStage);

    std::vector<engine::Ref<engine::RectTransform>> points_;
    engine::Ref<engine::RectTransform> currentStage_;
    engine::Ref<halvicorn::UI_Image> currentStageImage_;
    engine::Ref<halvicorn::UI_Image> currentStageFaceImage_;
    engine::Ref<engine::RectTransform> stageBar_;
    engine::Ref<halvicorn::UI_Text> stageText_;
    engine::TweenHandle moveTween_;
    int slot_ = -1;
    std::int32_t stage_ = -1;
    int initialRefreshFrames_ = 0;
    std::int32_t textStage_ = -1;
    ContentType textContent_ = ContentType::Idle;
    bool textInitialized_ = false;
    engine::ScopedConnection<> skinsChanged_;
    engine::ScopedConnection<const engine::Locale&> localeChanged_;
};

}  // namespace quorbit
