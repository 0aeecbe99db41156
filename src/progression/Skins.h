#pragma once
// Owned and worn skins over PlayerData.OwnedSkins and EquippedSkin. Every owned skin adds its percentages,
// not only the worn one. Main thread only.

#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace quorbit {

struct SkinRow;

class Skins {
public:
    Skins() = delete;

    // The worn skin's name; empty for none.
    static std::string Equipped();
    static bool IsOwned(std::string_view name);
    static bool IsEquipped(std::string_view name);
    // Owned rows with a positive cost; 0 without a table.
    static int PurchasedCount();
    // True when some row has a positive cost and every such row is owned; false without a table.
    static bool OwnsAllPurchasable();

    // The table's first row; null without rows.
    static const SkinRow* DefaultRow();
    // The first row with a visual; null without one.
    static const SkinRow* DefaultVisualRow();
    // The row the player is drawn with: the worn row when it has a visual, else DefaultVisualRow, else the
    // worn row, else DefaultRow. Throws GameDataError "Missing required Skin row '<name>'." when a skin is
    // worn that has no row.
    static const SkinRow* EquippedRow();

    // Sums, in percent, over every owned skin; each throws GameDataError "Missing required Skin row
    // '<name>'." for an owned skin without a row.
    static float DamageBonus();
    static float CoolDownBonus();
    static float GoldMultiplierBonus();
    // 1 + bonus / 100 of the sums above.
    static float DamageMultiplier();
    static float AttackSpeedMultiplier();
    static float GoldMultiplier();

    // Owns the Skin table's first row and wears it when no skin is worn, then raises Changed and saves every
    // document. Throws GameDataError "Missing required Skin table rows." without rows.
    static void GrantDefault();
    // False for an unknown or owned skin, or when the stars are refused (a cost ≤ 0 spends nothing). Else
    // owns it, reports the spend, wears it when none is worn, raises Purchased then Changed and saves.
    static bool Purchase(std::string_view name);
    // False unless owned; else wears it, raises Changed and saves.
    static bool Equip(std::string_view name);

    // After every change.
    static engine::Event<>& Changed();
    // After a purchase, before Changed.
    static engine::Event<>& Purchased();

    static void ResetStatics();
};

}  // namespace quorbit
