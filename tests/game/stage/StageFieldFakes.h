/*
 * Lets a test steer the stage field through public members and read back what the field asked for.
 * Settings such as lineStreamColumns or attackAim are filled in first and answered from later,
 * while calls, times and durations are appended to vectors. The fake actors own a real
 * PlayerModel, placed through the callbacks they were given, and the on... hooks run test code in
 * the middle of a spawn or a level attempt. The boss intro is a coroutine that goes on from frame
 * to frame.
 */
#pragma once
// Recording stand-ins for what the stage field drives: its neighbouring services, the combat actors and
// the camera follow. Each keeps what it was asked, in order, for the tests to read.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "actors/ICombatActorController.h"
#include "actors/PlayerModel.h"
#include "stage/IBossContent.h"
#include "stage/IStageCameraFollow.h"
#include "stage/IStageFieldServices.h"

namespace quorbit {

// An optional left empty gives back the fallback the field passed in, so a test changes one value
// and leaves the rest at the field's own. The content type is ignored: one answer serves for every
// content.
class RecordingStageServices final : public IStageFieldServices {
public:
    bool IsContentSwitching() const override { return switching; }
    float GameplaySpeedMultiplier() const override { return multiplier; }
    bool IsTimeOverSuccess(ContentType) const override { return timeOverSuccess; }
    // This and Columns read the same member, so they cannot disagree: 7 means a line stream of 7
    // columns, and 0 means none and the caller's fallback.
    bool UsesLineStream(ContentType) const override { return lineStreamColumns > 0; }
    int Columns(ContentType, int fallback) const override {
        return lineStreamColumns > 0 ? lineStreamColumns : fallback;
    }
    bool PushesLineToBottom(ContentType) const override { return pushesLine; }
    float HoldViewportY(ContentType, float fallback) const override { return holdViewportY.value_or(fallback); }
    float IntroDuration(ContentType) const override { return introDuration; }
    float MoveSpeed(ContentType, float fallback) const override { return moveSpeed.value_or(fallback); }
    float ResolveFailViewportY(ContentType, float, float fallback) const override {
        return failViewportY.value_or(fallback);
    }
    float InvasionProgress01() const override { return 0; }
    InvasionContact TryApplyInvasionContact(float time) override {
        // Recorded before any rule is applied, so the list also holds the contacts that had no
        // effect.
        contactTimes.push_back(time);
        if (!invasionLives) return nextContact;
        // The session's rule: a life a touch, the next no sooner than a second later.
        if (*invasionLives <= 0) return {.Defeated = true};
        // With two lives, a touch at 5.0 takes one and sets the next time to 6.0. One at 5.5 gives
        // an empty contact. One at 6.0 counts again, as the time is no longer below the limit, and
        // reports the defeat. From then on each call answers defeated without applied.
        if (time < nextContactTime) return {};
        --*invasionLives;
        nextContactTime = time + 1;
        return {.Applied = true, .Defeated = *invasionLives == 0};
    }
    void PrepareOnlineStageAdvance() override { calls.push_back("PrepareOnlineStageAdvance"); }
    void BeginResultPresentation(bool cleared) override {
        calls.push_back(cleared ? "BeginResultPresentation cleared" : "BeginResultPresentation failed");
    }
    bool IsResultPresentationPlaying() const override { return presentationPlaying; }
    void TrackLevelAttempt(int stage) override {
        calls.push_back("LevelAttempt " + std::to_string(stage));
        // Runs after the entry is added, so the hook already finds this attempt in calls.
        if (onLevelAttempt) onLevelAttempt();
    }
    void TrackLevelTimeout(int stage) override { calls.push_back("LevelTimeout " + std::to_string(stage)); }

    bool switching = false;
    float multiplier = 1;
    bool timeOverSuccess = false;
    int lineStreamColumns = 0;  // 0: no line stream
    bool pushesLine = false;
    std::optional<float> holdViewportY, moveSpeed, failViewportY;
    float introDuration = 0.36f;
    InvasionContact nextContact;
    // Set: contacts follow the session's one-a-second rule with these lives instead of nextContact.
    std::optional<int> invasionLives;
    float nextContactTime = 0;
    std::vector<float> contactTimes;
    bool presentationPlaying = false;
    std::function<void()> onLevelAttempt;
    std::vector<std::string> calls;
};

class RecordingActors final : public ICombatActorController {
public:
    // In the initializer the inner name means the parameter, which is moved into the member of the
    // same name.
    explicit RecordingActors(CombatActorCallbacks callbacks) : callbacks(std::move(callbacks)) {}

    PlayerModel* Player() override { return player.get(); }
    void BindRoots(engine::GameObject&, engine::GameObject&, engine::GameObject&) override {}
    void SpawnPlayer() override {
        calls.push_back("SpawnPlayer");
        // The hook runs before the new model is made: on a first spawn Player() is still null, and
        // on a later one it is the old model. That old model is destroyed on the next line, so
        // pointers to it must not be kept.
        if (onSpawnPlayer) onSpawnPlayer();
        player = std::make_unique<PlayerModel>(callbacks.PlayerStart());
    }
    void SpawnCompanions() override { calls.push_back("SpawnCompanions"); }
    void SpawnAll() override {
        SpawnPlayer();
        SpawnCompanions();
    }
    void EnsurePlayerAtStart() override {
        // A player that exists is moved and not replaced, so pointers from Player() stay valid and
        // no spawn is recorded.
        if (!player) return SpawnPlayer();
        player->Position = callbacks.PlayerStart();
    }
    void RebuildCompanions() override {
        // Without a player nothing is recorded; with one, calls gets ReleaseCompanions and then
        // SpawnCompanions.
        if (!player) return;
        ReleaseCompanions();
        SpawnCompanions();
    }
    void ReleaseCompanions() override { calls.push_back("ReleaseCompanions"); }
    void ReleaseFollowers() override { calls.push_back("ReleaseFollowers"); }
    void TickCompanions(float dt, float) override { companionDts.push_back(dt); }
    void SyncViews(float) override {}
    void SetPlayerAimOverride(std::function<engine::Vector3()> aim, float turnSpeed) override {
        aimOverride = std::move(aim);
        aimTurnSpeed = turnSpeed;
    }
    void ClearPlayerAimOverride() override { aimOverride = nullptr; }
    void SetPlayerPosition(engine::Vector3 position) override {
        if (player) player->Position = position;
    }
    void MovePlayerTowards(engine::Vector3 target, float dt) override {
        if (player) player->MoveTowards(target, dt);
    }
    // Before the first spawn the answer is the start position, so the field can ask at any time.
    engine::Vector3 PlayerPosition() const override { return player ? player->Position : callbacks.PlayerStart(); }
    float PlayerCombatRadius() const override { return 0.5f; }
    void FlashPlayerDamage(float duration) override { damageFlashes.push_back(duration); }
    engine::Vector3 PlayerExitPosition(engine::Camera*, engine::Vector3 direction, float) override {
        // Ten units along the direction, whatever the camera: from (0, 1, 0) going up it gives (0,
        // 11, 0).
        return player->Position + direction * 10;
    }
    // Adds up the shifts, so a test reads the total and not the last step.
    void TranslateCompanionsForPresentation(engine::Vector3 delta) override { companionShift = companionShift + delta; }
    bool TryGetPlayerAttackAim(engine::Vector3& position) override {
        // The position is written even when there is no aim; it is then the origin, and the result
        // is false.
        position = attackAim.value_or(engine::Vector3{});
        return attackAim.has_value();
    }

    CombatActorCallbacks callbacks;
    std::unique_ptr<PlayerModel> player;
    std::function<void()> onSpawnPlayer;
    std::vector<std::string> calls;
    std::vector<float> companionDts;
    std::function<engine::Vector3()> aimOverride;
    float aimTurnSpeed = 0;
    engine::Vector3 companionShift;
    std::optional<engine::Vector3> attackAim;
    std::vector<float> damageFlashes;
};

class RecordingCameraFollow final : public IStageCameraFollow {
public:
    void Follow(float dt) override { dts.push_back(dt); }
    void FollowImmediate() override { ++immediate; }
    void ApplyMilkyWayCameraZoom() override {}
    void RestoreMilkyWayCameraZoom() override {}

    std::vector<float> dts;
    int immediate = 0;
};

// An intro that lasts until the test ends it, and ends itself once the generation moves on.
class RecordingBossIntro final : public IBossContent {
public:
    explicit RecordingBossIntro(std::function<int()> generation) : generation_(std::move(generation)) {}

    bool ShouldPlayBossContentIntro() const override { return true; }
    // The generation is asked for again every frame, so an intro started in generation 3 ends on
    // the first frame that reads 4. CancelBossContentIntro only counts and does not end the loop
    // by itself.
    engine::Routine PlayBossContentIntro(int generation) override {
        ++plays;
        while (!ended && generation_() == generation) co_await engine::WaitFrame{};
    }
    void CancelBossContentIntro() override { ++cancels; }
    void RestoreBossContentCamera() override {}
    void PrepareBossContentCombatLayout() override {}
    void ResetBossChaseMotion() override {}
    void TickBossChaseContent(float) override {}

    // Set before the start, it makes the intro finish without waiting a single frame.
    bool ended = false;
    int plays = 0;
    int cancels = 0;

private:
    std::function<int()> generation_;
};

}  // namespace quorbit
