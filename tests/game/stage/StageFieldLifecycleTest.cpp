/*
 * Follows the field through entering, preparing, restarting, leaving and being destroyed, and
 * checks that work begun for one stage does not reach past its end. Preparation is spread over
 * many frames, so tests can interrupt it; the actors, stage services and boss intro are fakes that
 * record their calls. The generation number rises with a restart, and the lists of calls show
 * whether the old stage still did anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/scene/SceneGraph.h"
#include "game/stage/StageFieldTest.h"
#include "progression/Weapons.h"
#include "world/combat/CombatCellTargetRegistry.h"
#include "world/targets/TargetModel.h"

namespace quorbit {
namespace {

class StageFieldLifecycleTest : public StageFieldTest {
protected:
    // The base comes first because it builds the field and fakes that the template is then added
    // to. Every stage entered in this fixture has to get through the long preparation.
    void SetUp() override {
        StageFieldTest::SetUp();
        // 416 projectiles at 6 a frame keep the preparation going for 70 frames.
        PooledTemplate("PF_Projectile");
    }

    // Entered without waiting for the preparation.
    void BeginEnter(const StageFieldConfig& config) {
        field_->Initialize(ContentType::Idle);
        field_->Configure(config);
        field_->OnEnter();
    }

    // Counts exact matches, number included: "LevelAttempt 3" does not count for stage 4.
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(services_->calls.begin(), services_->calls.end(), call));
    }
};

TEST_F(StageFieldLifecycleTest, PreparationRisesByStepsToItsCapThenFinishes) {
    // The value -1 lies outside the progress range and would remain if the attempt were never
    // reported.
    float atSetup = -1;
    services_->onLevelAttempt = [&] { atSetup = field_->PrepareProgress(); };
    BeginEnter(StageOf(StageFieldLayout::Circular, 3));

    // The first sample is taken before any frame has run, so it shows the progress reached by
    // entering alone.
    std::vector<float> progress{field_->PrepareProgress()};
    Frame();
    EXPECT_EQ(field_->Debug().PlayerState(), "Preparing");
    progress.push_back(field_->PrepareProgress());
    while (field_->IsPreparing()) {
        Frame();
        progress.push_back(field_->PrepareProgress());
    }

    EXPECT_NEAR(progress[0], 0.095f, 1e-5f);
    // The first frame adds 0.015. At that pace 70 frames would lead from 0.095 to 1.145, so the
    // rise needs a cap.
    EXPECT_NEAR(progress[1], 0.11f, 1e-5f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    // The last sample is taken after the preparation has ended, so the one before it shows the
    // cap. The 0.78 is seen only from inside the set-up, which runs within a single frame before
    // the progress jumps to 1.
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.72f);
    EXPECT_FLOAT_EQ(atSetup, 0.78f);
    EXPECT_EQ(progress.back(), 1);
}

TEST_F(StageFieldLifecycleTest, ARestartMidPreparationFinishesOnlyTheNewStage) {
    BeginEnter(StageOf(StageFieldLayout::Circular, 3));
    Frames(3);
    const int generation = field_->Generation();

    StageFieldConfig next = StageOf(StageFieldLayout::Circular, 3);
    // A different stage number lets the counts below tell the old stage's attempt from the new
    // one's.
    next.Stage = 4;
    field_->RestartStage(next);
    EXPECT_EQ(field_->Generation(), generation + 1);
    EXPECT_TRUE(field_->IsPreparing());
    while (field_->IsPreparing()) Frame();
    // More frames than the 70 the abandoned preparation needed, so if it were still running it
    // would finish by now and report stage 3 or spawn a second player.
    Frames(80);

    EXPECT_EQ(Count("LevelAttempt 3"), 0);
    EXPECT_EQ(Count("LevelAttempt 4"), 1);
    EXPECT_EQ(std::count(actors_->calls.begin(), actors_->calls.end(), "SpawnPlayer"), 1);
    EXPECT_EQ(field_->StageIndex(), 4);
}

TEST_F(StageFieldLifecycleTest, ARestartKeepsThePlayerAndMovesItToTheStart) {
    Enter(StageOf(StageFieldLayout::Circular, 3));
    PlayerModel* player = actors_->Player();
    // Somewhere away from the start, so that the move back can be seen.
    player->Position = {5, 5, 0};

    field_->RestartStage(StageOf(StageFieldLayout::Circular, 3));
    while (field_->IsPreparing()) Frame();

    EXPECT_EQ(actors_->Player(), player);
    EXPECT_EQ(player->Position, field_->StartPosition());
    // The player is spawned once and survives the restart; the companions are released before new
    // ones are spawned.
    EXPECT_EQ(actors_->calls,
              (std::vector<std::string>{"SpawnPlayer", "SpawnCompanions", "ReleaseCompanions", "SpawnCompanions"}));
}

TEST_F(StageFieldLifecycleTest, AFailedSetUpIsLoggedAndEndsThePreparation) {
    // The field owns the actors; actors_ is just a borrowed pointer to them. The hook throws in
    // the middle of the set-up, before the level attempt is reported, which is why that count
    // stays 0.
    field_->SetActorControllerFactory([this](ITargetField&, CombatActorCallbacks callbacks) {
        auto actors = std::make_unique<RecordingActors>(std::move(callbacks));
        actors->onSpawnPlayer = [] { throw std::runtime_error("no player template"); };
        actors_ = actors.get();
        return actors;
    });
    Enter(StageOf(StageFieldLayout::Circular, 3));

    EXPECT_TRUE(log_.Contains("[StageField] Stage preparation failed: no player template"));
    EXPECT_FALSE(field_->IsPreparing());
    EXPECT_EQ(field_->PrepareProgress(), 1);
    EXPECT_EQ(Count("LevelAttempt 3"), 0);
}

TEST_F(StageFieldLifecycleTest, TheBossIntroWaitsForTheSwitchThenPlaysUntilItEnds) {
    auto intro = std::make_shared<RecordingBossIntro>([this] { return field_->Generation(); });
    field_->SetBossContent(intro);
    services_->switching = true;
    Enter(StageOf(StageFieldLayout::Circular, 3));

    Frames(3);
    // The label already shows the intro while the switch holds it back, so the label alone does
    // not prove that it plays.
    EXPECT_EQ(intro->plays, 0);
    EXPECT_EQ(field_->Debug().PlayerState(), "Boss Intro");

    services_->switching = false;
    Frames(2);
    // Two frames but one play: the field must not start the intro again on each frame.
    EXPECT_EQ(intro->plays, 1);
    EXPECT_EQ(field_->Debug().PlayerState(), "Boss Intro");

    intro->ended = true;
    Frames(2);
    // Cancel is called after a normal ending as well, not only when the intro is cut short.
    EXPECT_EQ(intro->cancels, 1);
    EXPECT_NE(field_->Debug().PlayerState(), "Boss Intro");
}

TEST_F(StageFieldLifecycleTest, LeavingStopsTheIntroAndReleasesTheStage) {
    auto intro = std::make_shared<RecordingBossIntro>([this] { return field_->Generation(); });
    field_->SetBossContent(intro);
    Enter(StageOf(StageFieldLayout::Circular, 3));
    Frame();
    ASSERT_EQ(intro->plays, 1);

    field_->OnExit();
    Frames(3);

    // Three frames after leaving, the count is still one, so the exit stops the intro once and no
    // later update repeats it.
    EXPECT_EQ(intro->cancels, 1);
    EXPECT_TRUE(field_->Targets().Targets().empty());
    EXPECT_EQ(actors_->calls.back(), "ReleaseFollowers");
}

TEST_F(StageFieldLifecycleTest, ReleasedTargetsLeaveTheCellRegistry) {
    Enter(StageOf(StageFieldLayout::Column, 3));
    // Shares ownership of one target, so the lookup after the exit still gets a living model
    // although the field has released its own.
    std::shared_ptr<TargetModel> kept;
    for (const auto& target : field_->Targets().Targets())
        if (target->CombatCell().IsValid()) kept = target;
    ASSERT_TRUE(kept);
    TargetModel* found = nullptr;
    // The same query must succeed first; otherwise its failure after the exit would prove nothing.
    ASSERT_TRUE(CombatCellTargetRegistry::TryTargetAt(kept.get(), 0, 0, found));

    field_->OnExit();

    EXPECT_FALSE(CombatCellTargetRegistry::TryTargetAt(kept.get(), 0, 0, found));
}

TEST_F(StageFieldLifecycleTest, EquipmentChangesRebuildTheCompanionsOnlyWhileEntered) {
    Enter(StageOf(StageFieldLayout::Circular, 3));
    actors_->calls.clear();

    // The event is global and outlives the field, so the field has to stop responding to it when
    // it is left.
    Weapons::Changed().Raise();
    EXPECT_EQ(actors_->calls, (std::vector<std::string>{"ReleaseCompanions", "SpawnCompanions"}));

    field_->OnExit();
    // Leaving makes calls of its own, which must not be taken for a response to the event.
    actors_->calls.clear();
    Weapons::Changed().Raise();
    EXPECT_TRUE(actors_->calls.empty());
}

TEST_F(StageFieldLifecycleTest, ADestroyedFieldLeavesNoWorkBehind) {
    struct Case {
        const char* name;
        std::function<void()> reach;
    };
    std::shared_ptr<RecordingBossIntro> intro;
    const Case cases[] = {
        {"mid-preparation", [this] { BeginEnter(StageOf(StageFieldLayout::Circular, 3)); }},
        {"while the boss intro plays",
         [&] {
             // The intro outlives the field here, so it gets a fixed generation instead of a
             // lambda that would read field_ after its destruction.
             intro = std::make_shared<RecordingBossIntro>([] { return 0; });
             field_->SetBossContent(intro);
             Enter(StageOf(StageFieldLayout::Circular, 3));
             Frame();
             ASSERT_EQ(intro->plays, 1);
         }},
        {"while the failure waits for the presentation",
         [this] {
             services_->presentationPlaying = true;
             Enter(StageOf(StageFieldLayout::Circular, 3, 0.25f));
             Seconds(1);
             ASSERT_EQ(field_->FinishState(), "Failed: Time");
         }},
    };
    for (const Case& c : cases) {
        SetUp();
        // Clears the intro of an earlier case, so its cancel is checked only in the case that made
        // one.
        intro.reset();
        c.reach();
        // From here on field_ must not be used; the checks below rely on the fakes and recorded
        // events alone.
        engine::SceneGraph::Destroy(&field_->GetGameObject());
        Frame();

        // Sets off whatever leftover work could be waiting for: the end of the presentation, an
        // equipment change and enough time for the rest of a preparation.
        services_->presentationPlaying = false;
        Weapons::Changed().Raise();
        Seconds(3);
        EXPECT_TRUE(events_.empty()) << c.name;
        if (intro) {
            EXPECT_EQ(intro->cancels, 1) << c.name;
        }
        TearDown();
    }
}

}  // namespace
}  // namespace quorbit
