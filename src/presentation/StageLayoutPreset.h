#pragma once
// The default layout of a stage field and its backdrop layers: the asset "Config/StageLayout". Each
// accessor returns its stored field, clamped where a value would break the layout.

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "world/config/StageDirection.h"
#include "world/config/StageFieldLayout.h"

namespace quorbit {

// One scrolling backdrop layer.
class ScrollingBackgroundLayer {
public:
    static ScrollingBackgroundLayer FromJson(const nlohmann::json& json);

    const engine::SpriteHandle& Sprite() const { return sprite_; }
    int StageSpriteCount() const { return static_cast<int>(stageSprites_.size()); }
    // The per-stage sprite of the stage's chapter (the last one for later chapters), else Sprite.
    engine::SpriteHandle SpriteForStage(std::int32_t stage) const;
    float Scale() const;
    // World units per second.
    float ScrollSpeed() const { return scrollSpeed_; }
    float ScrollMultiplier() const;
    engine::Color Color() const { return color_; }
    engine::Vector2 Offset() const { return offset_; }
    int SortingOrder() const { return sortingOrder_; }

private:
    engine::SpriteHandle sprite_;
    std::vector<engine::SpriteHandle> stageSprites_;
    float scale_ = 1;
    float scrollSpeed_ = 1;
    float scrollMultiplier_ = 1;
    engine::Color color_ = engine::Color::White();
    engine::Vector2 offset_{};
    int sortingOrder_ = -500;
};

class StageLayoutPreset {
public:
    static StageLayoutPreset FromJson(const nlohmann::json& json);

    StageDirection Direction() const { return direction_; }
    StageFieldLayout Layout() const { return layout_; }
    bool UseDiagonalRightLayout() const { return useDiagonalRightLayout_; }
    // Authored only: a stage's target count comes from its formations.
    int TargetCount() const { return targetCount_; }
    int GridColumns() const;
    // World units.
    float TargetXSpacing() const;
    float TargetYSpacing() const;
    float TargetJitterX() const;
    float TargetJitterY() const;
    float TargetRowOffset() const;
    float TargetFirstInset() const;
    bool UseTargetZones() const { return useTargetZones_; }
    int TargetZoneColumns() const;
    int TargetZoneRows() const;
    int TargetZoneMonsters() const;
    float TargetZoneOverlap() const;
    float TargetIntroSpreadX() const;
    float TargetIntroSpreadY() const;
    float TargetIntroTriggerDistance() const;
    // Seconds.
    float TargetIntroDuration() const;
    float TargetIntroStagger() const;
    const std::vector<ScrollingBackgroundLayer>& ScrollingBackgrounds() const { return scrollingBackgrounds_; }
    bool FollowPlayerX() const { return followPlayerX_; }
    // Seconds.
    float TimeLimit() const { return timeLimit_; }
    // The most per-stage sprites of any layer; 0 without layers.
    int BackgroundVariantCount() const;

private:
    StageDirection direction_ = StageDirection::Up;
    StageFieldLayout layout_ = StageFieldLayout::Scattered;
    bool useDiagonalRightLayout_ = false;
    int targetCount_ = 200;
    int gridColumns_ = 2;
    float targetXSpacing_ = 1.05f;
    float targetYSpacing_ = 0.75f;
    float targetJitterX_ = 0.35f;
    float targetJitterY_ = 0.25f;
    float targetRowOffset_ = 0.35f;
    float targetFirstInset_ = 9.5f;
    bool useTargetZones_ = true;
    int targetZoneColumns_ = 3;
    int targetZoneRows_ = 3;
    int targetZoneMonsters_ = 5;
    float targetZoneOverlap_ = 0.35f;
    float targetIntroSpreadX_ = 2.4f;
    float targetIntroSpreadY_ = 3.2f;
    float targetIntroTriggerDistance_ = 15;
    float targetIntroDuration_ = 0.42f;
    float targetIntroStagger_ = 0.012f;
    std::vector<ScrollingBackgroundLayer> scrollingBackgrounds_;
    bool followPlayerX_ = false;
    float timeLimit_ = 120;
};

}  // namespace quorbit
