#pragma once
// A calendar date and time of day (proleptic Gregorian, years 1–9999) in ticks of 100 ns, as a UTC
// time or as a local reading at a fixed offset from UTC. Local time uses the offset settable on
// WallClock, so tests pin the time zone.
//
// Patterns: "yyyy" "yy" "y" year, "MM" "M" month, "MMM" "MMMM" its invariant English name, "dd" "d"
// day, "ddd" "dddd" day name, "HH" "H" "hh" "h" hours (24 and 12), "mm" "m", "ss" "s", "f"…"fffffff"
// fractions (truncated), "F"…"FFFFFFF" (trailing zeros and a bare "." dropped), "tt" "t" AM/PM, "K"
// ("Z" for UTC, "+hh:mm" for local), quoted or backslash-escaped literals, "%x" for a lone
// specifier; ":" "/" and other characters stand for themselves. One-letter standard formats:
// "O"/"o" round trip ("yyyy-MM-ddTHH:mm:ss.fffffffZ" for UTC) and "G" ("MM/dd/yyyy HH:mm:ss").

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    // 0001-01-01 00:00:00 UTC.
    DateTime() = default;

    // The UTC time of Unix seconds or milliseconds; nothing outside years 1–9999.
    static std::optional<DateTime> TryFromUnixSeconds(std::int64_t unixSeconds);
    static std::optional<DateTime> TryFromUnixMilliseconds(std::int64_t unixMilliseconds);
    // As the Try forms; throws std::out_of_range outside years 1–9999.
    static DateTime FromUnixSeconds(std::int64_t unixSeconds);
    static DateTime FromUnixMilliseconds(std::int64_t unixMilliseconds);
    // A UTC calendar time; throws std::out_of_range when a field is out of its range.
    static DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);
    // The wall clock's current UTC time, to the tick.
    static DateTime UtcNow();

    // Ticks of the reading (local readings count from local midnight of 0001-01-01).
    std::int64_t Ticks() const { return ticks_; }
    bool IsUtc() const { return utc_; }
    // Local minus UTC in seconds; 0 for UTC times.
    std::int32_t OffsetSeconds() const { return offsetSeconds_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    engine::DayOfWeek DayOfWeek() const;

    // Unix seconds (floored) and milliseconds of the instant.
    std::int64_t ToUnixSeconds() const;
    std::int64_t ToUnixMilliseconds() const;
    // The same instant read at WallClock::LocalOffsetSeconds, or at the given offset.
    DateTime ToLocal() const;
    DateTime ToLocal(std::int32_t offsetSeconds) const;
    DateTime ToUniversal() const;

    // Shifted by days or seconds, rounded to the tick; throws std::out_of_range past years 1–9999.
    DateTime AddDays(double days) const;
    DateTime AddSeconds(double seconds) const;
    // Midnight of the same reading's date (for a UTC time, the start of its UTC day).
    DateTime StartOfDay() const;

    // The text for a pattern, or nothing when it is malformed or unsupported.
    std::optional<std::string> TryFormat(std::string_view pattern) const;

    // Compares instants, whatever their offsets.
    bool operator==(const DateTime& other) const { return InstantTicks() == other.InstantTicks(); }
    std::strong_ordering operator<=>(const DateTime& other) const { return InstantTicks() <=> other.InstantTicks(); }

private:
    DateTime(std::int64_t ticks, bool utc, std::int32_t offsetSeconds)
        : ticks_(ticks), utc_(utc), offsetSeconds_(offsetSeconds) {}
    std::int64_t InstantTicks() const { return ticks_ - offsetSeconds_ * kTicksPerSecond; }
    DateTime WithTicks(std::int64_t ticks) const;

    std::int64_t ticks_ = 0;
    bool utc_ = true;
    std::int32_t offsetSeconds_ = 0;
};

}  // namespace engine
