/*
 * Stores entries in a map, so a pointer from GetEntry survives the adding of other keys.
 */
#include "engine/localization/StringTable.h"

namespace engine {

const StringTableEntry* StringTable::GetEntry(const std::string& key) const {
    const auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

void StringTable::Set(const std::string& key, std::string value) {
    entries_.insert_or_assign(key, StringTableEntry(key, std::move(value)));
}

}  // namespace engine
