/*
 * Normalises a reward line at construction; a negative amount ends as 0, which IsValid then
 * rejects.
 */
#include "framework/idle/RewardEntry.h"

#include <algorithm>

#include "framework/idle/detail/Text.h"

namespace halvicorn {

RewardEntry::RewardEntry(std::string_view type, std::int64_t amount, std::string_view itemId)
    : type_(idle::detail::Trimmed(type)),
      amount_(std::max<std::int64_t>(0, amount)),
      itemId_(idle::detail::Trimmed(itemId)) {}

}  // namespace halvicorn
