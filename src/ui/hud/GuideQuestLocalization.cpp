/*
 * Builds a guide quest's text in two ways: Text formats the translated entry with the six numbers
 * from Arguments, and if that comes back empty Fallback joins the description and the counts.
 * Progress and goals are read through Value, so lists of different lengths give 0 and not a read
 * past the end.
 */
#include "ui/hud/GuideQuestLocalization.h"

#include <algorithm>
#include <regex>

#include "core/ui/UiLoc.h"
#include "engine/text/Format.h"

namespace quorbit {
namespace {

std::int64_t Shown(const GuideQuestState& state, std::size_t index) {
    // Progress 7 towards goal 5 shows as 5.
    return std::min(GuideQuestLocalization::Value(state.Progress, index), GuideQuestLocalization::Value(state.Goals, index));
}

std::string Count(const GuideQuestState& state, std::size_t index) {
    return std::to_string(Shown(state, index)) + "/" + std::to_string(GuideQuestLocalization::Value(state.Goals, index));
}

}  // namespace

std::string GuideQuestLocalization::Text(const GuideQuestState& state) {
    const std::array<std::int64_t, 6> values = Arguments(state);
    std::array<engine::FormatArg, 6> args{values[0], values[1], values[2], values[3], values[4], values[5]};
    const std::string text = UiLoc::Format(UiLoc::MissionTable, "Guide_" + state.QuestId, UiLoc::Args(args));
    if (text.empty()) return Fallback(state);
    return state.ShowsProgress ? text : WithoutProgressSuffix(text);
}

std::array<std::int64_t, 6> GuideQuestLocalization::Arguments(const GuideQuestState& state) {
    // One condition with progress 3 and goal 10 gives 3, 10, 0, 0, 0, 0; absent conditions stay 0.
    std::array<std::int64_t, 6> values{};
    for (std::size_t condition = 0; condition < 3; ++condition) {
        values[condition * 2] = Shown(state, condition);
        values[condition * 2 + 1] = Value(state.Goals, condition);
    }
    return values;
}

std::int64_t GuideQuestLocalization::Value(const std::vector<std::int64_t>& list, std::size_t index) {
    return index < list.size() ? list[index] : 0;
}

std::string GuideQuestLocalization::WithoutProgressSuffix(const std::string& text) {
    static const std::regex TrailingBrackets(R"(\s*\([^()]*\)\s*$)");
    static const std::regex TrailingCount(R"(\s+\d[\d,]*\s*/\s*\d[\d,]*\s*$)");
    // Brackets go first, so that a count before them comes to stand at the end: "Win 3/10 (daily)"
    // becomes "Win 3/10" and then "Win". The count needs a space before it, so "Stage3/10" stays
    // whole.
    return std::regex_replace(std::regex_replace(text, TrailingBrackets, ""), TrailingCount, "");
}

std::string GuideQuestLocalization::Fallback(const GuideQuestState& state) {
    if (!state.ShowsProgress || state.Goals.empty()) return state.Description;
    // One goal gives "Win 3/10", two give "Win (3/10, 0/5)".
    if (state.Goals.size() == 1) return state.Description + " " + Count(state, 0);
    std::string counts;
    for (std::size_t index = 0; index < state.Goals.size(); ++index)
        counts += (index ? ", " : "") + Count(state, index);
    return state.Description + " (" + counts + ")";
}

}  // namespace quorbit
