#include "core/save/PlayerData.h"

#include <optional>
#include <string>

#include "core/save/PlayerFileRules.h"

namespace quorbit {

void PlayerData::ReadProperty(const FieldEntry& entry, const halvicorn::SaveJson& property) {
    const std::optional<halvicorn::SaveJson> clamped = PlayerFileRules::ClampedBalances(*this, *entry.Field, property);
    SaveData::ReadProperty(entry, clamped ? *clamped : property);
    // Read first, so a value of the wrong kind that the field can still read is kept.
    if (const std::optional<std::string> wrong = PlayerFileRules::WrongKind(*entry.Field, property))
        throw halvicorn::SaveFormatError(*wrong);
}

}  // namespace quorbit
