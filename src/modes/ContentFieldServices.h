#pragma once
// The field's services as the game's modes answer them, from the content rules, the content patterns and
// the milky-way design; what the modes do not decide stays the field's own. Main thread only.
#include "stage/DefaultStageFieldServices.h"
#include "stage/spawning/StageTargetServices.h"

namespace quorbit {

class ContentStageFieldServices final : public DefaultStageFieldServices {
public:
    using DefaultStageFieldServices::DefaultStageFieldServices;

    bool IsTimeOverSuccess(ContentType content) const override;
    bool UsesLineStream(ContentType content) const override;
    int Columns(ContentType content, int fallback) const override;
    bool PushesLineToBottom(ContentType content) const override;
    float HoldViewportY(ContentType content, float fallback) const override;
    float IntroDuration(ContentType content) const override;
    float MoveSpeed(ContentType content, float fallback) const override;
    float ResolveFailViewportY(ContentType content, float playerViewportY, float fallback) const override;

    // The invasion combat session's.
    float InvasionProgress01() const override;
    InvasionContact TryApplyInvasionContact(float time) override;
};

class ContentStageTargetServices final : public FieldStageTargetServices {
public:
    bool UsesFormationWaves(ContentType content) const override;
    bool UsesBossChase(ContentType content) const override;
    int MilkyWayVariant(int targetIndex) const override;
    BigNumber MilkyWayHp(int targetIndex) const override;
    engine::Decimal MilkyWayReward(int targetIndex) const override;
    engine::Vector2 MilkyWaySize(int targetIndex) const override;
    int MilkyWayStageOfTarget(int targetIndex) const override;
    int MilkyWayChildStartIndex(int parentIndex) const override;
    int MilkyWaySplitCount(int generation) const override;
    void AddMilkyWayReward(const engine::Decimal& amount) override;
    // Counts on the invasion combat session.
    void RecordInvasionEnemyDefeated() override;
};

}  // namespace quorbit
