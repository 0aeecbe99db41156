#pragma once
// The framework's wallet: named 64-bit balances in a pluggable storage, with one change
// event. By default the balances live in the preference store.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/currency/ICurrencyStorage.h"

namespace halvicorn {

class Wallet {
public:
    // (key, old balance, new balance, difference, reason). A throwing handler is logged and
    // the handlers after it are skipped for that change; the balance stays changed.
    using ChangedEvent =
        engine::Event<const std::string&, std::int64_t, std::int64_t, std::int64_t, const std::string&>;

    Wallet() = delete;

    static ChangedEvent& OnChanged();

    // The current storage.
    static ICurrencyStorage& Storage();
    // Replaces the storage; none installs a new preference-store storage.
    static void SetStorage(std::shared_ptr<ICurrencyStorage> storage);

    // Announces a key and seeds initialBalance (when positive) if the key is new and no
    // balance was ever stored for it. Raises nothing; an empty key is ignored.
    static void Define(std::string_view key, std::int64_t initialBalance);
    // The balance; 0 for an empty key.
    static std::int64_t Get(std::string_view key);
    // True when the balance is at least amount.
    static bool Has(std::string_view key, std::int64_t amount);
    // Adds a positive amount, held at the largest 64-bit balance; ignored for an empty key,
    // an amount ≤ 0 or a balance already at the largest value.
    static void Add(std::string_view key, std::int64_t amount, std::string_view reason);
    // Takes a positive amount the balance covers; false (nothing changed) otherwise or for
    // an empty key.
    static bool TrySpend(std::string_view key, std::int64_t amount, std::string_view reason);
    // Sets the balance (a negative value counts as 0); raises only when it changes. An empty
    // key is ignored.
    static void Set(std::string_view key, std::int64_t value, std::string_view reason);
    // True when a balance was ever stored for the key; a storage that cannot tell answers
    // whether the balance is not 0.
    static bool HasStoredBalance(std::string_view key);

    // A new preference-store storage, no defined keys, no subscribers.
    static void ResetStatics();
};

}  // namespace halvicorn
