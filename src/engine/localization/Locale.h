#pragma once
// A locale the string tables are written for, and the device's system language.

#include <string>

namespace engine {

struct Locale {
    std::string code;  // identifier code, e.g. "en", "ja-JP", "zh-TW"
    std::string name;  // display name
};

enum class SystemLanguage {
    Unknown,
    English,
    Korean,
    Japanese,
    ChineseSimplified,
    ChineseTraditional,
    German,
    French,
    Spanish,
};

}  // namespace engine
