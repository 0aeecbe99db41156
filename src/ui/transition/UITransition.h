#pragma once
// The game's open and close transitions of panels and popups, on unscaled time: panels rise and
// settle with a fade, popups tilt and pop with a fade, and up to MaxMotionBlocks inner blocks squash
// in a stagger. Each sequence captures the target's pose when it starts and puts it back when it ends
// or is killed (block scales and alpha 1 included), so a transition cut short leaves the view as it
// was before. Without a target, onComplete runs at once and no sequence is made.

#include <functional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace quorbit {

class UITransition {
public:
    UITransition() = delete;

    static constexpr int MaxMotionBlocks = 8;

    // A part that squashes on its own: its rect, its scale when the list was made, its strength (≥ 0).
    struct MotionBlock {
        engine::Ref<engine::RectTransform> Rect;
        engine::Vector3 Scale;
        float Strength = 1;
    };

    // Overlay rendering with its own sorting; the scaler to the interface's design size. Either may be none.
    static void ConfigureProjectCanvas(engine::Canvas* canvas, engine::CanvasScaler* scaler);
    // Interactable and blocks-raycasts flags together; nothing without a group.
    static void SetInteractable(engine::CanvasGroup* group, bool value);

    // The dead handle when there is no target (onComplete has run then).
    static engine::Sequence PlayPanelOpen(engine::RectTransform* target, engine::CanvasGroup* group,
                                          std::function<void()> onComplete);
    static engine::Sequence PlayPanelClose(engine::RectTransform* target, engine::CanvasGroup* group,
                                           std::function<void()> onComplete);
    static engine::Sequence PlayPopupOpen(engine::RectTransform* target, engine::CanvasGroup* group,
                                          std::function<void()> onComplete);
    static engine::Sequence PlayPopupClose(engine::RectTransform* target, engine::CanvasGroup* group,
                                           std::function<void()> onComplete);

    // The blocks the target's transitions squash: its active UITransitionBlocks (inactive ones included in
    // the search, not in the list) by Order then sibling index; without any, the children of the first
    // node below the target that does not lead on through a single rect child, skipping inactive ones and
    // full-stretch leaf graphics. At most MaxMotionBlocks; empty without a target.
    static std::vector<MotionBlock> CollectMotionBlocks(engine::RectTransform* target);
    // A childless graphic stretched over its parent (anchors (0, 0)–(1, 1)), such as a backdrop.
    static bool IsFullStretchLeafGraphic(const engine::RectTransform& rect);
    // Squashes every block now and settles it back at start + i × stagger.
    static void InsertBlockOpen(engine::Sequence& sequence, const std::vector<MotionBlock>& blocks, float start,
                                float stagger, float duration);
    // Squashes the blocks from the last to the first, the k-th from the end at start + k × stagger.
    static void InsertBlockClose(engine::Sequence& sequence, const std::vector<MotionBlock>& blocks, float start,
                                 float stagger, float duration);
    // Puts the captured pose back: target scale, anchored position and rotation, alpha 1, block scales.
    static void Reset(engine::RectTransform* target, engine::Vector3 scale, engine::Vector2 position,
                      engine::Quaternion rotation, engine::CanvasGroup* group, const std::vector<MotionBlock>& blocks);
};

}  // namespace quorbit
