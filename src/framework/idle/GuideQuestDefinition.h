#pragma once
// One guide quest as built from the game's table: its goals and its reward. Shared and
// never changed after construction.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/idle/GuideQuestCondition.h"
#include "framework/idle/RewardEntry.h"

namespace halvicorn {

class GuideQuestDefinition {
public:
    // Trims id and description.
    GuideQuestDefinition(std::string_view id, std::string_view description, bool repeatable,
                         std::vector<GuideQuestCondition> conditions, RewardEntry reward);

    const std::string& Id() const { return id_; }
    const std::string& Description() const { return description_; }
    bool Repeatable() const { return repeatable_; }
    const std::vector<GuideQuestCondition>& Conditions() const { return conditions_; }
    const RewardEntry& Reward() const { return reward_; }
    // An id, at least one condition and a reward of a kind and a positive amount.
    bool IsValid() const;

private:
    std::string id_;
    std::string description_;
    bool repeatable_;
    std::vector<GuideQuestCondition> conditions_;
    RewardEntry reward_;
};

// Definitions are shared between the sequence and the views made of them.
using GuideQuestDefinitionPtr = std::shared_ptr<const GuideQuestDefinition>;

}  // namespace halvicorn
