/*
 * Zeroes the clear count stored under the challenge name and drops its active-entry record, then
 * stamps version 1 and saves, so that a later start returns early.
 */
#include "core/boot/ChallengeProgressResetBootStep.h"

#include "core/data/ContentType.h"
#include "core/save/ProcessPlayerData.h"
#include "framework/save/Save.h"

namespace quorbit {

engine::Task<void> ChallengeProgressResetBootStep::RunAsync() {
    PlayerData& data = ProcessPlayerData();
    if (data.ChallengeProgressResetVersion.Value() >= 1) co_return;
    const std::string challenge = EnumName(ContentType::Challenge);
    data.ContentClears.Set(challenge, 0);
    data.ContentEntryActive.Remove(challenge);
    data.ChallengeProgressResetVersion.SetValue(1);
    halvicorn::Save::SaveAll();
}

}  // namespace quorbit
