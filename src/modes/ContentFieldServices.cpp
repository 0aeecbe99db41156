/*
 * Answers the stage field's and the target spawner's questions by forwarding them to the content
 * rules, the pattern and milky-way designs and the invasion combat session. The two classes keep
 * no state of their own here, so an answer follows whatever the tables and sessions hold at the
 * time of the call. Most calls are plain reads; an invasion contact, a defeated invasion enemy and
 * a milky-way reward instead act on a running session.
 */
#include "modes/ContentFieldServices.h"

#include "modes/ContentRules.h"
#include "modes/MilkyWayRewardSession.h"
#include "modes/design/ContentPatternDesign.h"
#include "modes/design/MilkyWayDesign.h"
#include "modes/invasion/InvasionCombatSession.h"

namespace quorbit {

bool ContentStageFieldServices::IsTimeOverSuccess(ContentType content) const {
    return ContentRules::IsTimeOverSuccess(content);
}

bool ContentStageFieldServices::UsesLineStream(ContentType content) const {
    return ContentPatternDesign::UsesLineStream(content);
}

// The field's own value travels along as the fallback, here and in the speed and viewport queries,
// so the pattern design settles which one applies.
int ContentStageFieldServices::Columns(ContentType content, int fallback) const {
    return ContentPatternDesign::Columns(content, fallback);
}

bool ContentStageFieldServices::PushesLineToBottom(ContentType content) const {
    return ContentPatternDesign::PushesLineToBottom(content);
}

float ContentStageFieldServices::HoldViewportY(ContentType content, float fallback) const {
    return ContentPatternDesign::HoldViewportY(content, fallback);
}

float ContentStageFieldServices::IntroDuration(ContentType content) const {
    return ContentPatternDesign::IntroDuration(content);
}

float ContentStageFieldServices::MoveSpeed(ContentType content, float fallback) const {
    return ContentPatternDesign::MoveSpeed(content, fallback);
}

float ContentStageFieldServices::ResolveFailViewportY(ContentType content, float playerViewportY,
                                                      float fallback) const {
    return ContentPatternDesign::ResolveFailViewportY(content, playerViewportY, fallback);
}

float ContentStageFieldServices::InvasionProgress01() const { return InvasionCombatSession::Current().Progress01(); }

// Copies the session's result into the field's own contact type, which keeps the field free of the
// invasion types.
IStageFieldServices::InvasionContact ContentStageFieldServices::TryApplyInvasionContact(float time) {
    const InvasionContactResult result = InvasionCombatSession::TryApplyContact(time);
    return {.Applied = result.Applied, .Defeated = result.Defeated};
}

bool ContentStageTargetServices::UsesFormationWaves(ContentType content) const {
    return ContentPatternDesign::UsesFormationWaves(content);
}

bool ContentStageTargetServices::UsesBossChase(ContentType content) const {
    return ContentPatternDesign::UsesBossChase(content);
}

int ContentStageTargetServices::MilkyWayVariant(int targetIndex) const { return MilkyWayDesign::Variant(targetIndex); }

BigNumber ContentStageTargetServices::MilkyWayHp(int targetIndex) const { return MilkyWayDesign::Hp(targetIndex); }

engine::Decimal ContentStageTargetServices::MilkyWayReward(int targetIndex) const {
    return MilkyWayDesign::Reward(targetIndex);
}

engine::Vector2 ContentStageTargetServices::MilkyWaySize(int targetIndex) const {
    return MilkyWayDesign::Size(targetIndex);
}

int ContentStageTargetServices::MilkyWayStageOfTarget(int targetIndex) const {
    return MilkyWayDesign::StageOfTarget(targetIndex);
}

int ContentStageTargetServices::MilkyWayChildStartIndex(int parentIndex) const {
    return MilkyWayDesign::ChildStartIndex(parentIndex);
}

// The split count is read from the design row of the generation, not from a target index as in the
// queries above.
int ContentStageTargetServices::MilkyWaySplitCount(int generation) const {
    return MilkyWayDesign::StageRow(generation).SplitCount;
}

// Amounts gathered here are what ContentRules::RewardFor claims when the milky way is cleared.
void ContentStageTargetServices::AddMilkyWayReward(const engine::Decimal& amount) {
    MilkyWayRewardSession::Add(amount);
}

void ContentStageTargetServices::RecordInvasionEnemyDefeated() { InvasionCombatSession::RecordEnemyDefeated(); }

}  // namespace quorbit
