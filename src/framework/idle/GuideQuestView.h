#pragma once
// What to show of a guide quest: the quest, a snapshot of its counters, and whether it
// waits for its claim. The empty view has no quest.

#include <cstdint>
#include <utility>
#include <vector>

#include "framework/idle/GuideQuestDefinition.h"

namespace halvicorn {

class GuideQuestView {
public:
    GuideQuestView() = default;
    GuideQuestView(GuideQuestDefinitionPtr definition, std::vector<std::int64_t> progress, bool completed)
        : definition_(std::move(definition)), progress_(std::move(progress)), completed_(completed) {}

    // The quest, or null in the empty view.
    const GuideQuestDefinitionPtr& Definition() const { return definition_; }
    // Counters as they were when the view was made, in condition order.
    const std::vector<std::int64_t>& Progress() const { return progress_; }
    bool Completed() const { return completed_; }
    bool IsValid() const { return definition_ != nullptr; }

private:
    GuideQuestDefinitionPtr definition_;
    std::vector<std::int64_t> progress_;
    bool completed_ = false;
};

}  // namespace halvicorn
