/*
 * Answers typed lookups from an in-memory map of defaults. A getter asks Find for the stored
 * value, then hands it to the To function for the asked type, which visits the variant and
 * converts the kind it finds. The map keeps the original kind and conversion happens at each read,
 * so one key can answer several types: a stored 1 reads as the integer 1, the double 1.0, the text
 * "1" and the bool true. Nothing is cached, so a later SetDefaults shows in the next read.
 */
#include "framework/remoteconfig/LocalDefaultsProvider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/NumberFormat.h"
#include "engine/text/NumberParse.h"

namespace halvicorn {
namespace {

// Joins several lambdas into one callable for std::visit. Where a call has a `const auto&` lambda,
// that one takes the kinds no other lambda names exactly. It also beats an implicit conversion: in
// ToLong a stored bool picks the generic lambda rather than being promoted to std::int32_t, so it
// gives no answer instead of 0 or 1.
template <typename... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};

// Toward zero; NaN gives 0 and values beyond the range the nearest end of it.
template <typename Int>
Int Truncate(double value) {
    // NaN compares false with everything, so it would slip past both range checks below and reach
    // the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    constexpr double top = -static_cast<double>(std::numeric_limits<Int>::min());  // 2^(bits-1), exact
    // The bound itself is already one too large, hence >=: for 32 bits, 2147483648.0 gives
    // 2147483647. The limit is built from min() because the 64-bit max() has no exact double.
    if (value >= top) return std::numeric_limits<Int>::max();
    if (value <= -top) return std::numeric_limits<Int>::min();
    // In range here, so the cast is defined and drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<Int>(value);
}

// A float widens to double without loss before Truncate, so both floating kinds share one path.
std::optional<std::int64_t> ToLong(const RemoteConfigValue& value) {
    return std::visit(Overloaded{
                          [](std::int32_t v) -> std::optional<std::int64_t> { return v; },
                          [](std::int64_t v) -> std::optional<std::int64_t> { return v; },
                          [](float v) -> std::optional<std::int64_t> { return Truncate<std::int64_t>(v); },
                          [](double v) -> std::optional<std::int64_t> { return Truncate<std::int64_t>(v); },
                          [](const std::string& v) { return engine::TryParseInt64(v); },
                          [](const auto&) -> std::optional<std::int64_t> { return std::nullopt; },
                      },
                      value);
}

std::optional<std::int32_t> ToInt(const RemoteConfigValue& value) {
    return std::visit(Overloaded{
                          [](std::int32_t v) -> std::optional<std::int32_t> { return v; },
                          // Keeps the low 32 bits, as a narrowing cast does.
                          [](std::int64_t v) -> std::optional<std::int32_t> {
                              // 4294967297 (2^32 + 1) becomes 1, and 2147483648 becomes
                              // -2147483648.
                              return static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
                          },
                          [](float v) -> std::optional<std::int32_t> { return Truncate<std::int32_t>(v); },
                          [](double v) -> std::optional<std::int32_t> { return Truncate<std::int32_t>(v); },
                          [](const std::string& v) -> std::optional<std::int32_t> {
                              // Parsed as 64-bit first, so a number too large for 32 bits can be
                              // told apart and refused below.
                              const std::optional<std::int64_t> parsed = engine::TryParseInt64(v);
                              // Text out of range gives no answer, unlike a stored 64-bit integer,
                              // which wraps: the text "4294967297" yields none where the number
                              // yields 1.
                              if (!parsed || *parsed < std::numeric_limits<std::int32_t>::min() ||
                                  *parsed > std::numeric_limits<std::int32_t>::max())
                                  return std::nullopt;
                              return static_cast<std::int32_t>(*parsed);
                          },
                          [](const auto&) -> std::optional<std::int32_t> { return std::nullopt; },
                      },
                      value);
}

// 64-bit integers beyond 2^53 may round to the nearest double: 9007199254740993 reads as
// 9007199254740992.
std::optional<double> ToDouble(const RemoteConfigValue& value) {
    return std::visit(Overloaded{
                          [](std::int32_t v) -> std::optional<double> { return v; },
                          [](std::int64_t v) -> std::optional<double> { return static_cast<double>(v); },
                          [](float v) -> std::optional<double> { return v; },
                          [](double v) -> std::optional<double> { return v; },
                          [](const std::string& v) { return engine::TryParseDouble(v); },
                          [](const auto&) -> std::optional<double> { return std::nullopt; },
                      },
                      value);
}

// Integers beyond 2^24 may round: 16777217 reads as 16777216.
std::optional<float> ToFloat(const RemoteConfigValue& value) {
    return std::visit(Overloaded{
                          [](std::int32_t v) -> std::optional<float> { return static_cast<float>(v); },
                          [](std::int64_t v) -> std::optional<float> { return static_cast<float>(v); },
                          [](float v) -> std::optional<float> { return v; },
                          [](double v) -> std::optional<float> { return static_cast<float>(v); },
                          // Parsed once from the text, not through a double, so it rounds once.
                          [](const std::string& v) { return engine::TryParseFloat(v); },
                          [](const auto&) -> std::optional<float> { return std::nullopt; },
                      },
                      value);
}

// Accepts just the two words, so the text "1" gives no answer although a stored 32-bit integer 1
// reads as true.
std::optional<bool> ParseBool(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(space);
    // Blank text has to leave here: with first at npos, the substr below would throw.
    if (first == std::string_view::npos) return std::nullopt;
    // For "  True\n" first is 2 and the last kept index is 5, so 4 characters remain.
    text = text.substr(first, text.find_last_not_of(space) - first + 1);
    const auto equalsIgnoringCase = [&](std::string_view word) {
        // The four-iterator form also compares lengths, so "tru" and "trues" both fail. Only the
        // text is lowered, so the word passed in must be lower case already.
        return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
            return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
        });
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

// 64-bit integers and floating kinds fall to the generic lambda and give no answer, even when they
// hold 0 or 1.
std::optional<bool> ToBool(const RemoteConfigValue& value) {
    return std::visit(Overloaded{
                          [](bool v) -> std::optional<bool> { return v; },
                          [](std::int32_t v) -> std::optional<bool> { return v != 0; },
                          [](const std::string& v) { return ParseBool(v); },
                          [](const auto&) -> std::optional<bool> { return std::nullopt; },
                      },
                      value);
}

// Names every kind and has no generic lambda, so none needs its own case. "True" and "False" read
// back through ParseBool, which ignores case.
std::optional<std::string> ToText(const RemoteConfigValue& value) {
    return std::visit(Overloaded{
                          [](std::monostate) -> std::optional<std::string> { return std::nullopt; },
                          [](bool v) -> std::optional<std::string> { return v ? "True" : "False"; },
                          [](std::int32_t v) -> std::optional<std::string> { return std::to_string(v); },
                          [](std::int64_t v) -> std::optional<std::string> { return std::to_string(v); },
                          [](float v) -> std::optional<std::string> { return engine::ToInvariantString(v); },
                          [](double v) -> std::optional<std::string> { return engine::ToInvariantString(v); },
                          [](const std::string& v) -> std::optional<std::string> { return v; },
                      },
                      value);
}

}  // namespace

void LocalDefaultsProvider::SetDefaults(const RemoteConfigDefaults& defaults) {
    // Keys absent from the argument keep their values. A key given as none replaces the old value,
    // and the getters then treat it as unknown.
    for (const auto& [key, value] : defaults) values_.insert_or_assign(key, value);
}

// Awaits nothing and changes no values, yet answers true, so RemoteConfig raises its event after a
// local fetch too.
engine::Task<bool> LocalDefaultsProvider::FetchAndActivateAsync() {
    activated_ = true;
    co_return true;
}

// The map's transparent comparison looks up the string_view without building a string. The pointer
// leads into the map's own node: adding other keys leaves it valid, Clear does not.
const RemoteConfigValue* LocalDefaultsProvider::Find(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end() || std::holds_alternative<std::monostate>(found->second)) return nullptr;
    return &found->second;
}

std::optional<std::string> LocalDefaultsProvider::TryGetString(std::string_view key) const {
    const RemoteConfigValue* value = Find(key);
    return value ? ToText(*value) : std::nullopt;
}

std::optional<std::int32_t> LocalDefaultsProvider::TryGetInt(std::string_view key) const {
    const RemoteConfigValue* value = Find(key);
    return value ? ToInt(*value) : std::nullopt;
}

std::optional<std::int64_t> LocalDefaultsProvider::TryGetLong(std::string_view key) const {
    const RemoteConfigValue* value = Find(key);
    return value ? ToLong(*value) : std::nullopt;
}

std::optional<bool> LocalDefaultsProvider::TryGetBool(std::string_view key) const {
    const RemoteConfigValue* value = Find(key);
    return value ? ToBool(*value) : std::nullopt;
}

std::optional<float> LocalDefaultsProvider::TryGetFloat(std::string_view key) const {
    const RemoteConfigValue* value = Find(key);
    return value ? ToFloat(*value) : std::nullopt;
}

std::optional<double> LocalDefaultsProvider::TryGetDouble(std::string_view key) const {
    const RemoteConfigValue* value = Find(key);
    return value ? ToDouble(*value) : std::nullopt;
}

// Keys come in the map's ordinal order and include those stored as none, for which the getters
// give no answer.
std::vector<std::string> LocalDefaultsProvider::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
}

void LocalDefaultsProvider::Clear() {
    values_.clear();
    activated_ = true;
}

}  // namespace halvicorn
