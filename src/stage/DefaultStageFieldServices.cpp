/*
 * Answers the field's questions by forwarding to the main stage, the speed boost and the field
 * tuning. It caches nothing, so each call asks the source afresh.
 */
#include "stage/DefaultStageFieldServices.h"

#include "progression/Stage.h"
#include "progression/TimeX2Boost.h"
#include "world/config/StageFieldTuning.h"

namespace quorbit {

float DefaultStageFieldServices::GameplaySpeedMultiplier() const { return TimeX2Boost::GameplaySpeedMultiplier(); }

// The content type is ignored: every content gets the air-shooter wave's intro duration.
float DefaultStageFieldServices::IntroDuration(ContentType) const {
    return StageFieldTuning::AirShooterWaveIntroDuration();
}

void DefaultStageFieldServices::PrepareOnlineStageAdvance() { Stage::PrepareOnlineStageAdvance(); }

void DefaultStageFieldServices::BeginResultPresentation(bool cleared) { Stage::BeginResultPresentation(cleared); }

bool DefaultStageFieldServices::IsResultPresentationPlaying() const { return Stage::IsResultPresentationPlaying(); }

}  // namespace quorbit
