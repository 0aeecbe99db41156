/*
 * Turns a time answer into a usable number of seconds or an error with its reason. The body is
 * screened in stages, from JSON to field to integer to range, and the number then goes through the
 * same plausibility check that is open to callers already holding one.
 */
#include "online/ServerTimeAnswer.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/json/Json.h"

namespace quorbit {

platform::Result<std::int64_t> ServerTimeAnswer::Read(std::string_view body, double deviceUnixSeconds) {
    const auto parsed = platform::ParseJson(body);
    if (!parsed) return platform::Error{"the answer is not JSON: " + parsed.Message()};
    const platform::Json& json = parsed.Value();
    if (!json.is_object() || !json.contains("unixSeconds")) return platform::Error{"the answer has no unixSeconds"};
    const platform::Json& value = json.at("unixSeconds");
    if (platform::KindOf(value) != platform::JsonKind::Integer)
        return platform::Error{std::string("unixSeconds is ") + platform::KindName(platform::KindOf(value)) +
                               ", not an integer"};
    // Converted to signed, 18446744073709551615 would become -1 and be refused as negative;
    // testing first gives the true reason.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return platform::Error{"unixSeconds is out of range"};
    return Check(value.get<std::int64_t>(), deviceUnixSeconds);
}

// The limit is 315619200 s, so a device clock at 1700000000 accepts 1384380800 to 2015619200, both
// ends included.
platform::Result<std::int64_t> ServerTimeAnswer::Check(std::int64_t unixSeconds, double deviceUnixSeconds) {
    if (unixSeconds < 0) return platform::Error{"unixSeconds " + std::to_string(unixSeconds) + " is negative"};
    // In doubles, so no distance between 64-bit values can overflow.
    if (std::abs(static_cast<double>(unixSeconds) - deviceUnixSeconds) > static_cast<double>(MaximumDeviceSkewSeconds))
        return platform::Error{"unixSeconds " + std::to_string(unixSeconds) + " is too far from the device clock"};
    return unixSeconds;
}

}  // namespace quorbit
