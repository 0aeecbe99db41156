/*
 * Normalises an event's fields once at construction, so that later checks need only test for an
 * empty type and a zero amount.
 */
#include "framework/idle/ProgressSignal.h"

#include <algorithm>

#include "framework/idle/detail/Text.h"

namespace halvicorn {

ProgressSignal::ProgressSignal(std::string_view type, std::int64_t amount, ProgressSource source,
                               std::string_view target)
    : type_(idle::detail::Trimmed(type)),
      amount_(std::max<std::int64_t>(0, amount)),
      source_(source),
      target_(idle::detail::Trimmed(target)) {}

}  // namespace halvicorn
