#include "core/save/PlayerData.h"

#include <exception>
#include <optional>
#include <string>

#include "core/save/PlayerFileRules.h"

namespace quorbit {

void PlayerData::ReadProperty(const FieldEntry& entry, const halvicorn::SaveJson& property) {
    try {
        const std::optional<halvicorn::SaveJson> clamped =
            PlayerFileRules::ClampedBalances(*this, *entry.Field, property);
        SaveData::ReadProperty(entry, clamped ? *clamped : property);
        // Read first, so a value of the wrong kind that the field can still read is kept.
        if (const std::optional<std::string> wrong = PlayerFileRules::WrongKind(*entry.Field, property))
            throw halvicorn::SaveFormatError(*wrong);
    } catch (const std::exception&) {
        // Only the boot writes the flag, and only as 1.
        if (entry.Field == &StarterGranted) SaveData::ReadProperty(entry, 1);
        throw;
    }
}

}  // namespace quorbit
