#pragma once
// One advert buff's settings in the balance asset. Values are kept as written and read through their
// floors, so a broken entry can neither shorten a buff below nothing nor turn it into a penalty.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

#include "core/data/EnumNames.h"

namespace quorbit {

enum class AdBuffType { Attack = 0, Gold = 1 };

template <>
struct EnumMembers<AdBuffType> {
    static constexpr std::pair<std::string_view, AdBuffType> List[] = {{"Attack", AdBuffType::Attack},
                                                                       {"Gold", AdBuffType::Gold}};
};

class AdBuffConfig {
public:
    AdBuffConfig(AdBuffType type, std::int64_t durationSeconds, std::int64_t maximumDurationSeconds,
                 int multiplierPermille)
        : type_(type),
          durationSeconds_(durationSeconds),
          maximumDurationSeconds_(maximumDurationSeconds),
          multiplierPermille_(multiplierPermille) {}

    AdBuffType Type() const { return type_; }
    // Seconds one advert adds; at least 0.
    std::int64_t DurationSeconds() const { return std::max<std::int64_t>(durationSeconds_, 0); }
    // The longest remaining time in seconds; at least DurationSeconds.
    std::int64_t MaximumDurationSeconds() const { return std::max(maximumDurationSeconds_, DurationSeconds()); }
    // At least 1000.
    int MultiplierPermille() const { return std::max(multiplierPermille_, 1000); }
    float Multiplier() const { return static_cast<float>(MultiplierPermille()) / 1000; }

private:
    AdBuffType type_;
    std::int64_t durationSeconds_;
    std::int64_t maximumDurationSeconds_;
    int multiplierPermille_;
};

}  // namespace quorbit
