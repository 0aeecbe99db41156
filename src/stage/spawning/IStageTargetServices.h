#pragma once
// What target spawning, the target rules and breaks read and call outside the field: the content's
// pattern, the design values of each content's targets and the payouts of a kill. StageTargetServices
// holds the one in use.

#include <optional>
#include <string_view>

#include "core/data/ContentType.h"
#include "core/data/rows/BossRow.h"
#include "core/data/rows/InvasionRow.h"
#include "core/numbers/BigNumber.h"
#include "engine/math/Decimal.h"
#include "engine/math/Vector.h"

namespace quorbit {

class IStageTargetServices {
public:
    virtual ~IStageTargetServices() = default;

    // The content's pattern lays its targets out in formation waves; its boss chases the player.
    virtual bool UsesFormationWaves(ContentType content) const = 0;
    virtual bool UsesBossChase(ContentType content) const = 0;

    // The monster statistics of the stage's chapter; variant 1 or less is monster 1, above 2 monster 3.
    // Zero when there are none.
    virtual BigNumber MonsterHp(int stage, int variant) const = 0;
    virtual BigNumber MonsterDropGold(int stage, int variant) const = 0;
    virtual BigNumber BossHp(int stage) const = 0;
    // The boss content's and the invasion's row of a level; none when missing.
    virtual std::optional<BossRow> BossContentRow(int level) const = 0;
    virtual std::optional<InvasionRow> InvasionContentRow(int level) const = 0;
    virtual BigNumber ChallengeMonsterHp(int level, int variant) const = 0;
    // The milky-way design of a target index: variant 1 or 2, hit points, stone reward, square size.
    virtual int MilkyWayVariant(int targetIndex) const = 0;
    virtual BigNumber MilkyWayHp(int targetIndex) const = 0;
    virtual engine::Decimal MilkyWayReward(int targetIndex) const = 0;
    virtual engine::Vector2 MilkyWaySize(int targetIndex) const = 0;
    // The milky-way split tree: the generation (0..6) of a target index, the first child of a parent (-1 for
    // generation 6) and the children each target of a generation splits into.
    virtual int MilkyWayStageOfTarget(int targetIndex) const = 0;
    virtual int MilkyWayChildStartIndex(int parentIndex) const = 0;
    virtual int MilkyWaySplitCount(int generation) const = 0;

    // One invasion enemy down, for the invasion session.
    virtual void RecordInvasionEnemyDefeated() = 0;
    // One enemy killed, for the season pass.
    virtual void ReportKillEnemy(int amount) = 0;
    // Adds a positive amount to the milky-way run's total.
    virtual void AddMilkyWayReward(const engine::Decimal& amount) = 0;
    // The reward record with the id, else the fallback as gold with the gold bonuses.
    virtual void GrantReward(std::string_view id, const BigNumber& fallbackGold) = 0;
};

}  // namespace quorbit
