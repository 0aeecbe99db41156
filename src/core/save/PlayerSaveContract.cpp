/*
 * Builds an empty document and compares the names its fields registered with the fixed list, by
 * count first and then name by name. No save file is touched.
 */
#include "core/save/PlayerSaveContract.h"

#include <set>
#include <stdexcept>
#include <string>

#include "core/save/PlayerData.h"
#include "engine/text/Format.h"
#include "framework/save/SaveField.h"

namespace quorbit {

void PlayerSaveContract::ValidateRuntimeShape() {
    PlayerData shape;
    ValidateShape(shape);
}

void PlayerSaveContract::ValidateShape(halvicorn::SaveData& document) {
    // std::less on std::string compares bytes, which is the ordinal comparison the file keys need.
    std::set<std::string, std::less<>> names;
    for (const halvicorn::SaveData::FieldEntry& entry : document.Entries()) names.insert(entry.Field->Name());

    if (names.size() != LiveFieldNames.size()) {
        throw std::logic_error(engine::Format("PlayerData live save contract changed. Expected {0} fields, found {1}.",
                                              LiveFieldNames.size(), names.size()));
    }
    // With equal counts, finding every listed name proves the sets identical, provided the list
    // repeats none. A renamed field keeps the count at 106 and is caught here.
    for (const std::string_view name : LiveFieldNames) {
        if (!names.contains(name)) {
            throw std::logic_error("PlayerData live save field '" + std::string(name) +
                                   "' is missing or no longer a SaveField.");
        }
    }
}

}  // namespace quorbit
