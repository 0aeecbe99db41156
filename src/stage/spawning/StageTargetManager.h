#pragma once
// Creates a stage's targets into a field core (locked, without a view, with their hit shapes and combat
// cells) and later attaches their pooled views. Holds only the core. Main thread only.

#include <memory>
#include <string>
#include <unordered_map>

#include "core/data/ContentType.h"
#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/ThemeSpriteResolver.h"
#include "stage/spawning/IBossBehavior.h"
#include "stage/spawning/StageTargetSpawnContext.h"
#include "world/combat/CombatHitShape.h"

namespace quorbit {

class TargetFieldCore;
class TargetModel;
class TargetView;

class StageTargetManager {
public:
    // Without a factory no boss behaviour is made.
    explicit StageTargetManager(TargetFieldCore& targets, BossBehaviorFactory createBossBehavior = {});

    // Every target of the context in index order, the boss last, each subscribed to the context's OnBroken
    // before the core watches it. The boss behaviour when the context asks for one, else none. A rule that
    // raises aborts the spawn at that target, with the targets before it kept.
    std::shared_ptr<IBossBehavior> SpawnTargets(const StageTargetSpawnContext& context);

    // Takes the context's break handler off the target, or off every spawned target.
    void RemoveBrokenHandler(TargetModel& target);
    void RemoveBrokenHandlers();

    // The model's view: the one the core already maps, else a pooled "PF_Target" ("PF_Boss") under the
    // context's root, bound, animated and made selectable, its entrance registered when the context asks.
    // None for a missing or broken model, when the pool gives nothing, or for a template without a
    // TargetView (logged, released).
    TargetView* AttachView(const StageTargetSpawnContext& context, TargetModel* model);

    static constexpr const char* TargetTemplate = "PF_Target";
    static constexpr const char* BossTemplate = "PF_Boss";

    // A circle of the scaled circular radius for milky-way targets and bosses, else an ellipse of the scaled
    // half size; every radius at least 0.05.
    static std::shared_ptr<CombatHitShape> CreateHitShape(ContentType content, bool boss, engine::Vector2 center,
                                                          engine::Vector2 visualSize, float circularRadius);
    // The content's enemy frames, else the boss's or the monster's art of the stage; sets the sprite and turns
    // the renderer and color white. None (the sprite cleared, logged) when there is no art.
    static SpriteFrames ApplyTargetSprite(engine::SpriteRenderer* renderer, ContentType content, int stage, int variant,
                                          bool boss, engine::Color& color);
    // Draw order by height, then by index.
    static float VisualDepth(engine::Vector3 position, int index) {
        return position.y * 0.0001f + static_cast<float>(index) * 0.0000001f;
    }

private:
    struct BrokenHandler {
        std::weak_ptr<TargetModel> Target;
        engine::ConnectionId Connection;
    };

    TargetFieldCore& targets_;
    BossBehaviorFactory createBossBehavior_;
    std::unordered_map<const TargetModel*, BrokenHandler> brokenHandlers_;
};

}  // namespace quorbit
