#pragma once
// The fight of one invasion level: a single life, lost to an enemy's touch at most once a second, and a
// level cleared at 100 broken enemies. Static and never saved; the run (InvasionRunSession) begins each
// level and ends the last. The moves and the contact radius are the field's (InvasionMotion), the spawn
// interval and combat grid the field's invasion's. Main thread only.
#include "engine/core/Event.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "modes/invasion/InvasionCombatState.h"
#include "modes/invasion/InvasionContactResult.h"
#include "stage/InvasionMotion.h"
#include "stage/StageGameplayBand.h"
#include "stage/invasion/InvasionContent.h"

namespace quorbit {

class TargetModel;

class InvasionCombatSession {
public:
    static constexpr int MaxHealth = 1;
    static constexpr int EnemiesPerStage = 100;
    // Least game-time seconds between two contact hits.
    static constexpr float ContactInvulnerabilitySeconds = 1.0f;
    static constexpr float SpawnIntervalSeconds = InvasionContent::SpawnInterval;
    // EnemyMoveSpeed (world units per second) is this share of the player's base speed.
    static constexpr float EnemyPlayerSpeedRatio = 0.7f;
    static constexpr float EnemyMoveSpeed = InvasionMotion::EnemyMoveSpeed;
    static constexpr int CombatGridColumns = StageGameplayBand::CombatGridColumns;
    static constexpr int CombatGridRows = StageGameplayBand::CombatGridRows;

    InvasionCombatSession() = delete;

    static InvasionCombatState Current();

    // A fresh level: active, full health, nothing broken, a touch hits at once; raises Changed.
    static void BeginStage();
    // Inactive with no health; raises Changed.
    static void EndRun();
    // One more enemy broken; true once the level is cleared (inactive: false). Raises Changed only when
    // the count moved.
    static bool RecordEnemyDefeated();
    // A touch at game time currentTime (seconds) takes a life unless inactive, already defeated or within
    // a second of the last hit; an applied hit raises PlayerHit, then Changed.
    static InvasionContactResult TryApplyContact(float currentTime);

    static float ContactRadius(float visualRadius) { return InvasionMotion::ContactRadius(visualRadius); }
    // Every live enemy is in range, wherever the player is.
    static bool IsWithinTargetingRange(engine::Vector3 playerPosition, const TargetModel* target);
    static engine::Vector3 MoveEnemyTowardPlayer(engine::Vector3 enemyPosition, engine::Vector3 playerPosition,
                                                 float deltaTime) {
        return InvasionMotion::MoveEnemyTowardPlayer(enemyPosition, playerPosition, deltaTime);
    }
    static engine::Vector3 MovePlayerManually(engine::Vector3 currentPosition, engine::Vector3 desiredPosition,
                                              float moveSpeed, float deltaTime, const engine::Rect& worldBounds) {
        return InvasionMotion::MovePlayerManually(currentPosition, desiredPosition, moveSpeed, deltaTime, worldBounds);
    }

    static engine::Event<InvasionCombatState>& Changed();
    static engine::Event<InvasionContactResult>& PlayerHit();

    // Inactive, no subscribers.
    static void ResetStatics();
};

}  // namespace quorbit
