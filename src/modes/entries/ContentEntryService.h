#pragma once
// The daily entries of the reward contents over the player document, keyed by the content's member name:
// free entries (ContentEntryCountsDaily), advert entries (ContentAdEntryCountsDaily), notice tickets
// (NoticeContentTickets) and the entry held open while a run lasts (ContentEntryActive: 1 free, 2 advert,
// 3 ticket). A content that consumes its entry on end (MilkyWay never does) holds it from its start to
// Complete or Cancel, and a held entry is charged once however often its content is entered again. Every
// count is cleared when the trusted server day (reset hour 0) moves on; every read checks that first. Every
// change saves at once and raises Changed. Main thread only.

#include <cstdint>
#include <string>

#include "core/data/ContentType.h"
#include "engine/core/Event.h"

namespace quorbit {

class ContentEntryService {
public:
    ContentEntryService() = delete;

    // Unlimited, held, or an entry or ticket left today.
    static bool CanEnter(ContentType content);
    // An advert entry is left today.
    static bool CanEnterWithAd(ContentType content);
    // Free entries left plus tickets, held at 2147483647; 2147483647 when unlimited.
    static std::int32_t RemainingToday(ContentType content);

    // Takes a free entry, or a ticket once the free ones are used; a held entry is resumed without a new
    // charge. false without a trusted server day or when no entry is left.
    static bool TryBegin(ContentType content);
    // Counts an advert entry; a held entry is resumed without a new charge. false without a trusted server
    // day or when no advert entry is left.
    static bool TryBeginAd(ContentType content);
    // The run ended: a held free or ticket entry is charged now; MilkyWay reports a run to the season pass.
    static void Complete(ContentType content);
    // The run was left: a held entry is given back uncharged.
    static void Cancel(ContentType content);

    static std::int32_t UsedToday(ContentType content);
    static std::int32_t AdUsedToday(ContentType content);
    // An entry marker is stored for the content.
    static bool IsActive(ContentType content);
    // The free entries are used up and a ticket is left.
    static bool UsesTicket(ContentType content);

    // Clears the day's counts when the server day has moved on.
    static void RefreshDailyState();
    // The notice tickets changed.
    static void NotifyTicketChanged();
    // "free", "ticket" or "ad" of the content's latest entry since start-up; "free" before any.
    static std::string AnalyticsEntryType(ContentType content);

    static engine::Event<>& Changed();

    // No entry types recorded, no subscribers.
    static void ResetStatics();
};

}  // namespace quorbit
