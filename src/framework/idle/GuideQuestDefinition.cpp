/*
 * Stores the raw values of a quest and offers a separate check of them. Construction accepts any
 * input and reports nothing, so a caller that needs a usable quest asks IsValid afterwards.
 */
#include "framework/idle/GuideQuestDefinition.h"

#include <utility>

#include "framework/idle/detail/Text.h"

namespace halvicorn {

GuideQuestDefinition::GuideQuestDefinition(std::string_view id, std::string_view description, bool repeatable,
                                           std::vector<GuideQuestCondition> conditions, RewardEntry reward)
    : id_(idle::detail::Trimmed(id)),
      description_(idle::detail::Trimmed(description)),
      repeatable_(repeatable),
      conditions_(std::move(conditions)),
      reward_(std::move(reward)) {}

bool GuideQuestDefinition::IsValid() const {
    // Neither the description nor the individual conditions are checked.
    return !id_.empty() && !conditions_.empty() && !reward_.Type().empty() && reward_.Amount() > 0;
}

}  // namespace halvicorn
