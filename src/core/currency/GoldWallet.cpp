/*
 * Keeps gold as text in the player document and copies a clamped value to the framework wallet.
 * Adds and spends read through Load and write through Set, the one place that raises Changed. Load
 * can itself write, because it repairs missing or unreadable text.
 */
#include "core/currency/GoldWallet.h"

#include <limits>

#include "core/save/AccountRuntimeGate.h"
#include "core/save/ProcessPlayerData.h"
#include "core/simulator/SimulatorRuntime.h"
#include "engine/core/Statics.h"
#include "framework/currency/Wallet.h"

namespace quorbit {

namespace {
ENGINE_REGISTER_STATICS(Game, &GoldWallet::ResetStatics);
}

BigNumber GoldWallet::Amount() { return SimulatorRuntime::Active() ? SimulatorRuntime::InfiniteGold() : Load(); }

PlayerData::Text& GoldWallet::Field() { return ProcessPlayerData().GoldBig; }

BigNumber GoldWallet::Load() {
    PlayerData::Text& field = Field();
    BigNumber gold;
    if (field.Value() && BigNumber::TryParse(*field.Value(), gold)) return gold;

    // With no usable text, an older wallet balance of 250 becomes the gold and is written to both
    // stores. Repairs do not raise Changed.
    const std::int64_t legacy = LegacyWalletGold();
    if (legacy != 0) {
        gold = BigNumber::FromLong(legacy);
        field.SetValue(gold.ToString());
        halvicorn::Wallet::Set(WalletKey, gold.ToLongClamped(), "gold_migration");
        return gold;
    }
    field.SetValue("0");
    halvicorn::Wallet::Set(WalletKey, 0, "gold_init");
    return BigNumber::Zero;
}

void GoldWallet::Set(const BigNumber& value, std::string_view reason) {
    if (!AccountRuntimeGate::MutationAllowed() || SimulatorRuntime::Active()) return;
    // An equal value ends here, so subscribers hear only of real changes.
    if (value.Equals(Load())) return;
    // Both stores are written before the event, so a handler that reads the gold sees the new
    // value.
    Field().SetValue(value.ToString());
    halvicorn::Wallet::Set(WalletKey, value.ToLongClamped(), reason);
    Changed().Raise();
}

void GoldWallet::Add(const BigNumber& amount, std::string_view reason) {
    if (!AccountRuntimeGate::MutationAllowed() || SimulatorRuntime::Active() || amount.IsZero()) return;
    Set(Load() + amount, reason);
}

void GoldWallet::Add(std::int64_t amount, std::string_view reason) { Add(BigNumber::FromLong(amount), reason); }

bool GoldWallet::TrySpend(const BigNumber& amount, std::string_view reason) {
    if (!AccountRuntimeGate::MutationAllowed() || amount.IsZero()) return false;
    // Follows the gate and zero tests, so those still refuse a spend while the simulator runs.
    if (SimulatorRuntime::Active()) return true;
    const BigNumber gold = Load();
    // Rules out a negative result before the subtraction below.
    if (gold < amount) return false;
    Set(gold - amount, reason);
    return true;
}

bool GoldWallet::CanAfford(const BigNumber& amount) { return SimulatorRuntime::Active() || Load() >= amount; }

std::int64_t GoldWallet::AmountLongClamped() { return Amount().ToLongClamped(); }

std::int64_t GoldWallet::LegacyWalletGold() {
    const std::int64_t stored = halvicorn::Wallet::Get(WalletKey);
    return stored > 0 && stored != std::numeric_limits<std::int64_t>::max() ? stored : 0;
}

engine::Event<>& GoldWallet::Changed() {
    static engine::Event<> changed;
    return changed;
}

void GoldWallet::ResetStatics() { Changed().Clear(); }

}  // namespace quorbit
