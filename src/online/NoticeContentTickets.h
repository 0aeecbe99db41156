#pragma once
// Mode entry tickets granted by inbox notices, kept in PlayerData.PermanentUnlocks under
// "OwnedContentTicket:" + the content's member name; an older "NoticeTicket:" entry is moved there on the
// first use. Only MilkyWay receives tickets. Changes need an open account gate and save at once. Main
// thread only.

#include <cstdint>
#include <string_view>

#include "core/data/ContentType.h"

namespace quorbit {

class NoticeContentTickets {
public:
    static constexpr std::string_view KeyPrefix = "OwnedContentTicket:";
    static constexpr std::string_view LegacyKeyPrefix = "NoticeTicket:";

    NoticeContentTickets() = delete;

    // Tickets owned for the content, not below 0.
    static std::int32_t Amount(ContentType content);
    // Adds tickets to MilkyWay's count, held at 2147483647; false for another content, an amount of 0 or
    // less, or a closed account gate.
    static bool Add(ContentType content, std::int32_t amount);
    // Takes one ticket (the key goes at zero); false without a ticket or with a closed account gate.
    static bool TryConsume(ContentType content);

    // Called after every change of the tickets. The content entries sit above this folder, so they set it
    // as the program starts; set once, it survives the statics' resets.
    static void SetChangedHandler(void (*handler)());
};

}  // namespace quorbit
