#pragma once
// Rewards named by a text word, as design tables, store tokens, inbox notices and feature ports write
// them, turned into the matching grant: a currency, pass experience, a content ticket or weapons. Every
// grant is refused while the account gate is closed. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>

namespace quorbit {

class RewardGrantService {
public:
    RewardGrantService() = delete;

    // Grants `count` units of the reward word; `context` names the caller, and is the gold reason and,
    // through RewardSource, the analytics source. Words, after Normalize: "none" (grants nothing),
    // "pass_exp"/"passexp" (pass experience, through the pass's multiplier when
    // applyPassExpMultiplier), "coin"/"gold", "star"/"diamond", "engine"/"enginecoin",
    // "training"/"trainingpoint", "milky_way_ticket"/"milkywayticket"; else a laboratory core name
    // ("PurpleCore" …, any case), a weapon row (by name, localisation key, id or canonical key) or a
    // grade name ("D" … "ZZZ", a random type each). Weapons are granted one by one until the inventory
    // is full, with a warning; those granted stay. False for a closed gate, a count ≤ 0, a blank or
    // unknown word (with a warning naming the context), or when nothing was granted.
    static bool TryGrant(std::string_view rewardType, std::int32_t count, bool applyPassExpMultiplier,
                         std::string_view context);

    // Trimmed, "-" as "_", blanks removed, lower case: " Pass-Exp" → "pass_exp", "pass exp" → "passexp".
    static std::string Normalize(std::string_view value);
    // The reward word names pass experience.
    static bool IsPassExp(std::string_view rewardType);
    // The analytics source word of a context, by the first of these its normalised form contains:
    // "mission"/"quest" → "mission", "season"/"pass" → "season_pass", "attendance", "offline",
    // "mail"/"inbox" → "mail", "iap"/"store" → "iap", "ad"; else "stage_clear".
    static std::string_view RewardSource(std::string_view context);
};

}  // namespace quorbit
