#pragma once
// Why a weekly boss battle or sweep could not start. The values are the model's codes.

namespace quorbit {

enum class WeeklyBossEntryFailure {
    None = 0,
    AccountLocked = 1,          // value changes are not allowed now
    LockedByProgress = 2,       // the weekly boss is not unlocked
    ServerTimeUnavailable = 3,  // no trusted server time; a synchronisation was requested
    RunAlreadyActive = 4,       // a run is active (the content controller also uses it while a switch is pending)
    InactiveDay = 5,            // the tower is not today's
    NoRemainingEntry = 6,       // today's entries are used
    NoSelectedWeapon = 7,       // today's tower has no selected weapon that is still owned
    InvalidFloor = 8,           // the floor is not playable or not allowed
};

}  // namespace quorbit
