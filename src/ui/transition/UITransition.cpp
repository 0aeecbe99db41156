/*
 * Builds each open or close transition as one sequence of tweens placed by start time. Begin
 * captures the pose and hangs its restoring on completion and kill; the Play methods then write
 * any starting values, insert the tweens of the whole target and pass the captured blocks to
 * InsertBlockOpen or InsertBlockClose. Offsets and factors are relative to the captured pose, not
 * to the current one. The Pose is shared with the sequence's callbacks and lives as long as they
 * do. A null pose from Begin tells a Play method that there is nothing to animate.
 */
#include "ui/transition/UITransition.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/ui/ScreenManager.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "ui/transition/UITransitionBlock.h"

namespace quorbit {
namespace {

using engine::Ease;
using engine::Quaternion;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// Goes with the OutBack ease of the inner blocks only; the target's own OutBack tweens pass no
// overshoot.
constexpr float kBlockOpenOvershoot = 1.35f;
constexpr float kStretchTolerance = 0.001f;

// What a transition puts back when it ends or is killed.
struct Pose {
    // Both Refs are resolved only when the pose is restored, and Reset skips what comes back null.
    engine::Ref<RectTransform> target;
    engine::Ref<engine::CanvasGroup> group;
    Vector2 position;
    Vector3 scale;
    Quaternion rotation;
    std::vector<UITransition::MotionBlock> blocks;
    // Set once completion has restored the pose, so that a kill arriving afterwards does not write
    // the old pose over what onComplete has changed or started.
    bool restored = false;

    void Restore() { UITransition::Reset(target.Get(), scale, position, rotation, group.Get(), blocks); }
};

// Multiplying on the right adds the turn to the resting rotation, so an element that rests tilted
// keeps its tilt.
Quaternion AboutScreen(Quaternion rotation, float degrees) { return rotation * Quaternion::Euler(0, 0, degrees); }

// The factors multiply the captured scale instead of replacing it: a resting y of 2 with a factor
// of 0.95 becomes 1.9.
Vector3 Stretched(Vector3 scale, float x, float y) { return {scale.x * x, scale.y * y, scale.z}; }

engine::TweenHandle Alpha(engine::CanvasGroup& group, float end, float seconds, Ease ease) {
    engine::TweenHandle tween =
        engine::Tween::To(group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, end, seconds);
    tween.SetEase(ease);
    return tween;
}

engine::TweenHandle Position(RectTransform& rect, Vector2 end, float seconds, Ease ease) {
    engine::TweenHandle tween =
        engine::Tween::To(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, end, seconds);
    tween.SetEase(ease);
    return tween;
}

// Takes an EaseCurve where the other helpers take an Ease, so that InsertBlockOpen can hand over
// OutBack together with its overshoot.
engine::TweenHandle Scale(RectTransform& rect, Vector3 end, float seconds, engine::EaseCurve ease) {
    engine::TweenHandle tween =
        engine::Tween::To(rect, &RectTransform::LocalScale, &RectTransform::SetLocalScale, end, seconds);
    tween.SetEase(std::move(ease));
    return tween;
}

engine::TweenHandle Rotation(RectTransform& rect, Quaternion end, float seconds, Ease ease) {
    engine::TweenHandle tween =
        engine::Tween::To(rect, &RectTransform::LocalRotation, &RectTransform::SetLocalRotation, end, seconds);
    tween.SetEase(ease);
    return tween;
}

// The sequence every transition starts from, with the target's pose captured and put back at its end
// (before onComplete) or when it is killed; none without a target, after running onComplete.
std::pair<engine::Sequence, std::shared_ptr<Pose>> Begin(RectTransform* target, engine::CanvasGroup* group,
                                                         std::function<void()> onComplete) {
    if (!target) {
        if (onComplete) onComplete();
        return {};
    }
    // Read before the caller writes any starting values, since this is the pose that comes back at
    // the end. It is whatever the target shows at this moment, so a transition still running on
    // the same target has to be killed first, or its in-between values are captured as the resting
    // pose.
    auto pose = std::make_shared<Pose>(Pose{.target = target,
                                            .group = group,
                                            .position = target->AnchoredPosition(),
                                            .scale = target->LocalScale(),
                                            .rotation = target->LocalRotation(),
                                            .blocks = UITransition::CollectMotionBlocks(target)});
    engine::Sequence sequence = engine::Sequence::Create();
    sequence.SetUpdate(true);
    // The pose is restored before onComplete runs, so a callback that starts another transition on
    // this target captures the resting pose and not the last animated values.
    sequence.OnComplete([pose, onComplete = std::move(onComplete)] {
        pose->Restore();
        pose->restored = true;
        if (onComplete) onComplete();
    });
    sequence.OnKill([pose] {
        if (!pose->restored) pose->Restore();
    });
    return {sequence, pose};
}

// The tolerance is compared with the squared distance, so an anchor may be off by about 0.032:
// (0.03, 0) gives 0.0009 and counts as the corner (0, 0), while (0.04, 0) gives 0.0016 and does
// not.
bool NearCorner(Vector2 anchor, Vector2 corner) {
    const Vector2 d{anchor.x - corner.x, anchor.y - corner.y};
    return d.x * d.x + d.y * d.y <= kStretchTolerance;
}

}  // namespace

void UITransition::ConfigureProjectCanvas(engine::Canvas* canvas, engine::CanvasScaler* scaler) {
    if (canvas) {
        canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
        canvas->SetOverrideSorting(true);
    }
    if (scaler) {
        // A default-built ScreenManager, made once on the first call with a scaler, serves only as
        // the source of the two values below.
        static const ScreenManager screen;
        scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution(screen.ReferenceResolution);
        scaler->SetMatchWidthOrHeight(screen.MatchWidthOrHeight);
    }
}

void UITransition::SetInteractable(engine::CanvasGroup* group, bool value) {
    if (!group) return;
    group->SetInteractable(value);
    group->SetBlocksRaycasts(value);
}

engine::Sequence UITransition::PlayPanelOpen(RectTransform* target, engine::CanvasGroup* group,
                                             std::function<void()> onComplete) {
    auto [sequence, pose] = Begin(target, group, std::move(onComplete));
    if (!pose) return sequence;
    const Vector2 p = pose->position;
    const Vector3 s = pose->scale;
    // Starting values are written now and not by a tween, so the view does not show its resting
    // pose before the sequence first advances. With p.y = 100 the target starts at 58, rises to
    // 104 and settles at 100.
    if (group) group->SetAlpha(0);
    target->SetAnchoredPosition({p.x, p.y - 42});
    target->SetLocalScale(Stretched(s, 0.985f, 0.95f));
    if (group) sequence.Insert(0, Alpha(*group, 1, 0.16f, Ease::OutCubic));
    sequence.Insert(0, Position(*target, {p.x, p.y + 4}, 0.20f, Ease::OutCubic));
    sequence.Insert(0, Scale(*target, Stretched(s, 1.01f, 1.006f), 0.19f, Ease::OutQuad));
    sequence.Insert(0.19f, Position(*target, p, 0.11f, Ease::OutBack));
    sequence.Insert(0.19f, Scale(*target, s, 0.11f, Ease::OutBack));
    // Eight blocks start between 0.06 and 0.27 s and the last ends at 0.46 s, past the target's
    // own 0.30 s, so the number of blocks can decide when onComplete runs.
    InsertBlockOpen(sequence, pose->blocks, 0.06f, 0.03f, 0.19f);
    return sequence;
}

engine::Sequence UITransition::PlayPanelClose(RectTransform* target, engine::CanvasGroup* group,
                                              std::function<void()> onComplete) {
    auto [sequence, pose] = Begin(target, group, std::move(onComplete));
    if (!pose) return sequence;
    const Vector2 p = pose->position;
    const Vector3 s = pose->scale;
    // A close writes no starting values and runs from the current state. At its end the position
    // and alpha 1 are back before onComplete runs, so the view stays out of sight only if the
    // callback or the caller hides it.
    if (group) sequence.Insert(0.02f, Alpha(*group, 0, 0.15f, Ease::InCubic));
    sequence.Insert(0.02f, Position(*target, {p.x, p.y - 38}, 0.16f, Ease::InCubic));
    sequence.Insert(0.02f, Scale(*target, Stretched(s, 0.97f, 0.94f), 0.16f, Ease::InCubic));
    InsertBlockClose(sequence, pose->blocks, 0, 0.015f, 0.09f);
    return sequence;
}

engine::Sequence UITransition::PlayPopupOpen(RectTransform* target, engine::CanvasGroup* group,
                                             std::function<void()> onComplete) {
    auto [sequence, pose] = Begin(target, group, std::move(onComplete));
    if (!pose) return sequence;
    const Vector2 p = pose->position;
    const Vector3 s = pose->scale;
    const Quaternion r = pose->rotation;
    if (group) group->SetAlpha(0);
    target->SetAnchoredPosition({p.x, p.y - 24});
    target->SetLocalScale(Stretched(s, 0.9f, 0.84f));
    // Both tilt angles are measured from r and not from each other: the popup swings from -1.4
    // degrees through 0.45 back to r.
    target->SetLocalRotation(AboutScreen(r, -1.4f));
    if (group) sequence.Insert(0, Alpha(*group, 1, 0.14f, Ease::OutCubic));
    sequence.Insert(0, Position(*target, {p.x, p.y + 5}, 0.18f, Ease::OutCubic));
    sequence.Insert(0, Scale(*target, Stretched(s, 1.035f, 1.025f), 0.17f, Ease::OutQuad));
    sequence.Insert(0, Rotation(*target, AboutScreen(r, 0.45f), 0.17f, Ease::OutQuad));
    sequence.Insert(0.17f, Position(*target, p, 0.12f, Ease::OutBack));
    sequence.Insert(0.17f, Scale(*target, s, 0.13f, Ease::OutBack));
    sequence.Insert(0.17f, Rotation(*target, r, 0.13f, Ease::OutBack));
    InsertBlockOpen(sequence, pose->blocks, 0.07f, 0.035f, 0.2f);
    return sequence;
}

engine::Sequence UITransition::PlayPopupClose(RectTransform* target, engine::CanvasGroup* group,
                                              std::function<void()> onComplete) {
    auto [sequence, pose] = Begin(target, group, std::move(onComplete));
    if (!pose) return sequence;
    const Vector2 p = pose->position;
    const Vector3 s = pose->scale;
    if (group) sequence.Insert(0.03f, Alpha(*group, 0, 0.14f, Ease::InCubic));
    sequence.Insert(0.03f, Position(*target, {p.x, p.y - 26}, 0.15f, Ease::InCubic));
    sequence.Insert(0.03f, Scale(*target, Stretched(s, 0.94f, 0.9f), 0.15f, Ease::InCubic));
    sequence.Insert(0.03f, Rotation(*target, AboutScreen(pose->rotation, 0.8f), 0.15f, Ease::InCubic));
    // Five blocks end at 4 × 0.018 + 0.1 = 0.172 s, before the target's 0.18 s; from six on (0.19
    // s) the blocks finish last and hold back onComplete.
    InsertBlockClose(sequence, pose->blocks, 0, 0.018f, 0.1f);
    return sequence;
}

std::vector<UITransition::MotionBlock> UITransition::CollectMotionBlocks(RectTransform* target) {
    std::vector<MotionBlock> blocks;
    blocks.reserve(MaxMotionBlocks);
    if (!target) return blocks;
    const engine::GameObject& root = target->GetGameObject();

    std::vector<UITransitionBlock*> marked = root.GetComponentsInChildren<UITransitionBlock>();
    // Sibling indices repeat under different parents, so two blocks can still tie; the stable sort
    // then keeps them in the order the search found them.
    std::stable_sort(marked.begin(), marked.end(), [](const UITransitionBlock* a, const UITransitionBlock* b) {
        if (a->Order() != b->Order()) return a->Order() < b->Order();
        return a->GetGameObject().SiblingIndex() < b->GetGameObject().SiblingIndex();
    });
    for (UITransitionBlock* block : marked) {
        // Counts accepted blocks only, so inactive ones or those without a rect do not use up a
        // place.
        if (static_cast<int>(blocks.size()) == MaxMotionBlocks) break;
        RectTransform* rect = block->RectTransform();
        if (!rect || !block->GetGameObject().ActiveInHierarchy()) continue;
        // A negative strength would turn the squash into a stretch, so it counts as 0: the block
        // keeps its place in the stagger but does not change size.
        blocks.push_back({rect, rect->LocalScale(), std::max(0.0f, block->Strength())});
    }
    // Marked blocks that were all skipped leave the list empty too, and the choice then falls to
    // the children below.
    if (!blocks.empty()) return blocks;

    // Walks down through wrappers, so a root whose single child holds A, B and C yields those
    // three and not the wrapper. A chain that ends in a childless node yields no blocks, and then
    // only the target itself moves.
    const engine::GameObject* node = &root;
    while (node->ChildCount() == 1 && node->Child(0)->GetComponent<RectTransform>()) node = node->Child(0);
    for (int i = 0; i < node->ChildCount() && static_cast<int>(blocks.size()) < MaxMotionBlocks; ++i) {
        engine::GameObject* child = node->Child(i);
        RectTransform* rect = child->GetComponent<RectTransform>();
        if (!rect || !child->ActiveInHierarchy() || IsFullStretchLeafGraphic(*rect)) continue;
        blocks.push_back({rect, rect->LocalScale(), 1});
    }
    return blocks;
}

// Looks at the anchors alone: a graphic inset from its parent's edges by offsets still counts as
// stretched.
bool UITransition::IsFullStretchLeafGraphic(const RectTransform& rect) {
    const engine::GameObject& object = rect.GetGameObject();
    return object.ChildCount() == 0 && object.GetComponent<engine::Graphic>() && NearCorner(rect.AnchorMin(), {0, 0}) &&
           NearCorner(rect.AnchorMax(), {1, 1});
}

void UITransition::InsertBlockOpen(engine::Sequence& sequence, const std::vector<MotionBlock>& blocks, float start,
                                   float stagger, float duration) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const MotionBlock& block = blocks[i];
        RectTransform* rect = block.Rect.Get();
        if (!rect) continue;
        // The tween below starts from this scale, so it has to be written first. Strength 1 gives
        // factors 0.94 and 0.88, strength 0.5 gives 0.97 and 0.94.
        rect->SetLocalScale(Stretched(block.Scale, 1 - 0.06f * block.Strength, 1 - 0.12f * block.Strength));
        sequence.Insert(start + static_cast<float>(i) * stagger,
                        Scale(*rect, block.Scale, duration, {Ease::OutBack, kBlockOpenOvershoot}));
    }
}

void UITransition::InsertBlockClose(engine::Sequence& sequence, const std::vector<MotionBlock>& blocks, float start,
                                    float stagger, float duration) {
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        // Walks backwards while k sets the delay: of three blocks with a stagger of 0.015, index 2
        // starts at 0, index 1 at 0.015 and index 0 at 0.03 s. A block whose rect is gone leaves
        // its gap in the stagger.
        const MotionBlock& block = blocks[blocks.size() - 1 - k];
        RectTransform* rect = block.Rect.Get();
        if (!rect) continue;
        sequence.Insert(start + static_cast<float>(k) * stagger,
                        Scale(*rect, Stretched(block.Scale, 1 - 0.03f * block.Strength, 1 - 0.07f * block.Strength),
                              duration, Ease::InCubic));
    }
}

void UITransition::Reset(RectTransform* target, Vector3 scale, Vector2 position, Quaternion rotation,
                         engine::CanvasGroup* group, const std::vector<MotionBlock>& blocks) {
    if (target) {
        target->SetLocalScale(scale);
        target->SetAnchoredPosition(position);
        target->SetLocalRotation(rotation);
    }
    // Alpha is not part of the captured pose, so a group that was at 0.5 before the transition
    // ends at 1.
    if (group) group->SetAlpha(1);
    for (const MotionBlock& block : blocks)
        if (RectTransform* rect = block.Rect.Get()) rect->SetLocalScale(block.Scale);
}

}  // namespace quorbit
