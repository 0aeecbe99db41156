#pragma once
// Where one weekly boss battle stands. Cleared, TimedOut and Abandoned are final.

namespace quorbit {

enum class WeeklyBossBattleState { Ready = 0, Running = 1, Cleared = 2, TimedOut = 3, Abandoned = 4 };

constexpr bool IsFinished(WeeklyBossBattleState state) {
    return state == WeeklyBossBattleState::Cleared || state == WeeklyBossBattleState::TimedOut ||
           state == WeeklyBossBattleState::Abandoned;
}

}  // namespace quorbit
