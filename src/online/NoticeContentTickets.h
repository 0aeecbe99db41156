#pragma once
// Mode entry tickets the player owns from inbox notices. Least form until the inbox lands: no ticket is
// owned and none can be added.

#include <cstdint>

#include "core/data/ContentType.h"

namespace quorbit {

class NoticeContentTickets {
public:
    NoticeContentTickets() = delete;

    // Adds tickets for the content; true when they were added.
    static bool Add([[maybe_unused]] ContentType content, [[maybe_unused]] std::int32_t amount) { return false; }
};

}  // namespace quorbit
