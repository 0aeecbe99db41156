/*
 * Turns a reward word and a count into one grant by trying families in a fixed order: pass
 * experience, gold, the reported wallets, laboratory currencies, the ticket and last the weapons.
 * The first match normally ends the search, and what is left reaches GrantWeapons, which warns
 * about unknown words. Fixed words are compared in normalised form, while the laboratory and
 * weapon lookups get the raw text. RewardSource folds the caller's context the same way to choose
 * the analytics source.
 */
#include "progression/RewardGrantService.h"

#include <functional>
#include <optional>

#include "core/currency/EngineCoins.h"
#include "core/currency/GoldWallet.h"
#include "core/currency/LaboratoryCurrencies.h"
#include "core/currency/Stars.h"
#include "core/currency/TrainingCurrency.h"
#include "core/data/EnumNames.h"
#include "core/data/WeaponGrade.h"
#include "core/data/rows/WeaponRow.h"
#include "core/numbers/NumberText.h"
#include "core/save/AccountRuntimeGate.h"
#include "engine/core/Log.h"
#include "online/NoticeContentTickets.h"
#include "progression/SeasonPass.h"
#include "progression/Weapon.h"
#include "progression/Weapons.h"
#include "services/AnalyticsEvents.h"

namespace quorbit {
namespace {

// Expects a word that already went through Normalize; "PASS_EXP" would not match.
bool IsPassExpWord(std::string_view normalized) { return normalized == "pass_exp" || normalized == "passexp"; }

// The wallets whose earnings go to analytics under their own currency word.
struct ReportedWallet {
    std::string_view word;
    std::string_view alias;
    std::string_view analyticsCurrency;
    void (*add)(std::int32_t count);
    std::int64_t (*balance)();
};

// A row matches on its word or alias but reports its third name: "enginecoin" is paid to
// EngineCoins and reported as "nut".
constexpr ReportedWallet ReportedWallets[] = {
    {"star", "diamond", "star", [](std::int32_t count) { Stars::Add(count); },
     [] { return std::int64_t{Stars::Amount()}; }},
    {"engine", "enginecoin", "nut", [](std::int32_t count) { EngineCoins::Add(count); },
     [] { return std::int64_t{EngineCoins::Amount()}; }},
    {"training", "trainingpoint", "training", [](std::int32_t count) { TrainingCurrency::Add(count); },
     [] { return TrainingCurrency::Amount().ToLongClamped(); }},
};

// Sources in the order they are tested; the first whose word the context contains wins.
constexpr std::pair<std::string_view, std::string_view> SourceWords[] = {
    {"mission", "mission"},
    {"quest", "mission"},
    {"season", "season_pass"},
    {"pass", "season_pass"},
    {"attendance", "attendance"},
    {"offline", "offline"},
    {"mail", "mail"},
    {"inbox", "mail"},
    {"iap", "iap"},
    {"store", "iap"},
    {"ad", "ad"},
};

// Changes ASCII letters only, so the bytes of other characters pass through whatever the locale.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Bracketed(std::string_view context) { return "[" + std::string(context) + "] "; }

// One weapon per unit, until the inventory refuses one.
bool GrantWeapons(std::string_view rewardType, std::int32_t count, std::string_view context) {
    // The word is resolved once, and the chosen grant is then repeated for each unit. A weapon row
    // is tried before a grade name.
    std::function<bool()> grantOne;
    if (const WeaponRow* row = Weapon::TryResolveRow(rewardType)) {
        grantOne = [grade = row->Grade, type = row->Type] { return Weapons::Grant(grade, type); };
    } else if (const std::optional<WeaponGrade> grade = TryParseEnumName<WeaponGrade>(rewardType)) {
        grantOne = [grade = *grade] { return Weapons::Grant(grade); };
    } else {
        engine::Log::Warning(Bracketed(context) + "Unknown reward type '" + std::string(rewardType) + "'.");
        return false;
    }
    for (std::int32_t granted = 0; granted < count; ++granted) {
        if (!grantOne()) {
            engine::Log::Warning(Bracketed(context) + "Failed to grant weapon reward '" + std::string(rewardType) +
                                 "'. Weapon inventory is full.");
            // With a count of 5 and room for 2, two weapons stay granted and the result is true;
            // only a refusal of the first unit gives false.
            return granted > 0;
        }
    }
    return true;
}

}  // namespace

bool RewardGrantService::IsPassExp(std::string_view rewardType) { return IsPassExpWord(Normalize(rewardType)); }

bool RewardGrantService::TryGrant(std::string_view rewardType, std::int32_t count, bool applyPassExpMultiplier,
                                  std::string_view context) {
    // Refusals here and for "none" are silent, unlike an unknown word.
    if (!AccountRuntimeGate::MutationAllowed() || count <= 0 || NumberText::Trim(rewardType).empty()) return false;

    const std::string word = Normalize(rewardType);
    if (word == "none") return false;
    if (IsPassExpWord(word)) {
        SeasonPass::AddExp(count, applyPassExpMultiplier);
        return true;
    }
    if (word == "coin" || word == "gold") {
        GoldWallet::Add(std::int64_t{count}, context);
        return true;
    }
    for (const ReportedWallet& wallet : ReportedWallets) {
        if (word != wallet.word && word != wallet.alias) continue;
        wallet.add(count);
        // Sent after the addition, so the balance reported is the new total.
        AnalyticsEvents::CurrencyEarn(wallet.analyticsCurrency, RewardSource(context), count, wallet.balance());
        return true;
    }

    // Filled by TryParse and read only when that succeeds. The result of Add is final: a refused
    // core does not go on to the weapons.
    LaboratoryCurrencyType core{};
    if (LaboratoryCurrencies::TryParse(rewardType, core))
        return LaboratoryCurrencies::Add(core, count, RewardSource(context));
    // A refused ticket falls through to the weapons, which report the word as unknown.
    if ((word == "milky_way_ticket" || word == "milkywayticket") &&
        NoticeContentTickets::Add(ContentType::MilkyWay, count)) {
        return true;
    }
    return GrantWeapons(rewardType, count, context);
}

std::string RewardGrantService::Normalize(std::string_view value) {
    std::string normalized;
    for (const char c : NumberText::Trim(value)) {
        // Drops the space character only; a tab inside the word stays.
        if (c != ' ') normalized += c == '-' ? '_' : LowerAscii(c);
    }
    return normalized;
}

// The returned view points at a string literal, not at the local text, so it stays valid after the
// call.
std::string_view RewardGrantService::RewardSource(std::string_view context) {
    const std::string normalized = Normalize(context);
    // Order decides when several words occur: "season_mission" gives "mission", and "mail_ad"
    // gives "mail" because "ad" comes last.
    for (const auto& [contained, source] : SourceWords) {
        if (normalized.find(contained) != std::string::npos) return source;
    }
    return "stage_clear";
}

}  // namespace quorbit
