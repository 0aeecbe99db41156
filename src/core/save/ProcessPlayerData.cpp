/*
 * Turns the null returned for a key held by another document type into an exception, so callers
 * receive a plain reference.
 */
#include "core/save/ProcessPlayerData.h"

#include <stdexcept>

#include "framework/save/Save.h"

namespace quorbit {

PlayerData& ProcessPlayerData() {
    PlayerData* data = halvicorn::Save::Get<PlayerData>();
    if (!data) throw std::logic_error("Another save document holds the PlayerData key.");
    return *data;
}

}  // namespace quorbit
