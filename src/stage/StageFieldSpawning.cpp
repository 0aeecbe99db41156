/*
 * Creates a stage's targets and looks after the views, intros and indicator that go with them.
 * SpawnTargets looks up a formation sequence where the mode needs one, builds the rules from it,
 * packs both into a context of callbacks and hands that to the target manager. Models and views
 * live separately: the virtualizer attaches and detaches views through hooks set up together with
 * the manager. The manager, intro controller and indicator are created on first use and kept
 * across restarts.
 */
#include "stage/StageField.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "presentation/InGameObjectPool.h"
#include "presentation/StageTargetIntroController.h"
#include "presentation/TargetIndicatorController.h"
#include "presentation/TargetView.h"
#include "progression/Stage.h"
#include "stage/IAirShooterControl.h"
#include "stage/spawning/BossBehavior.h"
#include "stage/spawning/StageTargetManager.h"
#include "stage/spawning/StageTargetRules.h"
#include "stage/spawning/StageTargetServices.h"
#include "stage/spawning/StageTargetSpawnContext.h"
#include "world/config/StageFieldTuning.h"
#include "world/formations/StageFormationDatabase.h"
#include "world/formations/StageFormationSequence.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

// Formation targets wait in a column ahead of the start until their wave places them.
constexpr float kWaitingTargetStep = 0.05f;

// Idle stages go by their stage label; other contents are named by content and level, since their
// number is not an Idle stage.
std::string FormationLabel(ContentType content, int stage) {
    if (content == ContentType::Idle) return "stage " + Stage::Label(stage);
    return engine::Format("content {0} level {1}", EnumName(content), stage);
}

}  // namespace

void StageField::SpawnTargets() {
    EnsureTargetManager();
    // Scene objects are counted as well as models, because objects can be left under the roots
    // while the model list is empty.
    const int targetObjects = TargetRoot().ChildCount();
    const int bossObjects = BossRoot().ChildCount();
    if (!targets_.Targets().empty() || targetObjects > 0 || bossObjects > 0) {
        engine::Log::Warning(
            engine::Format("[StageField] SpawnTargets found existing targets. stage={0} models={1} targetObjects={2} "
                           "bossObjects={3}. Cleaning before spawn.",
                           Stage::Label(stage_), targets_.Targets().size(), targetObjects, bossObjects));
        ReleaseTargetsOnly();
    }
    targetSetupFailed_ = false;
    // Without leftovers the release above doesn't run, so an earlier sequence is dropped here;
    // otherwise a stage without formations would take its counts and positions from it.
    airFormationSequence_.reset();

    IStageTargetServices& services = StageTargetServices::Current();
    if (AirFormationWaveMode()) {
        StageFormationDatabase::SequencePtr sequence;
        const bool built = Type == ContentType::Idle ? StageFormationDatabase::TryBuild(stage_, sequence)
                                                     : StageFormationDatabase::TryBuildContent(Type, stage_, sequence);
        if (!built) {
            // Returns before any rules, context or targets are made; the flag records that the
            // field is empty because its data is missing.
            targetSetupFailed_ = true;
            engine::Log::Error("[StageField] Missing Air formation data for " + FormationLabel(Type, stage_) + ".");
            return;
        }
        airFormationSequence_ = std::move(sequence);
    }

    // Left unset without a sequence, which differs from an empty map. With one, entry i holds the
    // variant of normal target i, so a sequence of 12 normal targets gives 12 entries.
    std::optional<std::vector<int>> variantMap;
    if (airFormationSequence_) {
        variantMap.emplace();
        for (int i = 0; i < airFormationSequence_->NormalTargetCount(); ++i) {
            variantMap->push_back(airFormationSequence_->Variant(i));
        }
    }
    // The rules work with combatStage_, whereas the formation was looked up by stage_.
    targetRules_ = std::make_shared<StageTargetRules>(Type, combatStage_, std::move(variantMap), services);
    // The context copies the pointer to the rules, so the rules have to be replaced before it is
    // built.
    targetSpawnContext_ = MakeTargetSpawnContext();
    boss_ = targetManager_->SpawnTargets(*targetSpawnContext_);
}

// Gathers what the manager needs to create targets. Values such as the counts are fixed now, while
// the callbacks are evaluated when called. Several of them capture this, so the context must not
// be used after the field is gone.
std::shared_ptr<StageTargetSpawnContext> StageField::MakeTargetSpawnContext() {
    auto context = std::make_shared<StageTargetSpawnContext>();
    const StageFormationSequence* sequence = airFormationSequence_.get();
    const ContentType content = Type;
    context->Content = content;
    // A sequence's own count and boss flag take precedence over the configured ones, keeping them
    // in line with the formation data.
    context->TargetCount = sequence ? sequence->TargetCount() : targetCount_;
    context->Stage = combatStage_;
    context->HasBoss = sequence ? sequence->HasBoss() : hasBoss_;
    context->TargetRoot = &TargetRoot();
    context->BossRoot = &BossRoot();
    context->Intros = targetIntros_.get();
    context->IntroDuration = targetIntroDuration_;
    if (sequence) {
        // The start is captured by value, so the waiting column stays put if the layout changes
        // later. Target 0 waits one inset above the start, and target 10 a further 0.5 up (10 ×
        // 0.05).
        const engine::Vector3 start = targetLayout_.StartPosition();
        context->Position = [start](int index, bool) {
            return start + engine::Vector3{0, 1, 0} * (static_cast<float>(index) * kWaitingTargetStep +
                                                       StageFieldTuning::AirShooterFirstTargetInset());
        };
    } else {
        // Asks the layout at the time of the call, unlike the fixed column above.
        context->Position = [this](int index, bool boss) { return TargetPosition(index, boss); };
    }
    context->Size = [content](int index, bool boss) {
        if (boss) {
            // Boss content doubles the tuned size, so a tuned 1.5 gives a 3 by 3 boss; bosses in
            // other contents keep the tuned size.
            const float size = StageFieldTuning::BossTargetSize() * (content == ContentType::Boss ? 2.0f : 1.0f);
            return engine::Vector2{size, size};
        }
        if (content == ContentType::MilkyWay) return StageTargetServices::Current().MilkyWaySize(index);
        return engine::Vector2{StageFieldTuning::DiagonalTargetSize(), StageFieldTuning::DiagonalTargetSize()};
    };
    // The callbacks below share ownership of these rules, so they stay valid and unchanged even
    // when targetRules_ is replaced by a later spawn.
    const auto shared = targetRules_;
    context->Color = [shared](bool boss) { return shared->Color(boss); };
    context->Hp = [shared](int index, bool boss) { return shared->Hp(index, boss); };
    context->Reward = [shared](int index, bool boss) { return shared->Reward(index, boss); };
    context->RewardId = [shared](int index) { return shared->RewardId(index); };
    context->TargetVariant = [shared](int index, bool boss) { return shared->Variant(index, boss); };
    // No target of this field plays the intro controller's per-target entrance.
    context->UseIntro = [](bool) { return false; };
    context->OnBroken = [this](TargetModel& target) { OnTargetBroken(target); };
    context->PlayerPosition = [this] { return PlayerPositionOrStart(); };
    // Boss content that uses the chase does without this behavior, so the two don't both drive the
    // boss.
    context->UseBossBehavior = content == ContentType::Boss && !StageTargetServices::Current().UsesBossChase(content);
    context->FixedOneDamage = content == ContentType::MilkyWay;
    return context;
}

void StageField::UpdateVirtualizedTargetViews(bool forceAttach) {
    // An existing manager also means the hooks are filled in, since EnsureTargetManager sets both.
    if (!targetSpawnContext_ || !targetManager_ || targets_.Targets().empty()) return;
    TargetViewVirtualizer::Pass(targets_, MainCamera(), forceAttach, targetViewScanIndex_, targetViewHooks_);
}

// Outside air shooter mode, or without its control, there are no waves to wait for, so every
// target counts as current.
bool StageField::IsCurrentWaveTarget(const TargetModel& target) const {
    return !AirShooterMode() || !airShooter_ || airShooter_->IsCurrentAirShooterWaveTarget(target);
}

void StageField::DetachTargetView(TargetModel& target, TargetView& view) {
    // A broken target's view belongs to its break effect, which returns it to the pool when done;
    // releasing it here as well would hand it back twice.
    if (target.IsBroken()) return;
    // A target without a view must not be aimed at, so it is made unselectable before the view
    // goes.
    targets_.SetSelectable(&target, false);
    targets_.RemoveView(&target);
    // Unbound before release, so the pooled view doesn't carry this model into its next use.
    view.Unbind();
    InGameObjectPool::Release(&view.GetGameObject());
    // The selector's cache only checks that the target is unbroken, so it could return this one
    // again within the same frame.
    targetSelector_.ClearCache();
}

void StageField::EnsureTargetManager() {
    if (targetManager_) return;
    targetManager_ = std::make_shared<StageTargetManager>(targets_, BossBehavior::Factory());
    // KeepsViewOffscreen holds for the current wave of Invasion only; in other contents a view has
    // no such protection from being detached.
    targetViewHooks_ = {
        .InCurrentWave = [this](const TargetModel& target) { return IsCurrentWaveTarget(target); },
        .KeepsViewOffscreen =
            [this](const TargetModel& target) { return Type == ContentType::Invasion && IsCurrentWaveTarget(target); },
        .Attach = [this](TargetModel& target) { return AttachTargetView(target); },
        .Detach = [this](TargetModel& target, TargetView& view) { DetachTargetView(target, view); },
    };
}

void StageField::TickTargetViews(float dt) {
    // By index: a view's tick may end its intro and change the list.
    for (std::size_t i = 0; i < targets_.ActiveViews().size(); ++i) targets_.ActiveViews()[i]->Tick(dt);
}

void StageField::EnsureTargetIntros() {
    if (targetIntros_) return;
    // The camera and player are read through callbacks, so the controller can outlive a restart
    // that changes either.
    targetIntros_ = std::make_shared<StageTargetIntroController>(
        [this] { return MainCamera(); },
        [this] { return PlayerPositionOrStart(); },
        targetIntroTriggerDistance_, TargetView::ViewCallback{});
}

void StageField::StartPendingTargetIntros() {
    if (targetIntros_) targetIntros_->TryStart();
}

void StageField::ClearTargetIntros() {
    if (targetIntros_) targetIntros_->Clear();
}

void StageField::EnsureTargetIndicator() {
    if (!targetIndicator_) targetIndicator_ = std::make_shared<TargetIndicatorController>();
    // Bound on each call, not just at creation, because the controller is kept after
    // ReleaseTargetIndicator and needs its root again on the next entry.
    targetIndicator_->BindRoot(&VfxRoot());
}

void StageField::ShowTargetIndicator(TargetModel* target) {
    if (targetIndicator_) targetIndicator_->SetTarget(target);
}

void StageField::HideTargetIndicator() {
    if (targetIndicator_) targetIndicator_->Hide();
}

void StageField::SyncTargetIndicator() {
    if (targetIndicator_) targetIndicator_->Sync();
}

void StageField::ReleaseTargetIndicator() {
    if (targetIndicator_) targetIndicator_->Release();
}

}  // namespace quorbit
