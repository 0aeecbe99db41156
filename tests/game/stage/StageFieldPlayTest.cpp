// A stage of the shipped design data played through the real frame loop: it spawns, is prepared, its
// targets are broken one by one by a shooter that records what it shot, it clears, and the next stage
// starts on the same field.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "actors/ICombatActorController.h"
#include "actors/PlayerModel.h"
#include "core/currency/GoldWallet.h"
#include "core/data/GameData.h"
#include "core/data/GameDataSchedule.h"
#include "core/data/LocalGameDataSource.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/stage/StageFieldFakes.h"
#include "presentation/InGameObjectPool.h"
#include "presentation/TargetView.h"
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"
#include "support/EngineTest.h"
#include "world/config/StageFieldConfig.h"
#include "world/formations/StageFormationDatabase.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

// Fires one killing shot a frame at the field's current target and records each target it broke.
class RecordingShooter final : public ICombatActorController {
public:
    explicit RecordingShooter(CombatActorCallbacks callbacks) : callbacks_(std::move(callbacks)) {}

    // Null until SpawnPlayer has run; the position methods below use the player without a check,
    // so they need it spawned first.
    PlayerModel* Player() override { return player_.get(); }
    void BindRoots(engine::GameObject&, engine::GameObject&, engine::GameObject&) override {}
    void SpawnPlayer() override { player_ = std::make_unique<PlayerModel>(callbacks_.PlayerStart()); }
    void SpawnCompanions() override {}
    void SpawnAll() override { SpawnPlayer(); }
    // Replaces the player instead of moving it, so a pointer taken before this call no longer
    // holds.
    void EnsurePlayerAtStart() override { SpawnPlayer(); }
    void RebuildCompanions() override {}
    void ReleaseCompanions() override {}
    void ReleaseFollowers() override {}
    // The shooter acts here because the field ticks its companions as part of play. With no
    // current target it does nothing, so frames between targets fire no shot.
    void TickCompanions(float, float) override {
        TargetModel* target = callbacks_.Target();
        if (target == nullptr) return;
        ASSERT_FALSE(target->IsBroken());
        // Runs before the damage, so a test sees the target unbroken and the field still aimed at
        // it.
        if (beforeShot) beforeShot(*target);
        // Damage equal to the remaining health breaks the target in one hit. It is recorded only
        // if it really broke, so a target that withstood the shot would be missing from the list.
        target->Damage(target->Hp());
        if (target->IsBroken()) broken.push_back(target);
    }
    void SyncViews(float) override {}
    void SetPlayerAimOverride(std::function<engine::Vector3()>, float) override {}
    void ClearPlayerAimOverride() override {}
    void SetPlayerPosition(engine::Vector3 position) override { player_->Position = position; }
    void MovePlayerTowards(engine::Vector3 target, float dt) override { player_->MoveTowards(target, dt); }
    engine::Vector3 PlayerPosition() const override { return player_->Position; }
    float PlayerCombatRadius() const override { return 0.5f; }
    void FlashPlayerDamage(float) override {}
    // Ten units ahead of the player whatever the camera shows, which keeps the exit independent of
    // the view.
    engine::Vector3 PlayerExitPosition(engine::Camera*, engine::Vector3 direction, float) override {
        return player_->Position + direction * 10;
    }
    void TranslateCompanionsForPresentation(engine::Vector3) override {}
    // Reports no aim but still sets the output, so a caller never reads a leftover position.
    bool TryGetPlayerAttackAim(engine::Vector3& position) override {
        position = {};
        return false;
    }

    // Pointers to targets the field owns. After a restart they may no longer point to anything, so
    // from then on only their number may be used.
    std::vector<const TargetModel*> broken;
    std::function<void(const TargetModel&)> beforeShot;

private:
    CombatActorCallbacks callbacks_;
    std::unique_ptr<PlayerModel> player_;
};

class StageFieldPlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        // The source has to be in place before LoadAll reads from it, and the data has to be
        // loaded before a stage can be built from it.
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
        GameDataSchedule::LoadAll([](int, int) {});

        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->isMain = true;
        camera->orthographic = true;
        camera->orthographicSize = 8;

        field = &engine::GameObject::Create("Field").AddComponent<StageField>();
        field->SetServices(services);
        // The field owns the shooter and the fixture borrows it. The pointer stays null until the
        // field has called this factory, so hooks are set after OnEnter.
        field->SetActorControllerFactory([this](ITargetField&, CombatActorCallbacks callbacks) {
            auto actors = std::make_unique<RecordingShooter>(std::move(callbacks));
            shooter = actors.get();
            return actors;
        });
        field->Cleared.Add([this](MapModule&) { ++cleared; });
        field->Failed.Add([this](MapModule&) { ++failed; });
    }

    // The idle stage as its mode describes it: scattered targets up the screen, two minutes.
    static StageFieldConfig Stage(int stage) {
        // The tests take the expected number of targets from the stage's formation sequence, not
        // from the 200 passed here.
        return StageFieldConfig::Create(StageDirection::Up, StageFieldLayout::Scattered, 200, false, stage, 120, false);
    }

    static int SampleTargetCount(int stage) {
        StageFormationDatabase::SequencePtr sequence;
        // An ASSERT cannot be used in a function that returns a value, so a failed build is noted
        // and gives 0, which the caller's own checks then catch.
        EXPECT_TRUE(StageFormationDatabase::TryBuild(stage, sequence));
        return sequence ? sequence->TargetCount() : 0;
    }

    // Frames until the stage has cleared or failed, at most `limit`.
    int PlayUntilFinished(int limit) {
        int frames = 0;
        // Compares with the counts at the call, so it also works after an earlier stage has ended.
        // A stage that ends in the very last frame returns the limit too, and so do stages that
        // never end; callers therefore expect less than the limit.
        for (const int before = cleared + failed; cleared + failed == before && frames < limit; ++frames) Frame();
        return frames;
    }

    // Shared with the field, so a test can still read it whatever the field does with its own
    // reference.
    std::shared_ptr<RecordingStageServices> services = std::make_shared<RecordingStageServices>();
    engine::Camera* camera = nullptr;
    StageField* field = nullptr;
    RecordingShooter* shooter = nullptr;
    int cleared = 0;
    int failed = 0;
    engine::LogCapture log;
};

TEST_F(StageFieldPlayTest, ASampleStageIsBrokenTargetByTargetClearsAndTheNextStageStarts) {
    const int targetCount = SampleTargetCount(1);
    // With a single target the test could not show them being broken one after another.
    ASSERT_GT(targetCount, 1);
    field->Initialize(ContentType::Idle);
    field->Configure(Stage(1));
    field->OnEnter();
    const int firstGeneration = field->Generation();
    while (field->IsPreparing()) Frame();

    ASSERT_EQ(static_cast<int>(field->Targets().Targets().size()), targetCount);
    // The frame that finished the preparation already played its step.
    EXPECT_EQ(field->Targets().AliveCount(), targetCount - static_cast<int>(shooter->broken.size()));
    ASSERT_FALSE(field->Targets().ActiveViews().empty());
    for (const TargetView* view : field->Targets().ActiveViews()) {
        ASSERT_NE(view->Model(), nullptr);
        EXPECT_EQ(view->Model()->AimPosition().x, view->GetTransform().Position().x);  // aimed where drawn
    }

    // At 60 frames a second this is 20 seconds, well inside the stage's two minutes, so the time
    // limit cannot be what ends it.
    EXPECT_LT(PlayUntilFinished(20 * 60), 20 * 60);

    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(field->FinishState(), "Cleared");
    ASSERT_EQ(static_cast<int>(shooter->broken.size()), targetCount);
    // A set drops duplicates, so equal sizes mean that no target was broken twice.
    EXPECT_EQ(std::set(shooter->broken.begin(), shooter->broken.end()).size(), shooter->broken.size());
    EXPECT_EQ(field->Targets().AliveCount(), 0);
    EXPECT_EQ(field->Targets().AliveWithoutViewCount(), 0);
    BigNumber rewards;
    for (const auto& target : field->Targets().Targets()) rewards = rewards + target->Reward();
    EXPECT_GT(rewards, BigNumber::Zero);
    // Compared as text with the sum of all rewards; a reward paid twice or left out would make the
    // two differ.
    EXPECT_EQ(GoldWallet::Amount().ToString(), rewards.ToString());  // each break paid once
    // Every broken view played its break and went back to the pool.
    EXPECT_TRUE(field->Targets().ActiveViews().empty());
    EXPECT_EQ(InGameObjectPool::Stats("PF_Target").Active, 0);

    field->RestartStage(Stage(2));
    while (field->IsPreparing()) Frame();

    EXPECT_GT(field->Generation(), firstGeneration);
    EXPECT_EQ(field->StageIndex(), 2);
    // The label of the finished stage must be gone, or the new stage would look as if it had ended
    // already.
    EXPECT_TRUE(field->FinishState().empty());
    EXPECT_EQ(static_cast<int>(field->Targets().Targets().size()), SampleTargetCount(2));
    EXPECT_FALSE(field->Targets().ActiveViews().empty());
    Frames(3);
    // Three frames at one shot each add three. A shot fired during the restart, or a frame without
    // one, would change the total.
    EXPECT_EQ(static_cast<int>(shooter->broken.size()), targetCount + 3);
    // Only the player's template, which later work ships, is missing.
    for (const std::string& error : log.Messages(engine::LogLevel::Error))
        EXPECT_NE(error.find("PF_Player"), std::string::npos) << error;
}

TEST_F(StageFieldPlayTest, WithTheAirShooterASampleStageComesWaveByWaveAndEveryShotHitsTheWaveInPlay) {
    auto control = std::make_shared<AirShooterControl>(*field);
    field->SetAirShooterControl(control);
    StageFormationDatabase::SequencePtr sequence;
    ASSERT_TRUE(StageFormationDatabase::TryBuild(1, sequence));
    // With a single wave every target would belong to the wave in play, and the count of stray
    // shots would prove nothing.
    ASSERT_GT(sequence->Waves().size(), 1u);
    field->Initialize(ContentType::Idle);
    field->Configure(Stage(1));
    field->OnEnter();
    int shotsOutsideTheWave = 0;
    // Counts a shot as stray if its target is not in the current wave or if any of that wave's
    // intros are still pending.
    shooter->beforeShot = [&](const TargetModel& target) {
        if (!control->IsCurrentAirShooterWaveTarget(target) || control->AirWaveIntroPending() > 0)
            ++shotsOutsideTheWave;
    };

    // Allows 60 seconds rather than 20, since the shooter has to wait for the waves to arrive; the
    // frames of the preparation count as well.
    EXPECT_LT(PlayUntilFinished(60 * 60), 60 * 60);

    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(shotsOutsideTheWave, 0);
    EXPECT_EQ(static_cast<int>(shooter->broken.size()), sequence->TargetCount());
    // The index starts at 0, so after a sequence of four waves it stands at 3.
    EXPECT_EQ(control->AirWaveIndex(), static_cast<int>(sequence->Waves().size()) - 1);
}

TEST_F(StageFieldPlayTest, InTheCircularLayoutTheIndicatorMarksEachTargetAsItIsShot) {
    camera->orthographicSize = 30;  // the whole arena in view: nothing here moves the camera
    field->Initialize(ContentType::Idle);
    // Six targets and a time limit of 0, so the stage can end only by being cleared.
    field->Configure(StageFieldConfig::Create(StageDirection::Up, StageFieldLayout::Circular, 6, false, 1, 0, false));
    field->OnEnter();
    int marked = 0;
    shooter->beforeShot = [&](const TargetModel& target) {
        const engine::GameObject* marker = field->VfxRoot().FindChild("TargetIndicator");
        // A failed ASSERT leaves just this hook, before the count goes up, so a missing marker
        // also shows as fewer than six marks.
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->ActiveSelf());
        EXPECT_EQ(marker->GetTransform().Position(), target.AimPosition());
        ++marked;
    };

    EXPECT_LT(PlayUntilFinished(10 * 60), 10 * 60);

    EXPECT_EQ(cleared, 1);
    // Equal to the number of targets, which shows that the checks in the hook ran for every shot
    // and were not skipped.
    EXPECT_EQ(marked, 6);
    EXPECT_EQ(static_cast<int>(shooter->broken.size()), 6);
    EXPECT_EQ(InGameObjectPool::Stats("PF_TargetIndicator").Active, 0);  // given back with the stage
}

}  // namespace
}  // namespace quorbit
