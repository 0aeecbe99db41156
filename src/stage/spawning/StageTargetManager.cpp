/*
 * Builds a stage's targets in two phases. SpawnTargets makes the models from the context's rules,
 * registers them for combat and hands them to the field core; AttachView later gives one live
 * model a pooled sprite and unlocks it for selection. The same context should describe both
 * phases, since the view's size, variant and color are asked again by the model's index. Break
 * subscriptions are kept by model address until they are removed, with a weak pointer to tell
 * whether the model still exists.
 */
#include "stage/spawning/StageTargetManager.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "presentation/InGameObjectPool.h"
#include "presentation/StageTargetIntroController.h"
#include "presentation/TargetView.h"
#include "progression/Stage.h"
#include "world/combat/CircleCombatHitShape.h"
#include "world/combat/CombatCellTargetRegistry.h"
#include "world/combat/CombatHitShapeTuning.h"
#include "world/combat/CombatTuning.h"
#include "world/combat/EllipseCombatHitShape.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/StageFormationDatabase.h"
#include "world/targets/TargetFieldCore.h"

namespace quorbit {

namespace {

constexpr float kMinShapeRadius = 0.05f;

// Only the idle stage and the challenge are laid out on formation cells.
std::vector<CombatCellAddress> CombatCells(const StageTargetSpawnContext& context) {
    // A negative count becomes 0 here; cast directly to size_t it would turn into a huge size.
    std::vector<CombatCellAddress> cells(static_cast<std::size_t>(std::max(0, context.TargetCount)));
    if (context.Content == ContentType::Idle || context.Content == ContentType::Challenge) {
        StageFormationDatabase::TryBuildCombatCells(context.Content, context.Stage, cells);
    }
    return cells;
}

}  // namespace

StageTargetManager::StageTargetManager(TargetFieldCore& targets, BossBehaviorFactory createBossBehavior)
    : targets_(targets), createBossBehavior_(std::move(createBossBehavior)) {}

std::shared_ptr<IBossBehavior> StageTargetManager::SpawnTargets(const StageTargetSpawnContext& context) {
    // The registry is static state rather than part of this manager, so what it held before is
    // dropped before new targets go in.
    CombatCellTargetRegistry::Clear();
    const std::vector<CombatCellAddress> cells = CombatCells(context);
    std::shared_ptr<IBossBehavior> bossBehavior;
    for (int i = 0; i < context.TargetCount; ++i) {
        // With a TargetCount of 5 and HasBoss, indexes 0 to 3 are normal targets and 4 is the
        // boss.
        const bool boss = context.HasBoss && i == context.TargetCount - 1;
        const engine::Vector3 position = context.Position(i, boss);
        const engine::Vector2 size = context.Size(i, boss);
        // The rules are asked before the model is registered, subscribed or added, so one that
        // raises leaves nothing of this target behind in the registry, the handler map or the
        // core.
        auto target = std::make_shared<TargetModel>(context.Hp(i, boss), position, context.Reward(i, boss),
                                                    context.RewardId(i), CombatTuning::TargetHitRadius(size), i, boss);
        target->SetFixedOneDamage(context.FixedOneDamage);
        // The boss takes no cell, and neither does a target whose cell was not filled with a valid
        // address.
        if (!boss && static_cast<std::size_t>(i) < cells.size() && cells[i].IsValid()) target->SetCombatCell(cells[i]);
        CombatCellTargetRegistry::Register(target.get());
        if (context.OnBroken) brokenHandlers_[target.get()] = {target, target->Broken.Add(context.OnBroken)};
        TargetModel* model = target.get();
        targets_.Add(target, nullptr, false);
        targets_.SetHitShape(model,
                             CreateHitShape(context.Content, boss, position.XY(), size, model->CombatHitRadius()));
        // The roaming radius is the field's circle, not a value of the context. The manager keeps
        // no reference to the behaviour, so the caller must hold the returned pointer to go on
        // stepping it.
        if (boss && context.UseBossBehavior && createBossBehavior_) {
            bossBehavior = createBossBehavior_(target, context.PlayerPosition, StageFieldTuning::CircleRadius());
        }
    }
    return bossBehavior;
}

void StageTargetManager::RemoveBrokenHandler(TargetModel& target) {
    const auto handler = brokenHandlers_.find(&target);
    if (handler == brokenHandlers_.end()) return;
    // The connection id lives in the map entry, so the handler is taken off before the entry is
    // erased. A target spawned without OnBroken has no entry and returns above.
    target.Broken.Remove(handler->second.Connection);
    brokenHandlers_.erase(handler);
}

void StageTargetManager::RemoveBrokenHandlers() {
    for (const auto& [model, handler] : brokenHandlers_) {
        // A model may be gone by now, which leaves its key dangling; the key is not dereferenced,
        // and the weak pointer decides whether there is still an event to leave.
        if (const std::shared_ptr<TargetModel> target = handler.Target.lock())
            target->Broken.Remove(handler.Connection);
    }
    brokenHandlers_.clear();
}

TargetView* StageTargetManager::AttachView(const StageTargetSpawnContext& context, TargetModel* model) {
    if (!TargetFieldCore::IsAlive(model)) return nullptr;
    // A repeated call gives back the mapped view, so a model does not take a second object from
    // the pool.
    if (TargetView* existing = nullptr; targets_.TryGetView(model, existing)) return existing;

    const int index = model->Index();
    const bool boss = model->IsBoss();
    // Without a variant rule, index 4 gives 4 % 3 + 1 = 2. A rule's answer below 1 is raised to 1,
    // as 0 stands for the boss.
    const int variant =
        boss ? 0 : std::max(1, context.TargetVariant ? context.TargetVariant(index, false) : std::abs(index) % 3 + 1);
    engine::Color color = context.Color(boss);
    const std::string key = boss ? BossTemplate : TargetTemplate;
    const std::string name = boss ? std::string("Boss") : engine::Format("Target_{0}_V{1}", index, variant);
    engine::SpriteRenderer* renderer =
        InGameObjectPool::SpawnSprite(key, name, color, context.Size(index, boss), model->Position(),
                                      boss ? context.BossRoot : context.TargetRoot, boss ? 6 : 5);
    if (renderer == nullptr) return nullptr;
    // This runs before Bind because it may turn color white, and Bind must get the final color. A
    // target without art still goes on to get its view, with null frames and the context's tint.
    SpriteFrames frames = ApplyTargetSprite(renderer, context.Content, context.Stage, variant, boss, color);

    engine::GameObject& object = renderer->GetGameObject();
    auto* view = object.GetComponent<TargetView>();
    if (view == nullptr) {
        engine::Log::Error("[StageTargetManager] PF_Target is missing TargetView.");
        // The object goes back to the pool before the return, and the model stays in the core
        // without a view and still locked.
        InGameObjectPool::Release(&object);
        return nullptr;
    }
    // Height outweighs index in the depth: y 2 and index 3 give 0.0002 + 0.0000003 = 0.0002003, so
    // the index settles targets at nearly the same height.
    view->Bind(*model, renderer, color, VisualDepth(model->Position(), index));
    view->SetAnimationFrames(std::move(frames), boss);
    targets_.SetView(model, view);
    targets_.SetSelectable(model, true);
    // A context whose UseIntro answers true must also supply IntroStart, and IntroDelay as well
    // when Intros is set.
    if (context.UseIntro && context.UseIntro(boss)) {
        const engine::Vector3 start = context.IntroStart(model->Position(), index);
        view->SetIntroWaitingPosition(start);
        if (context.Intros) context.Intros->Add(model, view, start, context.IntroDuration, context.IntroDelay(index));
    }
    return view;
}

std::shared_ptr<CombatHitShape> StageTargetManager::CreateHitShape(ContentType content, bool boss,
                                                                   engine::Vector2 center, engine::Vector2 visualSize,
                                                                   float circularRadius) {
    const float scale = CombatHitShapeTuning::ScaleFor(content, boss);
    if (content == ContentType::MilkyWay || boss) {
        return std::make_shared<CircleCombatHitShape>(center, std::max(kMinShapeRadius, scale * circularRadius));
    }
    // The visual size is a full width and height, hence the half: 1.2 by 0.8 at scale 1 gives
    // radii 0.6 and 0.4. At scale 0.1 these would be 0.06 and 0.04, and the second is raised to
    // 0.05.
    return std::make_shared<EllipseCombatHitShape>(
        center, engine::Vector2{std::max(kMinShapeRadius, visualSize.x * 0.5f * scale),
                                std::max(kMinShapeRadius, visualSize.y * 0.5f * scale)});
}

SpriteFrames StageTargetManager::ApplyTargetSprite(engine::SpriteRenderer* renderer, ContentType content, int stage,
                                                   int variant, bool boss, engine::Color& color) {
    if (renderer == nullptr) return nullptr;
    SpriteFrames frames = ThemeSpriteResolver::ContentTargetAnimationFrames(content, stage, variant);
    engine::SpriteHandle sprite;
    // Content art is tried first for the boss too, and the stage's art is the fallback. The check
    // relies on the resolver reporting no frames as an empty list, not as null.
    if (frames->empty()) {
        frames = boss ? ThemeSpriteResolver::BossAnimationFrames(stage)
                      : ThemeSpriteResolver::TargetAnimationFrames(stage, variant);
    }
    if (!frames->empty()) {
        sprite = frames->front();
    } else {
        // With a single sprite and no animation the returned list is empty but not null; null is
        // kept for missing art.
        sprite = boss ? ThemeSpriteResolver::BossSprite(stage) : ThemeSpriteResolver::TargetSprite(stage, variant);
    }
    if (!sprite) {
        renderer->sprite = nullptr;
        engine::Log::Error(boss ? "[StageTargetManager] Missing boss sprite for stage " + Stage::Label(stage) + "."
                                : "[StageTargetManager] Missing target sprite for stage " + Stage::Label(stage) +
                                      ", variant " + std::to_string(variant) + ".");
        return nullptr;
    }
    renderer->sprite = sprite;
    // White leaves the art's own colors unchanged, while a tint would be multiplied into them. The
    // color argument carries the same white back to the caller.
    renderer->color = engine::Color::White();
    color = engine::Color::White();
    return frames;
}

}  // namespace quorbit
