/*
 * Holds the one services object through which targets get their health, rewards and content rules.
 * The default object passes these questions on to the stage formulas, the design data, the season
 * pass and the rewards. Install swaps the object, and a null argument brings in a new default, so
 * the pointer is never null and Current can dereference it unchecked.
 */
#include "field/spawning/StageTargetServices.h"

#include <stdexcept>
#include <utility>

#include "core/data/FormulaGameData.h"
#include "core/rewards/Rewards.h"
#include "engine/core/Statics.h"
#include "progression/SeasonPass.h"
#include "progression/Stage.h"

namespace quorbit {

namespace {

// Keeps no state of its own, so replacing one instance with another loses nothing.
class GameStageTargetServices final : public IStageTargetServices {
public:
    bool UsesFormationWaves(ContentType) const override { return false; }
    bool UsesBossChase(ContentType) const override { return false; }
    BigNumber MonsterHp(int stage, int variant) const override { return Stage::MonsterHp(stage, variant); }
    BigNumber MonsterDropGold(int stage, int variant) const override { return Stage::MonsterDropGold(stage, variant); }
    BigNumber BossHp(int stage) const override { return Stage::BossHp(stage); }
    std::optional<BossRow> BossContentRow(int level) const override { return FormulaGameData::Boss(level); }
    std::optional<InvasionRow> InvasionContentRow(int level) const override { return FormulaGameData::Invasion(level); }
    BigNumber ChallengeMonsterHp(int level, int variant) const override {
        return FormulaGameData::ChallengeMonsterHp(level, variant);
    }
    // The milky-way members throw instead of returning a made-up value, so a wrong call shows up
    // at once.
    int MilkyWayVariant(int) const override { MissingMilkyWay(); }
    BigNumber MilkyWayHp(int) const override { MissingMilkyWay(); }
    engine::Decimal MilkyWayReward(int) const override { MissingMilkyWay(); }
    engine::Vector2 MilkyWaySize(int) const override { MissingMilkyWay(); }
    int MilkyWayStageOfTarget(int) const override { MissingMilkyWay(); }
    int MilkyWayChildStartIndex(int) const override { MissingMilkyWay(); }
    int MilkyWaySplitCount(int) const override { MissingMilkyWay(); }

    // Accepts the call and records nothing, unlike the kill report below, which reaches the season
    // pass.
    void RecordInvasionEnemyDefeated() override {}
    void ReportKillEnemy(int amount) override { SeasonPass::ReportKillEnemy(amount); }
    void AddMilkyWayReward(const engine::Decimal&) override { MissingMilkyWay(); }
    void GrantReward(std::string_view id, const BigNumber& fallbackGold) override { Rewards::Grant(id, fallbackGold); }

private:
    // Being noreturn lets the overrides that return a value end with this call and no return
    // statement.
    [[noreturn]] static void MissingMilkyWay() { throw std::logic_error("Missing required MilkyWay design."); }
};

// Returns the pointer itself by reference so that Install can replace it; the default is made on
// first use.
std::shared_ptr<IStageTargetServices>& Installed() {
    static std::shared_ptr<IStageTargetServices> services = std::make_shared<GameStageTargetServices>();
    return services;
}

ENGINE_REGISTER_STATICS(Game, &StageTargetServices::ResetStatics);

}  // namespace

IStageTargetServices& StageTargetServices::Current() { return *Installed(); }

// The previous object is released here unless someone else shares it, so a reference taken from
// Current must not be kept across an install.
void StageTargetServices::Install(std::shared_ptr<IStageTargetServices> services) {
    Installed() = services ? std::move(services) : std::make_shared<GameStageTargetServices>();
}

// Going through Install drops a test's services and makes a new default.
void StageTargetServices::ResetStatics() { Install(nullptr); }

}  // namespace quorbit
