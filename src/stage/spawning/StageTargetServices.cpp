/*
 * Keeps the one set of target services in use and supplies the default set. The default forwards
 * stage, boss, invasion and challenge questions to the formula data and payouts to the season pass
 * and rewards, while milky-way questions raise. Current reads a shared slot that Install replaces,
 * and the slot is refilled with a default rather than left null.
 */
#include "stage/spawning/StageTargetServices.h"

#include <stdexcept>
#include <utility>

#include "core/data/FormulaGameData.h"
#include "core/rewards/Rewards.h"
#include "engine/core/Statics.h"
#include "progression/SeasonPass.h"
#include "progression/Stage.h"

namespace quorbit {

namespace {

// Being noreturn, it lets the milky-way methods below do without a return value.
[[noreturn]] void MissingMilkyWay() { throw std::logic_error("Missing required MilkyWay design."); }

// The slot is made on first use, so it is ready whichever static initializer asks first. It is
// returned by reference so that Install can assign to it.
std::shared_ptr<IStageTargetServices>& Installed() {
    static std::shared_ptr<IStageTargetServices> services = std::make_shared<FieldStageTargetServices>();
    return services;
}

ENGINE_REGISTER_STATICS(Game, &StageTargetServices::ResetStatics);

}  // namespace

// Formation waves and boss chase are off for every content until other services are installed.
bool FieldStageTargetServices::UsesFormationWaves(ContentType) const { return false; }

bool FieldStageTargetServices::UsesBossChase(ContentType) const { return false; }

BigNumber FieldStageTargetServices::MonsterHp(int stage, int variant) const { return Stage::MonsterHp(stage, variant); }

BigNumber FieldStageTargetServices::MonsterDropGold(int stage, int variant) const {
    return Stage::MonsterDropGold(stage, variant);
}

BigNumber FieldStageTargetServices::BossHp(int stage) const { return Stage::BossHp(stage); }

// A missing row is passed on as none, and StageTargetRules raises once its hit points are needed.
std::optional<BossRow> FieldStageTargetServices::BossContentRow(int level) const {
    return FormulaGameData::Boss(level);
}

std::optional<InvasionRow> FieldStageTargetServices::InvasionContentRow(int level) const {
    return FormulaGameData::Invasion(level);
}

BigNumber FieldStageTargetServices::ChallengeMonsterHp(int level, int variant) const {
    return FormulaGameData::ChallengeMonsterHp(level, variant);
}

int FieldStageTargetServices::MilkyWayVariant(int) const { MissingMilkyWay(); }

BigNumber FieldStageTargetServices::MilkyWayHp(int) const { MissingMilkyWay(); }

engine::Decimal FieldStageTargetServices::MilkyWayReward(int) const { MissingMilkyWay(); }

engine::Vector2 FieldStageTargetServices::MilkyWaySize(int) const { MissingMilkyWay(); }

int FieldStageTargetServices::MilkyWayStageOfTarget(int) const { MissingMilkyWay(); }

int FieldStageTargetServices::MilkyWayChildStartIndex(int) const { MissingMilkyWay(); }

int FieldStageTargetServices::MilkyWaySplitCount(int) const { MissingMilkyWay(); }

// The defeat is dropped without raising, unlike the milky-way calls.
void FieldStageTargetServices::RecordInvasionEnemyDefeated() {}

void FieldStageTargetServices::ReportKillEnemy(int amount) { SeasonPass::ReportKillEnemy(amount); }

void FieldStageTargetServices::AddMilkyWayReward(const engine::Decimal&) { MissingMilkyWay(); }

void FieldStageTargetServices::GrantReward(std::string_view id, const BigNumber& fallbackGold) {
    Rewards::Grant(id, fallbackGold);
}

IStageTargetServices& StageTargetServices::Current() { return *Installed(); }

// The replaced services are destroyed unless someone else owns them, so a reference taken from
// Current earlier, such as the one StageTargetRules holds, must not be used afterwards.
void StageTargetServices::Install(std::shared_ptr<IStageTargetServices> services) {
    Installed() = services ? std::move(services) : std::make_shared<FieldStageTargetServices>();
}

void StageTargetServices::ResetStatics() { Install(nullptr); }

}  // namespace quorbit
