/*
 * Turns JSON values and floating-point numbers into text, for error messages and for writing
 * floats without the digits that widening to double would add.
 */
#include "framework/save/SaveCodec.h"

#include <array>
#include <charconv>

namespace halvicorn::detail {

std::string DescribeJson(const SaveJson& value) {
    switch (value.type()) {
        case SaveJson::value_t::null: return "null";
        case SaveJson::value_t::object: return "object";
        case SaveJson::value_t::array: return "array";
        case SaveJson::value_t::string: return "string";
        case SaveJson::value_t::boolean: return "boolean";
        // Numbers land here, and dump() gives their own text, so 3.5 is described as 3.5.
        default: return value.dump();
    }
}

namespace {
template <typename T>
std::string ShortestText(T value) {
    // The shortest text of a double has at most 24 characters, so the conversion cannot run out of
    // room.
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}
}  // namespace

std::string NumberText(double value) { return ShortestText(value); }
std::string NumberText(float value) { return ShortestText(value); }

double WidenShortest(float value) {
    // Non-finite floats widen as they are; the writer turns them into null.
    if (!std::isfinite(value)) return value;
    // A plain cast of 0.1f gives 0.10000000149011612; going through the text "0.1" gives the
    // double 0.1, which JSON then writes as 0.1.
    const std::string text = NumberText(value);
    double wide = 0;
    std::from_chars(text.data(), text.data() + text.size(), wide);
    return wide;
}

}  // namespace halvicorn::detail
