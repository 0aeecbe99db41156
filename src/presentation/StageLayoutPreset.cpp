/*
 * Reads a stage's layout and its scrolling background layers from JSON and hands out values kept
 * within usable limits. Loading stores the numbers as they come, with each member's initial value
 * as the fallback; the limits are applied on every read by the getters, so code that uses a field
 * directly sees the raw number. The preset owns its layers, and each layer picks its picture from
 * the chapter of the stage.
 */
#include "presentation/StageLayoutPreset.h"

#include <algorithm>

#include "core/resources/ThemeAssetFields.h"
#include "progression/Stage.h"

namespace quorbit {

namespace F = ThemeAssetFields;

// The two sprite fields pass no fallback, while the other fields pass the layer's initial values.
// Scale and multiplier are not limited until their getters run.
ScrollingBackgroundLayer ScrollingBackgroundLayer::FromJson(const nlohmann::json& json) {
    ScrollingBackgroundLayer layer;
    layer.sprite_ = F::Sprite(json, "_sprite");
    layer.stageSprites_ = F::Sprites(json, "_stageSprites");
    layer.scale_ = F::Float(json, "_scale", layer.scale_);
    layer.scrollSpeed_ = F::Float(json, "_scrollSpeed", layer.scrollSpeed_);
    layer.scrollMultiplier_ = F::Float(json, "_scrollMultiplier", layer.scrollMultiplier_);
    layer.color_ = F::Color(json, "_color", layer.color_);
    layer.offset_ = F::Vector2(json, "_offset", layer.offset_);
    layer.sortingOrder_ = F::Int(json, "_sortingOrder", layer.sortingOrder_);
    return layer;
}

// Chapters count from 1 and the list from 0. With three stage sprites, chapter 1 takes index 0,
// chapter 3 index 2, and chapter 5 is clamped to index 2, so later chapters keep the last picture.
engine::SpriteHandle ScrollingBackgroundLayer::SpriteForStage(std::int32_t stage) const {
    // Must come before the indexing, since an empty list has no valid index to clamp to.
    if (stageSprites_.empty()) return sprite_;
    const int index = std::clamp(Stage::ChapterOf(stage) - 1, 0, StageSpriteCount() - 1);
    const engine::SpriteHandle& chosen = stageSprites_[static_cast<std::size_t>(index)];
    // An unset slot in the list falls back to the common sprite, so a single chapter can be left
    // without its own picture.
    return chosen ? chosen : sprite_;
}

// A scale of 0 or below reads as 0.1, so the layer can neither vanish nor flip.
float ScrollingBackgroundLayer::Scale() const { return std::max(0.1f, scale_); }
// A negative multiplier reads as 0, so it cannot reverse the sign of a speed it is applied to.
float ScrollingBackgroundLayer::ScrollMultiplier() const { return std::max(0.0f, scrollMultiplier_); }

// A new layout field needs a line here, or it keeps its initial value whatever the JSON holds. The
// key must match the asset's spelling, leading underscore included.
StageLayoutPreset StageLayoutPreset::FromJson(const nlohmann::json& json) {
    StageLayoutPreset preset;
    preset.direction_ = F::Enum(json, "_direction", preset.direction_);
    preset.layout_ = F::Enum(json, "_layout", preset.layout_);
    preset.useDiagonalRightLayout_ = F::Bool(json, "_useDiagonalRightLayout", preset.useDiagonalRightLayout_);
    preset.targetCount_ = F::Int(json, "_targetCount", preset.targetCount_);
    preset.gridColumns_ = F::Int(json, "_gridColumns", preset.gridColumns_);
    preset.targetXSpacing_ = F::Float(json, "_targetXSpacing", preset.targetXSpacing_);
    preset.targetYSpacing_ = F::Float(json, "_targetYSpacing", preset.targetYSpacing_);
    preset.targetJitterX_ = F::Float(json, "_targetJitterX", preset.targetJitterX_);
    preset.targetJitterY_ = F::Float(json, "_targetJitterY", preset.targetJitterY_);
    preset.targetRowOffset_ = F::Float(json, "_targetRowOffset", preset.targetRowOffset_);
    preset.targetFirstInset_ = F::Float(json, "_targetFirstInset", preset.targetFirstInset_);
    preset.useTargetZones_ = F::Bool(json, "_useTargetZones", preset.useTargetZones_);
    preset.targetZoneColumns_ = F::Int(json, "_targetZoneColumns", preset.targetZoneColumns_);
    preset.targetZoneRows_ = F::Int(json, "_targetZoneRows", preset.targetZoneRows_);
    preset.targetZoneMonsters_ = F::Int(json, "_targetZoneMonsters", preset.targetZoneMonsters_);
    preset.targetZoneOverlap_ = F::Float(json, "_targetZoneOverlap", preset.targetZoneOverlap_);
    preset.targetIntroSpreadX_ = F::Float(json, "_targetIntroSpreadX", preset.targetIntroSpreadX_);
    preset.targetIntroSpreadY_ = F::Float(json, "_targetIntroSpreadY", preset.targetIntroSpreadY_);
    preset.targetIntroTriggerDistance_ =
        F::Float(json, "_targetIntroTriggerDistance", preset.targetIntroTriggerDistance_);
    preset.targetIntroDuration_ = F::Float(json, "_targetIntroDuration", preset.targetIntroDuration_);
    preset.targetIntroStagger_ = F::Float(json, "_targetIntroStagger", preset.targetIntroStagger_);
    // Each record goes through the layer's own FromJson, so layer fields are added there and not
    // here.
    preset.scrollingBackgrounds_ =
        F::Records<ScrollingBackgroundLayer>(json, "_scrollingBackgrounds", &ScrollingBackgroundLayer::FromJson);
    preset.followPlayerX_ = F::Bool(json, "_followPlayerX", preset.followPlayerX_);
    preset.timeLimit_ = F::Float(json, "_timeLimit", preset.timeLimit_);
    return preset;
}

// At least one column, so dividing targets into rows by this count cannot divide by zero.
int StageLayoutPreset::GridColumns() const { return std::max(1, gridColumns_); }
// The spacings stay positive, which keeps neighbouring targets from sharing a place or running in
// reverse order; a stored -2 reads as 0.1.
float StageLayoutPreset::TargetXSpacing() const { return std::max(0.1f, targetXSpacing_); }
float StageLayoutPreset::TargetYSpacing() const { return std::max(0.1f, targetYSpacing_); }
// Zero is a valid jitter and means none; a negative one reads as zero rather than as its size.
float StageLayoutPreset::TargetJitterX() const { return std::max(0.0f, targetJitterX_); }
float StageLayoutPreset::TargetJitterY() const { return std::max(0.0f, targetJitterY_); }
float StageLayoutPreset::TargetRowOffset() const { return std::max(0.0f, targetRowOffset_); }
float StageLayoutPreset::TargetFirstInset() const { return std::max(0.0f, targetFirstInset_); }
// The three zone counts are at least 1, so a stored 0 still describes one zone with one monster.
int StageLayoutPreset::TargetZoneColumns() const { return std::max(1, targetZoneColumns_); }
int StageLayoutPreset::TargetZoneRows() const { return std::max(1, targetZoneRows_); }
int StageLayoutPreset::TargetZoneMonsters() const { return std::max(1, targetZoneMonsters_); }
// A fraction: 1.4 reads as 1 and -0.2 as 0.
float StageLayoutPreset::TargetZoneOverlap() const { return std::clamp(targetZoneOverlap_, 0.0f, 1.0f); }
float StageLayoutPreset::TargetIntroSpreadX() const { return std::max(0.0f, targetIntroSpreadX_); }
float StageLayoutPreset::TargetIntroSpreadY() const { return std::max(0.0f, targetIntroSpreadY_); }
float StageLayoutPreset::TargetIntroTriggerDistance() const { return std::max(0.0f, targetIntroTriggerDistance_); }
// Kept above zero, unlike the other intro values, so that progress computed as elapsed time over
// duration stays finite.
float StageLayoutPreset::TargetIntroDuration() const { return std::max(0.01f, targetIntroDuration_); }
float StageLayoutPreset::TargetIntroStagger() const { return std::max(0.0f, targetIntroStagger_); }

// The largest list among the layers, not the sum: layers with 3, 0 and 5 stage sprites give 5, and
// no layers give 0. A layer with fewer pictures repeats its last one through the clamp in
// SpriteForStage.
int StageLayoutPreset::BackgroundVariantCount() const {
    int most = 0;
    for (const ScrollingBackgroundLayer& layer : scrollingBackgrounds_) most = std::max(most, layer.StageSpriteCount());
    return most;
}

}  // namespace quorbit
