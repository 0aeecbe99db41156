#pragma once
// One goal of a guide quest: signals of a type (and optionally a target) counted to a goal.

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/idle/ProgressSignal.h"

namespace halvicorn {

enum class GuideQuestProgressMode {
    Accumulate = 0,  // the counter adds every matching amount
    Highest = 1,     // the counter keeps the highest amount seen (reach a level)
};

class GuideQuestCondition {
public:
    // Trims type and target (empty target accepts any); a goal below 1 becomes 1.
    GuideQuestCondition(std::string_view type, std::string_view target, std::int64_t goal, GuideQuestProgressMode mode);

    const std::string& Type() const { return type_; }
    const std::string& Target() const { return target_; }
    std::int64_t Goal() const { return goal_; }
    GuideQuestProgressMode Mode() const { return mode_; }
    bool IsValid() const { return !type_.empty() && goal_ > 0; }

    // The signal's type equals Type and, unless Target is empty, its target equals
    // Target; both ignoring case. Source and amount are not looked at.
    bool Matches(const ProgressSignal& signal) const;

private:
    std::string type_;
    std::string target_;
    std::int64_t goal_;
    GuideQuestProgressMode mode_;
};

}  // namespace halvicorn
