/*
 * Answers what a target of one content and stage is worth and how tough it is, by choosing between
 * the formation's variant map and the services. Variant feeds the hit points of idle, challenge
 * and other default content and the idle gold, so a change to it shifts those numbers too. Reward
 * and RewardId are stored on the model at spawn and read back from it by GrantReward when it
 * breaks.
 */
#include "stage/spawning/StageTargetRules.h"

#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "engine/core/Statics.h"
#include "engine/text/Format.h"
#include "progression/GameplayEvents.h"
#include "progression/Stage.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

namespace {

ENGINE_REGISTER_STATICS(Game, &StageTargetRules::ResetStatics);

// Being noreturn, it lets the callers read a row or value straight after the check.
[[noreturn]] void Missing(const std::string& message) { throw std::logic_error(message); }

}  // namespace

StageTargetRules::StageTargetRules(ContentType content, int stage, std::optional<std::vector<int>> variantMap,
                                   IStageTargetServices& services)
    : content_(content), stage_(stage), variantMap_(std::move(variantMap)), services_(services) {
    // The row is read once here, but a missing one raises only when BossHp is asked for it.
    if (content_ == ContentType::Boss) bossRow_ = services_.BossContentRow(stage_);
}

// With a map of {0, 2}, index 0 gives 1 because the entry is raised to 1, and index 1 gives 2.
// Index 2 lies outside the map and, except in the milky way, gives 2 % 3 + 1 = 3. A negative index
// skips the map.
int StageTargetRules::Variant(int index, bool boss) const {
    if (boss) return 0;
    if (index >= 0 && variantMap_ && static_cast<std::size_t>(index) < variantMap_->size()) {
        return std::max(1, (*variantMap_)[static_cast<std::size_t>(index)]);
    }
    if (content_ == ContentType::MilkyWay) return services_.MilkyWayVariant(index);
    return std::abs(index) % 3 + 1;
}

BigNumber StageTargetRules::Hp(int index, bool boss) const {
    if (boss) return BossHp();
    switch (content_) {
        case ContentType::Invasion: {
            // An invasion row holds one value for all its normal targets, so the index plays no
            // part.
            const std::optional<InvasionRow> row = services_.InvasionContentRow(stage_);
            const std::string label = Stage::Label(stage_);
            if (!row) Missing("Missing required Invasion row '" + label + "'.");
            if (row->MonsterHp.IsZero()) Missing("Invasion row '" + label + "' has no MonsterHp.");
            return row->MonsterHp;
        }
        case ContentType::Challenge: {
            BigNumber hp = services_.ChallengeMonsterHp(stage_, Variant(index, false));
            if (hp.IsZero()) {
                Missing(
                    engine::Format("Missing required Challenge monster HP for level {0}, target {1}.", stage_, index));
            }
            return hp;
        }
        case ContentType::MilkyWay:
            // Milky-way hit points are passed on as the services give them, without the zero check
            // of the other cases.
            return services_.MilkyWayHp(index);
        default: {
            // Idle and the boss content's normal targets end up here. The services report missing
            // statistics as zero, so zero is treated as an error, not as a target without health.
            BigNumber hp = services_.MonsterHp(stage_, Variant(index, false));
            if (hp.IsZero()) {
                Missing(engine::Format("Missing required monster HP for stage {0}, target {1}.", stage_, index));
            }
            return hp;
        }
    }
}

BigNumber StageTargetRules::BossHp() const {
    BigNumber hp;
    if (content_ == ContentType::Boss) {
        if (!bossRow_) Missing(engine::Format("Missing required Boss row '{0}'.", stage_));
        if (bossRow_->BossHp.IsZero()) Missing(engine::Format("Boss row '{0}' has no BossHp.", stage_));
        hp = bossRow_->BossHp;
    } else {
        hp = services_.BossHp(stage_);
    }
    // Only the services' value can still be zero here, since the row's was checked above.
    if (hp.IsZero()) Missing(engine::Format("Missing required boss HP for stage {0}.", stage_));
    return hp;
}

BigNumber StageTargetRules::Reward(int index, bool boss) const {
    if (boss || content_ != ContentType::Idle) return BigNumber::Zero;
    return services_.MonsterDropGold(stage_, Variant(index, false));
}

std::string StageTargetRules::RewardId(int index) const {
    if (content_ != ContentType::MilkyWay) return {};
    const engine::Decimal reward = services_.MilkyWayReward(index);
    // The amount travels on the model as text, and GrantReward parses it back.
    return reward > engine::Decimal{} ? reward.ToString() : std::string{};
}

engine::Color StageTargetRules::Color(bool boss) const {
    if (boss) return {0.8f, 0.3f, 0.3f, 1};
    switch (content_) {
        case ContentType::MilkyWay:
            return {0.4f, 0.7f, 0.85f, 1};
        case ContentType::Challenge:
            return {0.55f, 0.55f, 0.55f, 1};
        case ContentType::Invasion:
            return {0.45f, 0.65f, 0.45f, 1};
        default:
            return {0.55f, 0.45f, 0.3f, 1};
    }
}

void StageTargetRules::GrantReward(const TargetModel* target) const {
    if (target == nullptr) return;
    services_.ReportKillEnemy(1);
    // Listeners run before the payout, and also for a target that pays nothing.
    EnemyDefeated().Raise();
    if (content_ == ContentType::MilkyWay && !target->RewardId().empty()) {
        if (const std::optional<engine::Decimal> amount = engine::Decimal::TryParse(target->RewardId())) {
            services_.AddMilkyWayReward(*amount);
        }
        // A milky-way key that does not parse ends here as well, without falling back to gold.
        return;
    }
    if (!target->Reward().IsZero()) services_.GrantReward(target->RewardId(), target->Reward());
}

// The progression services that follow play listen there.
engine::Event<>& StageTargetRules::EnemyDefeated() { return GameplayEvents::EnemyDefeated(); }

// This clears the event in GameplayEvents itself, so listeners that subscribed there directly are
// dropped too.
void StageTargetRules::ResetStatics() { EnemyDefeated().Clear(); }

}  // namespace quorbit
