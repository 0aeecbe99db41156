#pragma once
// How each value kind of a save field is written to JSON and read back. Reading is
// strict: a JSON value of another kind throws SaveFormatError, which the document
// turns into one logged field failure.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

namespace halvicorn {

// The JSON model of save documents; objects keep their insertion order.
using SaveJson = nlohmann::ordered_json;

// Text as the save model knows it: none and empty are different values.
using SaveText = std::optional<std::string>;

// A save text or value that does not have the form its field expects.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace detail {
// "null", "object", "array", "string", "boolean", or a number's own text.
std::string DescribeJson(const SaveJson& value);
// Shortest text that reads back as the same number, with a full stop as the decimal point.
std::string NumberText(double value);
std::string NumberText(float value);
// The float's shortest text read back as a double, so 0.1f is written "0.1" and reads back as 0.1f.
double WidenShortest(float value);
}  // namespace detail

// ToJson(value) -> SaveJson and FromJson(json) -> T, throwing SaveFormatError.
template <typename T>
struct SaveCodec;

template <>
struct SaveCodec<bool> {
    static SaveJson ToJson(bool value) { return value; }
    static bool FromJson(const SaveJson& json) {
        if (!json.is_boolean()) throw SaveFormatError("expected true or false, found " + detail::DescribeJson(json));
        return json.get<bool>();
    }
};

// Integers accept only JSON integers inside the type's range; fractions and
// out-of-range numbers are errors rather than silently cut.
template <typename T>
    requires(std::integral<T> && !std::same_as<T, bool>)
struct SaveCodec<T> {
    static SaveJson ToJson(T value) { return value; }
    static T FromJson(const SaveJson& json) {
        if (json.is_number_unsigned()) return Checked(json.get<std::uint64_t>(), json);
        if (json.is_number_integer()) return Checked(json.get<std::int64_t>(), json);
        throw SaveFormatError("expected an integer, found " + detail::DescribeJson(json));
    }

private:
    template <typename Wide>
    static T Checked(Wide value, const SaveJson& json) {
        if (!std::in_range<T>(value)) throw SaveFormatError("integer " + json.dump() + " is out of range");
        return static_cast<T>(value);
    }
};

// Any JSON number reads as a floating value; one beyond a float's range is an error.
// A non-finite value is written as null, which then fails to read: the field keeps
// its earlier value.
template <std::floating_point T>
struct SaveCodec<T> {
    static SaveJson ToJson(T value) {
        if constexpr (std::same_as<T, float>) return detail::WidenShortest(value);
        else return static_cast<double>(value);
    }
    static T FromJson(const SaveJson& json) {
        if (!json.is_number()) throw SaveFormatError("expected a number, found " + detail::DescribeJson(json));
        const double wide = json.get<double>();
        const T value = static_cast<T>(wide);
        if (std::isinf(value) && !std::isinf(wide)) throw SaveFormatError("number " + json.dump() + " is out of range");
        return value;
    }
};

// A JSON number or boolean reads as its plain text; null, objects and arrays are errors.
template <>
struct SaveCodec<std::string> {
    static SaveJson ToJson(const std::string& value) { return value; }
    static std::string FromJson(const SaveJson& json) {
        if (json.is_string()) return json.get<std::string>();
        if (json.is_number() || json.is_boolean()) return json.dump();
        throw SaveFormatError("expected a string, found " + detail::DescribeJson(json));
    }
};

// None is JSON null and back.
template <typename T>
struct SaveCodec<std::optional<T>> {
    static SaveJson ToJson(const std::optional<T>& value) { return value ? SaveCodec<T>::ToJson(*value) : SaveJson(); }
    static std::optional<T> FromJson(const SaveJson& json) {
        if (json.is_null()) return std::nullopt;
        return SaveCodec<T>::FromJson(json);
    }
};

// An enumeration value is written as its number.
template <typename T>
    requires std::is_enum_v<T>
struct SaveCodec<T> {
    using Underlying = std::underlying_type_t<T>;
    static SaveJson ToJson(T value) { return SaveCodec<Underlying>::ToJson(static_cast<Underlying>(value)); }
    static T FromJson(const SaveJson& json) { return static_cast<T>(SaveCodec<Underlying>::FromJson(json)); }
};

// A value kind that save fields can hold.
template <typename T>
concept SaveCodable = requires(const T& value, const SaveJson& json) {
    { SaveCodec<T>::ToJson(value) } -> std::same_as<SaveJson>;
    { SaveCodec<T>::FromJson(json) } -> std::same_as<T>;
};

}  // namespace halvicorn
