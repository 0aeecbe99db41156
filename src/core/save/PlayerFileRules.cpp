/*
 * Checks one property of the player file against the field that is to receive it, using the
 * field's C++ type for the expected JSON kind and its address for the question whether it is a
 * balance. Neither check changes the field or the property: WrongKind returns a message, and
 * ClampedBalances returns a corrected copy for PlayerData to read instead.
 */
#include "core/save/PlayerFileRules.h"

#include <cstdint>
#include <string_view>

#include "core/numbers/BigNumber.h"
#include "core/numbers/NumberText.h"
#include "engine/core/Log.h"

namespace quorbit {

namespace {

using halvicorn::SaveJson;

bool IsText(const SaveJson& json) { return json.is_string() || json.is_null(); }

std::string Expected(std::string_view kind, const SaveJson& found) {
    return "expected " + std::string(kind) + ", found " + halvicorn::detail::DescribeJson(found);
}

// The pointer form of dynamic_cast gives null on a mismatch instead of throwing, so the kinds can
// be tried in turn.
template <typename Field>
bool Is(const halvicorn::SaveField& field) {
    return dynamic_cast<const Field*>(&field) != nullptr;
}

// Unsigned numbers are ruled out before the conversion, since one above 9223372036854775807 would
// come out negative as int64. Fractions such as -1.5 are not integers and give false.
bool IsNegativeInteger(const SaveJson& json) {
    return json.is_number_integer() && !json.is_number_unsigned() && json.get<std::int64_t>() < 0;
}

// Large-number text below zero, which BigNumber reads as 0 without a word; a number reads as its text.
bool IsNegativeText(const SaveJson& json) {
    if (!json.is_string() && !json.is_number()) return false;
    const std::string text = halvicorn::SaveCodec<std::string>::FromJson(json);
    const std::string_view trimmed = NumberText::Trim(text);
    BigNumber magnitude;
    // The sign is cut off and the rest parsed: " -12 " gives 12 and counts as negative, "-0" gives
    // zero and does not, and "-abc" fails to parse and is left to the field.
    return trimmed.starts_with('-') && BigNumber::TryParse(trimmed.substr(1), magnitude) && !magnitude.IsZero();
}

void LogClamped(const std::string& balance, const SaveJson& value) {
    engine::Log::Warning("[PlayerData] Negative balance '" + balance + "' " + value.dump() +
                         " in the file reads as 0.");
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
    // Int and Long fields reach this point unchecked.
    return std::nullopt;
}

std::optional<SaveJson> PlayerFileRules::ClampedBalances(const PlayerData& data, const halvicorn::SaveField& field,
                                                         const SaveJson& property) {
    const bool count = &field == &data.Diamonds || &field == &data.Ruby || &field == &data.EngineCoins ||
                       &field == &data.TrainingPoints;
    const bool text = &field == &data.GoldBig || &field == &data.TrainingPointsBig;
    if ((count && IsNegativeInteger(property)) || (text && IsNegativeText(property))) {
        LogClamped(field.Name(), property);
        // The replacement has the field's own kind, a string for large numbers and an integer for
        // counts.
        return text ? SaveJson("0") : SaveJson(0);
    }
    if (&field != &data.LaboratoryCurrencies || !property.is_object()) return std::nullopt;
    std::optional<SaveJson> clamped;
    for (const auto& [core, amount] : property.items()) {
        if (!IsNegativeInteger(amount)) continue;
        LogClamped(field.Name() + "." + core, amount);
        // Copied at the first negative amount only, so a clean map costs no copy. The loop walks
        // the original, which editing the copy cannot disturb.
        if (!clamped) clamped = property;
        (*clamped)[core] = 0;
    }
    return clamped;
}

}  // namespace quorbit
