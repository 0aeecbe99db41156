/*
 * Keeps each content's ticket count as an entry in the player document's unlock map. Both mutators
 * check the account gate first, read the count through a helper that also folds in the legacy
 * entry, write it back, then save and call the installed handler. Reading can write too: the first
 * read that finds a legacy entry moves it and marks the save dirty, without the full save or the
 * handler call.
 */
#include "online/NoticeContentTickets.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/data/EnumNames.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/save/PlayerSaveDirtySignal.h"
#include "core/save/ProcessPlayerData.h"
#include "framework/save/Save.h"

namespace quorbit {
namespace {

using ChangedHandler = void (*)();
// Constant-initialised, so a handler set from another file's static initialiser is not overwritten
// when this file's own statics start.
constinit ChangedHandler changedHandler = nullptr;

std::string KeyOf(ContentType content) { return std::string(NoticeContentTickets::KeyPrefix) + EnumName(content); }

// Callers add in 64 bits first: 2147483647 + 5 comes back as 2147483647 instead of wrapping to a
// negative count.
std::int32_t Saturated(std::int64_t amount) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(amount, std::numeric_limits<std::int32_t>::max()));
}

// The key goes at zero.
void Store(const std::string& key, std::int32_t amount) {
    PlayerData::IntMap& unlocks = ProcessPlayerData().PermanentUnlocks;
    if (amount > 0) {
        unlocks.Set(key, amount);
    } else {
        unlocks.Remove(key);
    }
}

// The stored count, not below 0, after moving a legacy entry onto it (added to any count already there).
std::int32_t Owned(ContentType content) {
    PlayerData::IntMap& unlocks = ProcessPlayerData().PermanentUnlocks;
    const std::string key = KeyOf(content);
    std::int32_t owned = 0;
    unlocks.TryGetValue(key, owned);
    owned = std::max(owned, 0);
    const std::string legacyKey = std::string(NoticeContentTickets::LegacyKeyPrefix) + EnumName(content);
    if (std::int32_t legacy = 0; unlocks.TryGetValue(legacyKey, legacy)) {
        // A count of 2 with a legacy 3 becomes 5. A negative legacy value adds nothing, but its
        // key still goes, so the move happens once.
        owned = Saturated(std::int64_t{owned} + std::max(legacy, 0));
        unlocks.Remove(legacyKey);
        Store(key, owned);
        PlayerSaveDirtySignal::Request();
    }
    return owned;
}

void SaveAndNotify() {
    halvicorn::Save::SaveAll();
    if (changedHandler) changedHandler();
}

}  // namespace

std::int32_t NoticeContentTickets::Amount(ContentType content) { return Owned(content); }

bool NoticeContentTickets::Add(ContentType content, std::int32_t amount) {
    if (content != ContentType::MilkyWay || amount <= 0 || !AccountRuntimeGate::MutationAllowed()) return false;
    Store(KeyOf(content), Saturated(std::int64_t{Owned(content)} + amount));
    SaveAndNotify();
    return true;
}

bool NoticeContentTickets::TryConsume(ContentType content) {
    if (!AccountRuntimeGate::MutationAllowed()) return false;
    const std::int32_t owned = Owned(content);
    if (owned <= 0) return false;
    // The last ticket stores 0, which removes the key.
    Store(KeyOf(content), owned - 1);
    SaveAndNotify();
    return true;
}

void NoticeContentTickets::SetChangedHandler(void (*handler)()) { changedHandler = handler; }

}  // namespace quorbit
