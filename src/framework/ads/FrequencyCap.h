#pragma once
// Whether a show request comes too soon after the last allowed show of the same format and placement.
// Times are real seconds since the application started (engine::Time::RealtimeSinceStartup: not scaled,
// running through pauses). Every cooldown starts at 0, which never refuses. Main thread only.

#include <string>

#include "framework/ads/AdPlacement.h"
#include "framework/ads/AdType.h"

namespace halvicorn {

class FrequencyCap {
public:
    FrequencyCap() = delete;

    // The format's cooldown in seconds; a negative value is taken as 0.
    static void Configure(AdType type, float cooldownSeconds);
    // A placement's cooldown in seconds, which wins over its format's (even when 0); a negative value is
    // taken as 0, an empty placement is ignored.
    static void ConfigurePlacement(const std::string& placement, float cooldownSeconds);
    // Forgets every last show; the cooldowns stay.
    static void Reset();
    // True when the request may go ahead, which then counts as the last show (whether or not anything is
    // displayed); false, recording nothing, while the cooldown since the last show runs.
    static bool Allow(AdType type, const AdPlacement& placement);
    // Seconds: the placement's cooldown when it has one, else the format's, else 0.
    static float ResolveCooldown(AdType type, const AdPlacement& placement);
    // Records a show now.
    static void Record(AdType type, const AdPlacement& placement);
    // The format's name for an empty or no placement, else "{format}:{placement}".
    static std::string Key(AdType type, const AdPlacement& placement);

    // All cooldowns 0, no placement cooldowns, no last shows.
    static void ResetStatics();
};

}  // namespace halvicorn
