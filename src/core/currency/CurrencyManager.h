#pragma once
// One address for every currency by CurrencyType: amounts, adds, spends and affordability forwarded to
// the wallets, with the conversions between large numbers and integers, and one Changed event naming the
// currency. Every change is refused while the account gate is closed; a type value that names no currency
// reads as 0 and refuses every change. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>

#include "core/currency/CurrencyType.h"
#include "core/currency/ICurrencyAnalytics.h"
#include "core/currency/LaboratoryCurrencyType.h"
#include "core/managers/CoreManager.h"
#include "core/numbers/BigNumber.h"
#include "engine/core/Event.h"

namespace quorbit {

class CurrencyManager final : public CoreManager {
public:
    // Earnings of stars, training points and engine coins added with a source go to analytics; none
    // reports nothing.
    explicit CurrencyManager(std::shared_ptr<ICurrencyAnalytics> analytics = nullptr);
    // Leaves ServiceRootCurrency when installed there.
    ~CurrencyManager() override;

    // First call since construction or Clear: defines the framework wallet key "gold" (balance 0 when
    // none is stored) and relays every wallet's change to Changed. False and nothing done otherwise.
    bool Initialize() override;
    // Stops relaying, drops every subscriber of Changed and allows the next Initialize.
    void Clear() override;

    // AmountLong limited to the 32-bit range.
    std::int32_t Amount(CurrencyType type) const;
    // Gold and training points clamped to 64 bits, the integer currencies as stored; 0 for another value.
    std::int64_t AmountLong(CurrencyType type) const;
    // Gold and training points as large numbers, the integer currencies converted; zero for another value.
    BigNumber AmountBig(CurrencyType type) const;

    // Adds to the type's wallet: gold with the reason "currency_manager", cores with the source
    // "laboratory", the integer currencies limited to the 32-bit range. Nothing for a closed gate, a
    // zero amount or another value; a negative integer counts as zero.
    void Add(CurrencyType type, const BigNumber& amount);
    void Add(CurrencyType type, std::int64_t amount);
    // Add, then an analytics earn (source, amount, balance after) for stars, training points and engine
    // coins, reported whatever the wallet did with the amount.
    void Add(CurrencyType type, const BigNumber& amount, std::string_view analyticsSource);
    void Add(CurrencyType type, std::int64_t amount, std::string_view analyticsSource);
    // Spends from the type's wallet: gold with the reason "currency_manager", cores with the sink
    // "laboratory_research". False for a closed gate, a short balance or another value; a zero amount
    // follows the wallet (gold and cores refuse it, the others accept it).
    bool TrySpend(CurrencyType type, const BigNumber& amount);
    bool TrySpend(CurrencyType type, std::int64_t amount);
    // Gold asks its wallet (always true while the simulator runs); every other type AmountBig >= amount.
    bool CanAfford(CurrencyType type, const BigNumber& amount) const;
    bool CanAfford(CurrencyType type, std::int64_t amount) const;

    // The value limited to the 32-bit range.
    static std::int32_t ClampToInt(std::int64_t value);
    // PurpleCore … YellowCore; throws std::out_of_range ("type") for a value that names no core.
    static CurrencyType ToCurrencyType(LaboratoryCurrencyType type);

    // (currency), raised after a wallet stored a change while the manager is initialised; a handler's
    // error reaches the wallet's caller.
    engine::Event<CurrencyType>& Changed() { return changed_; }

private:
    std::shared_ptr<ICurrencyAnalytics> analytics_;
    engine::Event<CurrencyType> changed_;
    engine::ScopedConnection<> goldChanged_;
    engine::ScopedConnection<std::int32_t> starsChanged_;
    engine::ScopedConnection<std::int32_t> rubyChanged_;
    engine::ScopedConnection<> trainingChanged_;
    engine::ScopedConnection<std::int32_t> engineCoinsChanged_;
    engine::ScopedConnection<LaboratoryCurrencyType, std::int32_t> laboratoryChanged_;
};

}  // namespace quorbit
