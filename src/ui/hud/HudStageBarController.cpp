/*
 * Shows the current stage as a text and as a marker that moves along the chapter's slots. Each
 * tick passes the stage from HudContent to MoveToStage, which updates the text, turns the stage
 * into a slot and asks TryGetTarget for a world position. That position comes from the slot
 * markers under "StagePoints" or, when there are none, from an even division of the bar. During
 * the first ticks the marker is placed directly, and after that it is tweened. Skin and locale
 * events redraw the marker's images and the text on their own.
 */
#include "ui/hud/HudStageBarController.h"

#include <algorithm>

#include "core/data/rows/SkinRow.h"
#include "core/ui/HudUiObjects.h"
#include "core/ui/UiLoc.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/tween/TransformTween.h"
#include "engine/ui/Canvas.h"
#include "presentation/ThemeSpriteResolver.h"
#include "progression/Skins.h"
#include "progression/Stage.h"
#include "ui/hud/HudContent.h"

namespace quorbit {
namespace {

// The middle of the anchors serves as the horizontal position: anchors at 0.2 and 0.4 give 0.3.
float AnchorCenterX(const engine::RectTransform& rect) { return (rect.AnchorMin().x + rect.AnchorMax().x) / 2; }

// Targets are in world space, so the marker need not share a parent with the slot markers or the
// bar.
engine::Vector3 WorldPoint(const engine::RectTransform& rect, engine::Vector2 local) {
    return rect.GetGameObject().GetTransform().TransformPoint({local.x, local.y, 0});
}

// The level a fight label shows.
std::int32_t Level(std::int32_t stage) { return stage < 2 ? 1 : stage; }

}  // namespace

// The slot counts from zero and the sub-stage from one, so the third stage of a chapter has slot
// 2.
HudStageBarController::Place HudStageBarController::PlaceOf(std::int32_t stage) {
    const std::int32_t subStage = Stage::StageInChapter(stage);
    return {Stage::ChapterOf(stage), subStage, subStage - 1};
}

// Boss and challenge show the stage number itself, never below 1, so stage 0 reads as 1. Invasion
// and the default show chapter and sub-stage, and the Milky Way label takes no number.
std::string HudStageBarController::StageLabel(ContentType content, std::int32_t stage) {
    const std::string_view table = UiLoc::GeneralTable;
    const Place place = PlaceOf(stage);
    switch (content) {
        case ContentType::Boss: return UiLoc::Format(table, "Boss_Number", Level(stage));
        case ContentType::MilkyWay: return UiLoc::Format(table, "Milky_Way");
        case ContentType::Challenge: return UiLoc::Format(table, "Challenge_Number", Level(stage));
        case ContentType::Invasion: return UiLoc::Format(table, "Wave_Number", place.world, place.subStage);
        default: return UiLoc::Format(table, "Stage_Number", place.world, place.subStage);
    }
}

void HudStageBarController::Initialize(HudUiObjects& hud) {
    points_.clear();
    textInitialized_ = false;
    engine::GameObject* marker = hud.TryObject("imgCurrentStage");
    currentStage_ = marker ? marker->GetComponent<engine::RectTransform>() : nullptr;
    currentStageImage_ = marker ? marker->GetComponent<halvicorn::UI_Image>() : nullptr;
    currentStageFaceImage_ = hud.TryImageIn("imgCurrentStage", "imgCurrentStage_F");
    stageText_ = hud.Text("txtStage");

    ApplySkin();
    skinsChanged_ = engine::ScopedConnection<>(Skins::Changed(), [this] { ApplySkin(); });
    localeChanged_ = engine::ScopedConnection<const engine::Locale&>(engine::Localization::SelectedLocaleChanged(),
                                                                     [this](const engine::Locale&) { OnLocaleChanged(); });

    LoadPoints(hud.TryObject("StagePoints"));
    const engine::GameObject* bar = hud.TryObject("Info_Progress");
    stageBar_ = bar ? bar->GetComponent<engine::RectTransform>() : nullptr;
    // Logged only when there is a marker but nothing to place it by; a HUD without the marker is
    // accepted.
    if (currentStage_ && points_.empty() && !stageBar_)
        engine::Log::Error(
            "[HudStageBarController] 'imgCurrentStage' has neither slot markers under 'StagePoints' nor the bar "
            "'Info_Progress'.");

    initialRefreshFrames_ = InitialRefreshFrames;
    MoveToStage(HudContent::CurrentStage(), false, true);
}

void HudStageBarController::Dispose() {
    skinsChanged_.Disconnect();
    localeChanged_.Disconnect();
    // Stops a move still under way, so the marker is not driven after disposal.
    moveTween_.Kill();
}

void HudStageBarController::Tick() {
    // Rects can be out of date until the canvases have been laid out, so the first ticks force a
    // layout and place the marker again. The move is forced because the stage is usually unchanged
    // and would otherwise be skipped.
    if (initialRefreshFrames_ > 0) {
        --initialRefreshFrames_;
        engine::Canvas::ForceUpdateCanvases();
        MoveToStage(HudContent::CurrentStage(), false, true);
        return;
    }
    MoveToStage(HudContent::CurrentStage(), true, false);
}

void HudStageBarController::ApplySkin() {
    const SkinRow* row = Skins::EquippedRow();
    // Without an equipped row, or with one that has no visual, the images stay as they are.
    if (!row || !row->HasVisual()) return;
    halvicorn::UI_Image::ShowSprite(currentStageImage_.Get(), ThemeSpriteResolver::PlayerCatSprite(row->CatIndex));
    halvicorn::UI_Image::ShowSprite(currentStageFaceImage_.Get(),
                                    ThemeSpriteResolver::PlayerFaceSprite(row->FaceIndex));
}

void HudStageBarController::OnLocaleChanged() {
    // The stage and content are the same as before, so without clearing this flag SetStageText
    // would keep the old language. If no stage is known yet, the cleared flag makes the next tick
    // write the text.
    textInitialized_ = false;
    if (stage_ > 0) SetStageText(stage_);
}

void HudStageBarController::LoadPoints(const engine::GameObject* stagePoints) {
    if (!stagePoints) return;
    for (const engine::GameObject* child : stagePoints->Children())
        if (auto* rect = child->GetComponent<engine::RectTransform>()) points_.push_back(rect);
    // Slots are numbered from left to right whatever the order of the children; markers at the
    // same position keep their child order.
    std::ranges::stable_sort(points_, {},
                             [](const engine::Ref<engine::RectTransform>& point) { return AnchorCenterX(*point); });
}

void HudStageBarController::MoveToStage(std::int32_t stage, bool animate, bool force) {
    // Comes before the target is looked up, so the text stays current even when there is no marker
    // to move.
    SetStageText(stage);
    const int slot = PlaceOf(stage).slot;
    engine::RectTransform* current = currentStage_.Get();
    const std::optional<engine::Vector3> target = current ? TryGetTarget(slot) : std::nullopt;
    // Without a target the place is still remembered, since OnLocaleChanged takes its stage from
    // stage_.
    if (!target) {
        slot_ = slot;
        stage_ = stage;
        return;
    }
    // Every tick comes through here, and restarting the tween for an unchanged stage would keep
    // the marker from arriving in time.
    if (!force && slot == slot_ && stage == stage_) return;
    slot_ = slot;
    stage_ = stage;
    // Needed for direct placement too, because a tween still running would overwrite the new
    // position.
    moveTween_.Kill();
    engine::Transform& marker = current->GetGameObject().GetTransform();
    if (!animate) {
        marker.SetPosition(*target);
        return;
    }
    // Scaled time on purpose: the marker keeps pace with the game, unlike the rest of the HUD.
    moveTween_ =
        engine::TransformTween::Move(marker, *target, MoveDuration).SetEase(engine::Ease::OutQuad).SetLink(marker);
}

std::optional<engine::Vector3> HudStageBarController::TryGetTarget(int slot) const {
    if (!points_.empty()) {
        // A slot beyond the last marker uses the last one: with five markers, slot 7 goes to index
        // 4.
        const engine::RectTransform* point = points_[std::min<std::size_t>(slot, points_.size() - 1)].Get();
        if (!point) return std::nullopt;
        return WorldPoint(*point, point->GetRect().Center());
    }
    const engine::RectTransform* bar = stageBar_.Get();
    if (!bar) return std::nullopt;
    // Adding a half aims at the middle of a slot, not its left edge. If the bar had ten slots,
    // slot 2 would lie at 2.5 / 10 = 0.25 of its width. The clamp keeps larger slots at the bar's
    // end.
    const float t = std::clamp((slot + 0.5f) / StageBarSlots, 0.0f, 1.0f);
    const engine::Rect rect = bar->GetRect();
    return WorldPoint(*bar, {rect.x + t * rect.width, rect.y + rect.height / 2});
}

void HudStageBarController::SetStageText(std::int32_t rawStage) {
    halvicorn::UI_Text* text = stageText_.Get();
    if (!text) return;
    const ContentType content = HudContent::CurrentContent();
    // Content is compared as well as stage, because the same number is labelled differently in,
    // say, a boss fight and an invasion.
    if (textInitialized_ && textStage_ == rawStage && textContent_ == content) return;
    textInitialized_ = true;
    textStage_ = rawStage;
    textContent_ = content;
    text->SetText(StageLabel(content, rawStage));
}

}  // namespace quorbit
