/*
 * Merges the stage's and the season pass's events into one change event; the lit state is not
 * stored but read from the season pass at each query.
 */
#include "ui/reddot/MissionClaimableProvider.h"

#include "progression/SeasonPass.h"
#include "progression/Stage.h"

namespace quorbit {

MissionClaimableProvider::MissionClaimableProvider()
    : stageChanged_(Stage::Changed(), [this] { changed_.Raise(); }),
      claimableChanged_(SeasonPass::ClaimableChanged(), [this] { changed_.Raise(); }) {}

bool MissionClaimableProvider::IsActive() const { return SeasonPass::HasClaimableReward(); }

void MissionClaimableProvider::Dispose() {
    stageChanged_.Disconnect();
    claimableChanged_.Disconnect();
}

}  // namespace quorbit
