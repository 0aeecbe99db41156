#pragma once
// Where the wallet keeps its balances, and the optional question whether one was ever stored.

#include <cstdint>
#include <string_view>

namespace halvicorn {

class ICurrencyStorage {
public:
    virtual ~ICurrencyStorage() = default;

    // The balance stored for the key; 0 when none is.
    virtual std::int64_t Get(std::string_view key) = 0;
    // Stores the balance for the key.
    virtual void Set(std::string_view key, std::int64_t value) = 0;
};

// Implemented by storages that can tell a stored 0 from no balance at all.
class ICurrencyStoragePresence {
public:
    virtual ~ICurrencyStoragePresence() = default;

    // True when a balance was ever stored for the key.
    virtual bool Has(std::string_view key) = 0;
};

}  // namespace halvicorn
