#pragma once
// The target services in use: the field's own unless the modes or a test installed others. Main thread only.

#include <memory>

#include "stage/spawning/IStageTargetServices.h"

namespace quorbit {

// What the field answers without the modes: the stage's monster statistics, the formula rows, the season
// pass's kill report and the payouts through Rewards. No content has formation waves or a chasing boss,
// milky-way reads throw std::logic_error "Missing required MilkyWay design." and invasion defeats go
// nowhere; the modes derive their answers from it.
class FieldStageTargetServices : public IStageTargetServices {
public:
    bool UsesFormationWaves(ContentType content) const override;
    bool UsesBossChase(ContentType content) const override;
    BigNumber MonsterHp(int stage, int variant) const override;
    BigNumber MonsterDropGold(int stage, int variant) const override;
    BigNumber BossHp(int stage) const override;
    std::optional<BossRow> BossContentRow(int level) const override;
    std::optional<InvasionRow> InvasionContentRow(int level) const override;
    BigNumber ChallengeMonsterHp(int level, int variant) const override;
    int MilkyWayVariant(int targetIndex) const override;
    BigNumber MilkyWayHp(int targetIndex) const override;
    engine::Decimal MilkyWayReward(int targetIndex) const override;
    engine::Vector2 MilkyWaySize(int targetIndex) const override;
    int MilkyWayStageOfTarget(int targetIndex) const override;
    int MilkyWayChildStartIndex(int parentIndex) const override;
    int MilkyWaySplitCount(int generation) const override;

    void RecordInvasionEnemyDefeated() override;
    void ReportKillEnemy(int amount) override;
    void AddMilkyWayReward(const engine::Decimal& amount) override;
    void GrantReward(std::string_view id, const BigNumber& fallbackGold) override;
};

class StageTargetServices {
public:
    StageTargetServices() = delete;

    static IStageTargetServices& Current();
    // None puts the field's own back.
    static void Install(std::shared_ptr<IStageTargetServices> services);

    // The field's own.
    static void ResetStatics();
};

}  // namespace quorbit
