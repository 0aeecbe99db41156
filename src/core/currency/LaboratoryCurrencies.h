#pragma once
// The laboratory cores in PlayerData.LaboratoryCurrencies (core name → amount). Every change is refused
// while the account gate is closed; each stored change raises Changed, asks for a deferred save through
// PlayerSaveDirtySignal and is reported to analytics. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/currency/ICurrencyAnalytics.h"
#include "core/currency/LaboratoryCurrencyType.h"
#include "core/save/PlayerData.h"
#include "engine/core/Event.h"

namespace quorbit {

class LaboratoryCurrencies {
public:
    LaboratoryCurrencies() = delete;

    // The LaboratoryCurrencies save field.
    static PlayerData::IntMap& State();
    // The stored amount, at least 0; 0 when the core has no entry.
    static std::int32_t Amount(LaboratoryCurrencyType type);
    // Adds, saturating at the largest 32-bit value; true when the balance grew. False, changing
    // nothing, for an amount ≤ 0 or a closed gate.
    static bool Add(LaboratoryCurrencyType type, std::int32_t amount, std::string_view source);
    // False, changing nothing, for an amount ≤ 0, a closed gate or too small a balance.
    static bool TrySpend(LaboratoryCurrencyType type, std::int32_t amount, std::string_view sink);

    // The save key: the member name ("PurpleCore"), or the number of a value that names no member.
    static std::string Key(LaboratoryCurrencyType type);
    // "purple_core", "green_core", "pink_core", "yellow_core"; "laboratory_core" for any other value.
    static std::string_view AnalyticsKey(LaboratoryCurrencyType type);
    // A member name, trimmed and ignoring case; false (type unchanged) otherwise.
    static bool TryParse(std::string_view value, LaboratoryCurrencyType& type);

    // (core, new amount), raised after every stored change; a handler's error reaches the caller.
    static engine::Event<LaboratoryCurrencyType, std::int32_t>& Changed();
    // Where earnings and spendings are reported; none reports nothing.
    static void SetAnalytics(std::shared_ptr<ICurrencyAnalytics> analytics);

    // No subscribers, no analytics.
    static void ResetStatics();
};

}  // namespace quorbit
