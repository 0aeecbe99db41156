/*
 * Holds one quest goal, normalised at construction, and tests signals against it; it keeps no
 * counter, and Matches does not consult the mode.
 */
#include "framework/idle/GuideQuestCondition.h"

#include <algorithm>

#include "framework/idle/detail/Text.h"

namespace halvicorn {

// Since a goal of 0 or -5 is stored as 1, IsValid effectively depends on the trimmed type being
// non-empty.
GuideQuestCondition::GuideQuestCondition(std::string_view type, std::string_view target, std::int64_t goal,
                                         GuideQuestProgressMode mode)
    : type_(idle::detail::Trimmed(type)),
      target_(idle::detail::Trimmed(target)),
      goal_(std::max<std::int64_t>(1, goal)),
      mode_(mode) {}

bool GuideQuestCondition::Matches(const ProgressSignal& signal) const {
    return idle::detail::EqualsIgnoreCase(type_, signal.Type()) &&
           (target_.empty() || idle::detail::EqualsIgnoreCase(target_, signal.Target()));
}

}  // namespace halvicorn
