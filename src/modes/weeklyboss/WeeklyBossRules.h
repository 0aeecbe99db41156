#pragma once
// The fixed rules of the weekly boss tower: the arena's grid, the battle's limits, and per tower day the
// favoured weapon type with its damage bonus and the boss's movement pattern. A day outside 1…7 gives
// Projectile, FigureEight and no rotation.

#include "core/data/WeaponType.h"
#include "core/numbers/BigNumber.h"
#include "framework/idle/UtcCalendar.h"
#include "modes/weeklyboss/WeeklyBossTowerDay.h"

namespace quorbit {

enum class WeeklyBossMovementPattern { Reflect = 0, FigureEight = 1, SplitHorizontal = 2 };

class WeeklyBossRules {
public:
    WeeklyBossRules() = delete;

    // The arena's cell is the playfield's shorter side / ArenaGridColumns.
    static constexpr int ArenaGridColumns = 8;
    static constexpr int ArenaGridRows = 8;
    // Every boss footprint is a cell mask of this size.
    static constexpr int FootprintColumns = 5;
    static constexpr int FootprintRows = 5;
    // Entries a day, shared by every tower.
    static constexpr int DailyEntryLimit = 3;
    static constexpr int BattleDurationSeconds = 120;
    // Damage factor of the day's favoured weapon type.
    static constexpr double FavoredWeaponDamageMultiplier = 1.2;
    static constexpr int ResetHourUtc = 0;

    // The weekday of utcNow's UTC date: Monday 1 … Sunday 7.
    static WeeklyBossTowerDay TowerDay(halvicorn::UtcTime utcNow);
    // Today's tower from the server clock; without trusted time, requests a synchronisation and gives
    // false with day 0.
    static bool TryGetActiveTower(WeeklyBossTowerDay& day);

    // Projectile, Spread, Pierce, Explode, ThreeAttack, Missile, Laser from Monday to Sunday.
    static WeaponType FavoredWeapon(WeeklyBossTowerDay day);
    // Reflect on Monday and Saturday, SplitHorizontal on Friday, FigureEight otherwise.
    static WeeklyBossMovementPattern Movement(WeeklyBossTowerDay day);
    // The boss sprite turns (only its picture, not its footprint) on Monday and Saturday.
    static bool RotatesVisualOnly(WeeklyBossTowerDay day);
    // The boss is loose parts, each drawn on its own, on the SplitHorizontal day.
    static bool DrawnInParts(WeeklyBossTowerDay day);
    static WeeklyBossEntryToken EntryToken(WeeklyBossTowerDay day);

    // The damage one cell takes: baseDamage × FavoredWeaponDamageMultiplier for the day's favoured type.
    static BigNumber PerCellDamage(const BigNumber& baseDamage, WeaponType weaponType, WeeklyBossTowerDay day);
    // PerCellDamage × hitCells; zero for no cell hit or zero base damage.
    static BigNumber TotalDamage(const BigNumber& baseDamage, int hitCells, WeaponType weaponType,
                                 WeeklyBossTowerDay day);
};

}  // namespace quorbit
