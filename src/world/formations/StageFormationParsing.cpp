/*
 * Reads the stage labels and the canvas and width names of the design tables. Stage labels are
 * strict and fail on bad input; canvas and width names share one case-blind lookup that falls back
 * to a default, so a misspelt or empty name still gives a layout.
 */
#include "world/formations/StageFormationParsing.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "core/data/EnumNames.h"
#include "core/numbers/NumberText.h"

namespace quorbit {

namespace {

template <typename T, std::size_t N>
T Named(std::string_view value, const std::pair<std::string_view, T> (&table)[N], T fallback) {
    const std::string_view key = NumberText::Trim(value);
    for (const auto& [name, result] : table) {
        if (detail::EqualsIgnoringCase(key, name)) return result;
    }
    return fallback;
}

}  // namespace

bool StageFormationParsing::TryParseStage(std::string_view value, int& stage) {
    stage = 0;
    const std::string_view text = NumberText::Trim(value);
    if (text.empty()) return false;
    const std::size_t hyphen = text.find('-');
    // A hyphen anywhere selects the chapter form, so a text such as "-3" is not tried as a plain
    // number.
    if (hyphen == std::string_view::npos) {
        const std::optional<std::int32_t> plain = NumberText::ParseInt32(text);
        if (!plain || *plain <= 0) return false;
        stage = *plain;
        return true;
    }
    const std::optional<std::int32_t> chapter = NumberText::ParseInt32(text.substr(0, hyphen));
    const std::optional<std::int32_t> inChapter = NumberText::ParseInt32(text.substr(hyphen + 1));
    if (!chapter || *chapter <= 0 || !inChapter || *inChapter < 1 || *inChapter > 5) return false;
    // Five stages to a chapter: "2-3" gives 2 × 5 + 3 − 5 = 8 and "1-1" gives 1. The sum is 64-bit
    // because a large chapter times 5 would overflow an int.
    const std::int64_t result = std::int64_t{*chapter} * 5 + *inChapter - 5;
    // The largest int itself still passes: "429496730-2" gives 2147483647, while "429496730-3" is
    // one too many and fails.
    if (result >= std::numeric_limits<std::int32_t>::max() + std::int64_t{1}) return false;
    stage = static_cast<int>(result);
    return true;
}

FormationCanvasPreset StageFormationParsing::Canvas(std::string_view value) {
    static constexpr std::pair<std::string_view, FormationCanvasPreset> presets[] = {
        {"topnarrow", {0.22f, 0.78f, 0.60f, 0.78f}}, {"topcenter", {0.16f, 0.84f, 0.58f, 0.78f}},
        {"upperhalf", {0.10f, 0.90f, 0.48f, 0.82f}}, {"center", {0.16f, 0.84f, 0.42f, 0.64f}},
        {"boss", {0.20f, 0.80f, 0.62f, 0.80f}},
    };
    return Named(value, presets, FormationCanvasPreset{0.12f, 0.88f, 0.58f, 0.78f});
}

float StageFormationParsing::ScaleWidth(std::string_view value) {
    static constexpr std::pair<std::string_view, float> widths[] = {
        {"large", 6.2f}, {"medium", 7.2f}, {"small", 8.8f}, {"tiny", 10.0f}};
    return Named(value, widths, 8.4f);
}

}  // namespace quorbit
