#pragma once
// What the player file must hold beyond what its fields read. The fields read a number or a boolean as
// its text and anything but an array or an object as an empty list or map, so a file the game never
// wrote would lose a value without a word; and no rule ever makes a balance negative.

#include <optional>
#include <string>

#include "core/save/PlayerData.h"
#include "framework/save/SaveCodec.h"
#include "framework/save/SaveField.h"

namespace quorbit {

class PlayerFileRules {
public:
    PlayerFileRules() = delete;

    // Why the property is not of the JSON kind its field writes (a text a string or null, a list an array
    // of those, a map an object, of those for texts); none when it is. Numbers are left to their fields,
    // which take integers only.
    static std::optional<std::string> WrongKind(const halvicorn::SaveField& field, const halvicorn::SaveJson& property);
    // The property with each negative balance it holds for one of the document's wallets at 0, logged
    // once per balance; none when it holds no negative balance.
    static std::optional<halvicorn::SaveJson> ClampedBalances(const PlayerData& data, const halvicorn::SaveField& field,
                                                              const halvicorn::SaveJson& property);
};

}  // namespace quorbit
