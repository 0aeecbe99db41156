/*
 * Keeps named balances behind a storage created on first use and announces the changes made
 * through Add, TrySpend and Set. Those three read the old balance with Get, work out the new one
 * and pass both to Change, which writes and then raises the event. Get also makes sure a storage
 * exists, which Change relies on.
 */
#include "framework/currency/Wallet.h"

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/Statics.h"
#include "framework/currency/PreferenceCurrencyStorage.h"
#include "framework/currency/ProcessCurrencyPreferences.h"

namespace halvicorn {
namespace {

struct State {
    std::shared_ptr<ICurrencyStorage> storage;
    std::set<std::string, std::less<>> defined;
    Wallet::ChangedEvent changed{engine::EventGuard::LogAndStop("[Halvicorn.Currency] OnChanged handler threw: ")};
};

State& TheState() {
    static State state;
    return state;
}

std::shared_ptr<ICurrencyStorage> NewPreferenceStorage() {
    return std::make_shared<PreferenceCurrencyStorage>(ProcessCurrencyPreferences());
}

// Stores the new balance, then tells the subscribers.
void Change(std::string_view key, std::int64_t old, std::int64_t value, std::string_view reason) {
    // The storage is used unchecked, so callers must have gone through Get or Storage first.
    // Writing before raising lets a handler that reads the balance see the new value.
    TheState().storage->Set(key, value);
    std::int64_t delta = 0;
    // A stored balance below 0 (written by someone else) can put the difference out of range.
    if (__builtin_sub_overflow(value, old, &delta)) delta = std::numeric_limits<std::int64_t>::max();
    TheState().changed.Raise(std::string(key), old, value, delta, std::string(reason));
}

ENGINE_REGISTER_STATICS(Framework, &Wallet::ResetStatics);

}  // namespace

Wallet::ChangedEvent& Wallet::OnChanged() { return TheState().changed; }

ICurrencyStorage& Wallet::Storage() {
    State& state = TheState();
    if (!state.storage) state.storage = NewPreferenceStorage();
    return *state.storage;
}

void Wallet::SetStorage(std::shared_ptr<ICurrencyStorage> storage) {
    TheState().storage = storage ? std::move(storage) : NewPreferenceStorage();
}

void Wallet::Define(std::string_view key, std::int64_t initialBalance) {
    if (key.empty()) return;
    // The key is recorded even when nothing is seeded: after Define("gem", 0), a later
    // Define("gem", 50) is not new and writes nothing.
    const bool isNew = TheState().defined.emplace(key).second;
    // The stored-balance check keeps a restart, when no key is defined yet, from seeding over a
    // balance the player already has.
    if (initialBalance > 0 && isNew && !HasStoredBalance(key)) Storage().Set(key, initialBalance);
}

std::int64_t Wallet::Get(std::string_view key) { return key.empty() ? 0 : Storage().Get(key); }

bool Wallet::Has(std::string_view key, std::int64_t amount) { return Get(key) >= amount; }

void Wallet::Add(std::string_view key, std::int64_t amount, std::string_view reason) {
    if (amount <= 0 || key.empty()) return;
    const std::int64_t old = Get(key);
    std::int64_t value = 0;
    // A balance at the top stays there instead of wrapping to a large debt.
    if (__builtin_add_overflow(old, amount, &value)) value = std::numeric_limits<std::int64_t>::max();
    if (value == old) return;
    Change(key, old, value, reason);
}

bool Wallet::TrySpend(std::string_view key, std::int64_t amount, std::string_view reason) {
    if (amount <= 0 || key.empty()) return false;
    const std::int64_t old = Get(key);
    if (old < amount) return false;
    // As amount is positive and at most old, the result cannot fall below 0: 100 less 30 stores 70
    // and raises a difference of -30.
    Change(key, old, old - amount, reason);
    return true;
}

void Wallet::Set(std::string_view key, std::int64_t value, std::string_view reason) {
    if (key.empty()) return;
    const std::int64_t target = std::max<std::int64_t>(0, value);
    const std::int64_t old = Get(key);
    if (target == old) return;
    Change(key, old, target, reason);
}

bool Wallet::HasStoredBalance(std::string_view key) {
    ICurrencyStorage& storage = Storage();
    // Presence is a separate interface, found by casting across the object's bases; without it a
    // stored 0 reads as never stored.
    if (auto* presence = dynamic_cast<ICurrencyStoragePresence*>(&storage)) return presence->Has(key);
    return storage.Get(key) != 0;
}

void Wallet::ResetStatics() {
    State& state = TheState();
    // Only the storage object is replaced; balances already saved in the preference store remain.
    state.storage = NewPreferenceStorage();
    state.defined.clear();
    state.changed.Clear();
}

}  // namespace halvicorn
