/*
 * Derives the tower day from a UTC time and answers every per-day question from that day alone,
 * keeping no state between calls. The visual rules build on each other: Movement asks
 * RotatesVisualOnly first and DrawnInParts asks Movement, so a day's path and the way it is drawn
 * agree. TotalDamage likewise takes its bonus from PerCellDamage.
 */
#include "modes/weeklyboss/WeeklyBossRules.h"

#include <chrono>

#include "online/ServerClock.h"

namespace quorbit {

WeeklyBossTowerDay WeeklyBossRules::TowerDay(halvicorn::UtcTime utcNow) {
    // The ISO encoding counts Sunday as 7, not 0, which is what makes the cast land on the enum's
    // numbers.
    return static_cast<WeeklyBossTowerDay>(std::chrono::weekday(halvicorn::UtcDay(utcNow)).iso_encoding());
}

bool WeeklyBossRules::TryGetActiveTower(WeeklyBossTowerDay& day) {
    halvicorn::UtcTime now;
    if (!ServerClock::TryGetUtcNow(now)) {
        ServerClock::RequestSynchronization();
        // Day 0 is no member, so a caller that ignores the result is not left with an older day.
        day = WeeklyBossTowerDay{};
        return false;
    }
    day = TowerDay(now);
    return true;
}

WeaponType WeeklyBossRules::FavoredWeapon(WeeklyBossTowerDay day) {
    switch (day) {
        case WeeklyBossTowerDay::Tuesday:
            return WeaponType::Spread;
        case WeeklyBossTowerDay::Wednesday:
            return WeaponType::Pierce;
        case WeeklyBossTowerDay::Thursday:
            return WeaponType::Explode;
        case WeeklyBossTowerDay::Friday:
            return WeaponType::ThreeAttack;
        case WeeklyBossTowerDay::Saturday:
            return WeaponType::Missile;
        case WeeklyBossTowerDay::Sunday:
            return WeaponType::Laser;
        // Monday arrives here too, along with any value outside the enum.
        default:
            return WeaponType::Projectile;
    }
}

WeeklyBossMovementPattern WeeklyBossRules::Movement(WeeklyBossTowerDay day) {
    if (RotatesVisualOnly(day)) return WeeklyBossMovementPattern::Reflect;
    if (day == WeeklyBossTowerDay::Friday) return WeeklyBossMovementPattern::SplitHorizontal;
    return WeeklyBossMovementPattern::FigureEight;
}

bool WeeklyBossRules::RotatesVisualOnly(WeeklyBossTowerDay day) {
    return day == WeeklyBossTowerDay::Monday || day == WeeklyBossTowerDay::Saturday;
}

bool WeeklyBossRules::DrawnInParts(WeeklyBossTowerDay day) {
    return Movement(day) == WeeklyBossMovementPattern::SplitHorizontal;
}

WeeklyBossEntryToken WeeklyBossRules::EntryToken(WeeklyBossTowerDay day) {
    // Works only while both enums share their numbers: Friday, 5, gives Battery5.
    return static_cast<WeeklyBossEntryToken>(static_cast<int>(day));
}

BigNumber WeeklyBossRules::PerCellDamage(const BigNumber& baseDamage, WeaponType weaponType, WeeklyBossTowerDay day) {
    return weaponType == FavoredWeapon(day) ? baseDamage * FavoredWeaponDamageMultiplier : baseDamage;
}

BigNumber WeeklyBossRules::TotalDamage(const BigNumber& baseDamage, int hitCells, WeaponType weaponType,
                                       WeeklyBossTowerDay day) {
    // A negative cell count ends here as well and so cannot turn into negative damage. With base
    // 100 and 3 cells, the favoured type gives 100 × 1.2 × 3 = 360, another type 300.
    if (hitCells <= 0 || baseDamage.IsZero()) return BigNumber::Zero;
    return PerCellDamage(baseDamage, weaponType, day) * static_cast<double>(hitCells);
}

}  // namespace quorbit
