#pragma once
// The configuration asset "Config/SeasonPassConfig": the season's name, its end and the red-dot switches.
// Its other members (title key, design status, start, claim grace, daily reset hour) are for the designers
// and not read; the quest day always starts at 0:00 UTC.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/resources/AssetLoader.h"

namespace quorbit {

// Which claimable things light the missions badge. Every switch is on when the asset or its "redDot"
// block is missing; inside a block a missing switch is off.
struct SeasonPassRedDotConfig {
    bool MissionClaimable = true;
    bool FreeTrackClaimable = true;
    bool PaidTrackClaimableWhenOwned = true;
};

class SeasonPassConfig {
public:
    static constexpr std::string_view ResourcePath = "Config/SeasonPassConfig";

    // The name part of the season id: trimmed, "default" when blank.
    std::string SeasonId = "default";
    // The season's end in Unix seconds (a fraction rounds up); none when "endUtc" is missing or unreadable.
    std::optional<std::int64_t> EndUnixSeconds;
    SeasonPassRedDotConfig RedDot;

    // The record at ResourcePath, cached by the shared resource manager; the defaults above when missing.
    // Never none.
    static Asset<SeasonPassConfig> Load();
    // "seasonId" (text), "endUtc" (ISO 8601 date and time, "yyyy-MM-ddTHH:mm[:ss[.f…]]" with "Z" or
    // "±hh:mm", or a date alone; a time without an offset is UTC) and "redDot" {"missionClaimable",
    // "freeTrackClaimable", "paidTrackClaimableWhenOwned"}.
    static SeasonPassConfig FromJson(const nlohmann::json& json);
};

}  // namespace quorbit
