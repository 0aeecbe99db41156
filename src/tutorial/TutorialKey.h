/*
 * Gives each tutorial a fixed number and pairs it with its text name, so that code can use the
 * enum while stored data uses the name. The enum and the name list are kept in step by hand.
 */
#pragma once
// The guided tutorials; their member names key PlayerData.TutorialCompleted.

#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"

namespace quorbit {

// A new member also needs an entry in the list below, as the compiler does not report a missing
// one.
enum class TutorialKey {
    None = 0,
    Intro = 1,
    WeaponIntro = 2,
    EngineIntro = 3,
    TrainingIntro = 4,
    ChallengeUnlock = 5,
    BossUnlock = 6,
    MilkyWayUnlock = 7,
    InvasionUnlock = 8,
    MedalIntro = 9,
    ChallengeClearRecovery = 10,
    WeeklyBossUnlock = 11,
    LaboratoryUnlock = 12,
};

template <>
struct EnumMembers<TutorialKey> {
    // Renaming an entry changes the key looked up in TutorialCompleted, so completions stored
    // under the old name would no longer match.
    static constexpr std::pair<std::string_view, TutorialKey> List[] = {
        {"None", TutorialKey::None},
        {"Intro", TutorialKey::Intro},
        {"WeaponIntro", TutorialKey::WeaponIntro},
        {"EngineIntro", TutorialKey::EngineIntro},
        {"TrainingIntro", TutorialKey::TrainingIntro},
        {"ChallengeUnlock", TutorialKey::ChallengeUnlock},
        {"BossUnlock", TutorialKey::BossUnlock},
        {"MilkyWayUnlock", TutorialKey::MilkyWayUnlock},
        {"InvasionUnlock", TutorialKey::InvasionUnlock},
        {"MedalIntro", TutorialKey::MedalIntro},
        {"ChallengeClearRecovery", TutorialKey::ChallengeClearRecovery},
        {"WeeklyBossUnlock", TutorialKey::WeeklyBossUnlock},
        {"LaboratoryUnlock", TutorialKey::LaboratoryUnlock},
    };
};

}  // namespace quorbit
