#pragma once
// The gold balance kept in memory for the benchmarks of what hears a gold change: the preference store's write
// at every change would swamp the listeners' cost on both sides of a ratio.

#include <memory>

#include "core/currency/GoldWallet.h"
#include "framework/currency/PreferenceCurrencyStorage.h"
#include "framework/currency/Wallet.h"
#include "support/FakeCurrencyPreferences.h"

namespace bench_support {

class InMemoryGold {
public:
    InMemoryGold() {
        halvicorn::Wallet::SetStorage(std::make_shared<halvicorn::PreferenceCurrencyStorage>(preferences_));
    }
    // Back to the preference store, which outlives this.
    ~InMemoryGold() { halvicorn::Wallet::SetStorage(nullptr); }
    InMemoryGold(const InMemoryGold&) = delete;
    InMemoryGold& operator=(const InMemoryGold&) = delete;

    // Flips the balance between two values a coin apart, far above every cost: nothing shown changes.
    void Change() { quorbit::GoldWallet::Set(quorbit::BigNumber::FromLong(RichGold + (++step_ & 1)), "bench"); }

private:
    static constexpr long RichGold = 1'000'000'000'000;

    testing_support::FakeCurrencyPreferences preferences_;
    long step_ = 0;
};

}  // namespace bench_support
