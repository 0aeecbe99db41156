#include "core/save/PlayerFileRules.h"

#include <string_view>

namespace quorbit {

namespace {

using halvicorn::SaveJson;

bool IsText(const SaveJson& json) { return json.is_string() || json.is_null(); }

std::string Expected(std::string_view kind, const SaveJson& found) {
    return "expected " + std::string(kind) + ", found " + halvicorn::detail::DescribeJson(found);
}

template <typename Field>
bool Is(const halvicorn::SaveField& field) {
    return dynamic_cast<const Field*>(&field) != nullptr;
}

}  // namespace

std::optional<std::string> PlayerFileRules::WrongKind(const halvicorn::SaveField& field, const SaveJson& property) {
    if (Is<PlayerData::Text>(field)) {
        if (!IsText(property)) return Expected("a string", property);
    } else if (Is<PlayerData::TextList>(field)) {
        if (!property.is_array()) return Expected("an array", property);
        for (const SaveJson& element : property)
            if (!IsText(element)) return Expected("a string", element);
    } else if (Is<PlayerData::IntMap>(field) || Is<PlayerData::LongMap>(field) || Is<PlayerData::TextMap>(field)) {
        if (!property.is_object()) return Expected("an object", property);
        if (Is<PlayerData::TextMap>(field)) {
            for (const SaveJson& value : property)
                if (!IsText(value)) return Expected("a string", value);
        }
    }
    return std::nullopt;
}

}  // namespace quorbit
