#include "core/ui/UiLoc.h"

#include "engine/localization/Localization.h"

namespace quorbit {

std::string UiLoc::Format(std::string_view table, std::string_view key) {
    const engine::StringTable* found = engine::Localization::GetTable(std::string(table));
    const engine::StringTableEntry* entry = found != nullptr ? found->GetEntry(std::string(key)) : nullptr;
    return entry != nullptr ? entry->Value() : std::string();
}

}  // namespace quorbit
