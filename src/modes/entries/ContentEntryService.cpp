/*
 * Admits runs against the day's free, advert and ticket entries, and charges them at the start or,
 * where the entry is held, at the end. TryBegin and TryBeginAd first bring the day up to date,
 * then resume a held entry, and otherwise record the entry type and either store a marker or
 * charge at once. Complete reads the marker to decide what to charge, while Cancel only drops it.
 * Counts and markers live in the player document; the entry types are kept in memory alone.
 */
#include "modes/entries/ContentEntryService.h"

#include <map>

#include "core/save/ProcessPlayerData.h"
#include "core/time/DailyResetGate.h"
#include "engine/core/Statics.h"
#include "framework/idle/DailyEntryRules.h"
#include "framework/save/Save.h"
#include "modes/design/ContentDesign.h"
#include "online/NoticeContentTickets.h"
#include "progression/SeasonPass.h"

namespace quorbit {
namespace {

// ContentEntryActive values.
constexpr std::int32_t FreeMarker = 1;
// Markers are saved with the player document, so renumbering them would turn a stored entry into
// another kind.
constexpr std::int32_t AdMarker = 2;
constexpr std::int32_t TicketMarker = 3;

// A function-local static is built on first use, so it does not depend on the order in which other
// statics start.
std::map<ContentType, std::string>& EntryTypes() {
    static std::map<ContentType, std::string> types;
    return types;
}

std::int32_t ValueOf(const PlayerData::IntMap& counts, ContentType content) {
    std::int32_t value = 0;
    counts.TryGetValue(ContentDesign::DataKey(content), value);
    return value;
}

// 0 stands for no marker, so the stored kinds must stay above 0.
std::int32_t Marker(ContentType content) { return ValueOf(ProcessPlayerData().ContentEntryActive, content); }

// MilkyWay is charged at entry whatever its row says.
bool HoldsEntryUntilEnd(ContentType content) {
    return content != ContentType::MilkyWay && ContentDesign::ConsumesEntryOnEnd(content);
}

// A marker alone is not enough: one stored for a content that is charged at entry does not count
// as held.
bool IsHeld(ContentType content) { return HoldsEntryUntilEnd(content) && Marker(content) > 0; }

void SaveAndAnnounce() {
    halvicorn::Save::SaveAll();
    ContentEntryService::Changed().Raise();
}

void SetMarker(ContentType content, std::int32_t marker) {
    ProcessPlayerData().ContentEntryActive.Set(ContentDesign::DataKey(content), marker);
    SaveAndAnnounce();
}

// Clears the day's counts on a new server day; false, changing nothing, while the server day is unknown.
bool ResetDailyIfNeeded() {
    PlayerData& data = ProcessPlayerData();
    const std::string saved = data.ContentEntryDate.Value().value_or("");
    const auto day = DailyResetGate::TryEvaluate(saved);
    if (!day) return false;
    // Markers are cleared with the counts, so a run completed after this reset finds none and is
    // charged nothing. The new date is set before Changed is raised; a listener that reads the
    // counts then sees equal keys and does not start a second reset.
    if (day->currentKey != saved) {
        data.ContentEntryDate.SetValue(day->currentKey);
        data.ContentEntryCountsDaily.Clear();
        data.ContentAdEntryCountsDaily.Clear();
        data.ContentEntryActive.Clear();
        SaveAndAnnounce();
    }
    return true;
}

void Consume(ContentType content) {
    // UsedToday may itself start a new day, so it has to run before the count is written: 2 used
    // yesterday becomes 0, and 1 is stored.
    const std::int32_t used = ContentEntryService::UsedToday(content);
    ProcessPlayerData().ContentEntryCountsDaily.Set(ContentDesign::DataKey(content), used + 1);
    SaveAndAnnounce();
}

// Entering again while the entry is held charges nothing new: the held entry is charged when the run ends.
void Resume(ContentType content) {
    const std::int32_t marker = Marker(content);
    EntryTypes()[content] = marker == AdMarker ? "ad" : marker == TicketMarker ? "ticket" : "free";
}

ENGINE_REGISTER_STATICS(Game, &ContentEntryService::ResetStatics);

// The tickets live below the modes and cannot include them: they tell the entries through this handler.
[[maybe_unused]] const bool TicketHandlerSet =
    (NoticeContentTickets::SetChangedHandler(&ContentEntryService::NotifyTicketChanged), true);

}  // namespace

bool ContentEntryService::CanEnter(ContentType content) {
    ResetDailyIfNeeded();
    return halvicorn::DailyEntryRules::CanEnter(ContentDesign::EntryLimit(content), UsedToday(content),
                                                NoticeContentTickets::Amount(content), IsHeld(content));
}

bool ContentEntryService::CanEnterWithAd(ContentType content) {
    const std::int32_t limit = ContentDesign::AdEntryLimit(content);
    // A limit of 0 or less means no advert entries at all.
    return limit > 0 && AdUsedToday(content) < limit;
}

std::int32_t ContentEntryService::RemainingToday(ContentType content) {
    return halvicorn::DailyEntryRules::Remaining(ContentDesign::EntryLimit(content), UsedToday(content),
                                                 NoticeContentTickets::Amount(content));
}

bool ContentEntryService::TryBegin(ContentType content) {
    // CanEnter ignores the outcome of the reset, so the unknown server day has to be refused here.
    if (!ResetDailyIfNeeded() || !CanEnter(content)) return false;
    if (IsHeld(content)) {
        Resume(content);
        return true;
    }
    // Decided before anything is charged. With a limit of 3, a player with 2 used spends a free
    // entry even while holding tickets; with 3 used, a ticket goes.
    const bool ticket = UsesTicket(content);
    EntryTypes()[content] = ticket ? "ticket" : "free";
    if (HoldsEntryUntilEnd(content)) {
        SetMarker(content, ticket ? TicketMarker : FreeMarker);
    } else if (ticket) {
        NoticeContentTickets::TryConsume(content);
    } else {
        Consume(content);
    }
    return true;
}

bool ContentEntryService::TryBeginAd(ContentType content) {
    if (!ResetDailyIfNeeded()) return false;
    // Tested before the advert limit, since the held run may be the very one that used up the last
    // advert entry. A held free or ticket entry resumed here keeps its own type and counts no
    // advert.
    if (IsHeld(content)) {
        Resume(content);
        return true;
    }
    if (!CanEnterWithAd(content)) return false;
    EntryTypes()[content] = "ad";
    // Not saved by itself: SetMarker or the branch after it saves the count, so count and marker
    // go out together.
    ProcessPlayerData().ContentAdEntryCountsDaily.Set(ContentDesign::DataKey(content), AdUsedToday(content) + 1);
    if (HoldsEntryUntilEnd(content)) {
        SetMarker(content, AdMarker);
    } else {
        SaveAndAnnounce();
    }
    return true;
}

void ContentEntryService::Complete(ContentType content) {
    if (content == ContentType::MilkyWay) {
        SeasonPass::ReportMilkyWay(1);
        return;
    }
    if (!HoldsEntryUntilEnd(content)) return;
    // Read before the removal, which erases it. Remove then fails on a second Complete, so one run
    // cannot be charged twice.
    const std::int32_t marker = Marker(content);
    if (!ProcessPlayerData().ContentEntryActive.Remove(ContentDesign::DataKey(content))) return;
    // The short circuit keeps TryConsume to ticket markers, so an advert run never spends a
    // ticket.
    if (marker == FreeMarker) {
        Consume(content);
    } else if (marker != TicketMarker || !NoticeContentTickets::TryConsume(content)) {
        // An advert entry was counted at its start; a refused ticket is not charged.
        SaveAndAnnounce();
    }
}

void ContentEntryService::Cancel(ContentType content) {
    // Only the marker goes; an advert entry counted at its start stays counted.
    if (ProcessPlayerData().ContentEntryActive.Remove(ContentDesign::DataKey(content))) SaveAndAnnounce();
}

std::int32_t ContentEntryService::UsedToday(ContentType content) {
    ResetDailyIfNeeded();
    return ValueOf(ProcessPlayerData().ContentEntryCountsDaily, content);
}

std::int32_t ContentEntryService::AdUsedToday(ContentType content) {
    ResetDailyIfNeeded();
    return ValueOf(ProcessPlayerData().ContentAdEntryCountsDaily, content);
}

bool ContentEntryService::IsActive(ContentType content) {
    ResetDailyIfNeeded();
    return Marker(content) > 0;
}

bool ContentEntryService::UsesTicket(ContentType content) {
    const std::int32_t limit = ContentDesign::EntryLimit(content);
    // A content with a limit of 0 or less never draws on tickets.
    return limit > 0 && UsedToday(content) >= limit && NoticeContentTickets::Amount(content) > 0;
}

void ContentEntryService::RefreshDailyState() { ResetDailyIfNeeded(); }

void ContentEntryService::NotifyTicketChanged() { Changed().Raise(); }

std::string ContentEntryService::AnalyticsEntryType(ContentType content) {
    const auto found = EntryTypes().find(content);
    return found == EntryTypes().end() ? "free" : found->second;
}

engine::Event<>& ContentEntryService::Changed() {
    static engine::Event<> changed;
    return changed;
}

void ContentEntryService::ResetStatics() {
    EntryTypes().clear();
    Changed().Clear();
}

}  // namespace quorbit
