#pragma once
// The player's medals. They are not equipped: every owned medal adds its critical chance and damage. They
// are drawn, a few times per server day for free and otherwise for stars, up to the configured capacity,
// and two of one grade merge into a random medal of the next grade. Every change raises Changed, then
// saves. Main thread only.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/data/WeaponGrade.h"
#include "engine/core/Event.h"
#include "progression/MedalInstance.h"

namespace quorbit {

class Medals {
public:
    Medals() = delete;

    // The shop's daily free counter of medal draws.
    static constexpr std::string_view FreeDrawKey = "medal_draw";

    // Decoded medals in stored order, after the legacy migration and the clean-up.
    static std::vector<MedalInstance> Owned();
    // The inventory grid; a call of MaxOwned cells or more stores the cells; nothing is ever deleted.
    static std::vector<MedalInstance> InventorySlots(int count);
    // The saved inventory cell, or -1.
    static int InventorySlotOf(std::int32_t id);

    // The configuration values; each throws DrawConfigError for a broken configuration.
    static int MaxOwned();
    static int DrawCost();
    static int DailyFreeDrawLimit();

    static bool IsFull();
    // Not full, or two owned medals of one grade below ZZZ.
    static bool CanEventuallyDraw();
    // False without the service root's shop; else whether today's free draws are below the limit.
    static bool HasFreeDraw();
    // Today's free draws; the limit without the shop.
    static int FreeDrawsUsedToday();
    static int FreeDrawsRemaining();
    static bool CanDrawWithStars();
    // Some owned medal's row has that grade or a higher one.
    static bool HasOwnedAtLeast(WeaponGrade grade);
    // Whether a medal of that row was ever owned, after the legacy migration.
    static bool IsDiscovered(std::string_view name);

    // Sums over the owned medals with rows, cached until a change or another save document: the chance in
    // percent limited to 0..100, the damage in percent at least 0.
    static float CritChance();
    static float CritMultiplier();

    // Draws run their checks and their roll before anything is counted or spent, so a full inventory, an
    // exhausted day or balance, a broken configuration or a roll without a row costs nothing (the last two
    // throw DrawConfigError). Drawn follows with true for a free draw, false for a star draw.
    static bool DrawFree();
    static bool DrawWithStars();
    // A star draw whose price the caller has already taken.
    static bool GrantPremiumDrawn();
    // A premium roll added without Drawn.
    static bool GrantDrawn();
    // One medal of the named row; false for an empty or unknown name or a full inventory.
    static bool Grant(std::string_view name);

    // Two medals whose rows share a grade below ZZZ become a random medal of the next grade in the cell
    // resultSlot (clamped to MaxOwned); false when the table has no row of that grade.
    static bool Merge(std::int32_t idA, std::int32_t idB, int resultSlot);
    // Merge into FirstAvailableSlotNear.
    static bool Merge(std::int32_t idA, std::int32_t idB);
    // The first medal's saved cell, else the second's, else 0.
    static int FirstAvailableSlotNear(std::int32_t idA, std::int32_t idB);
    // Stores the cell, clamped to MaxOwned, of an owned medal.
    static bool MoveToInventoryIndex(std::int32_t id, int index);
    // Exchanges the saved cells of two owned medals that both have one.
    static bool SwapInventory(std::int32_t idA, std::int32_t idB);

    // Marks the critical sums stale and raises Changed, without saving.
    static void NotifyChanged();

    static engine::Event<>& Changed();
    // (free) after a free or star draw.
    static engine::Event<bool>& Drawn();

    static void ResetStatics();
};

}  // namespace quorbit
