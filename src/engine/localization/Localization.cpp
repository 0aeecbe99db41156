/*
 * Holds the locales, string tables and selection in one state, filled from JSON assets by
 * Initialize or by hand through AddLocale and AddTable. The selection is an index into the locale
 * list, and GetTable matches on table name plus the selected locale's code, so switching locale
 * moves no data. The system language is read only while Initialize picks a starting locale, so it
 * must be set before that call.
 */
#include "engine/localization/Localization.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "engine/core/Statics.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct State {
    bool initialized = false;
    std::deque<Locale> locales;
    std::deque<StringTable> tables;  // deques keep handed-out pointers valid
    // Index into locales. It stays right because locales are only appended until ResetStatics
    // clears both.
    std::optional<std::size_t> selected;
    SystemLanguage systemLanguage = SystemLanguage::English;
    Event<const Locale&> selectedChanged{EventGuard::LogAndContinue("[Localization] ")};
};

State& S() {
    static State state;
    return state;
}

// The package matches on the primary language only, so both Chinese scripts pick the first
// "zh" locale; the game corrects that for Traditional Chinese itself.
std::string PrimaryCode(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::English: return "en";
        case SystemLanguage::Korean: return "ko";
        case SystemLanguage::Japanese: return "ja";
        case SystemLanguage::ChineseSimplified:
        case SystemLanguage::ChineseTraditional: return "zh";
        case SystemLanguage::German: return "de";
        case SystemLanguage::French: return "fr";
        case SystemLanguage::Spanish: return "es";
        // Ends in the empty string, which StartingLocale takes as no preference.
        case SystemLanguage::Unknown: break;
    }
    return {};
}

std::optional<std::size_t> IndexOf(const std::string& code) {
    for (std::size_t i = 0; i < S().locales.size(); ++i)
        if (S().locales[i].code == code) return i;
    return std::nullopt;
}

std::optional<std::size_t> StartingLocale() {
    if (S().locales.empty()) return std::nullopt;
    const std::string primary = PrimaryCode(S().systemLanguage);
    // Accepts the bare code or the code followed by a hyphen: "ja" matches "ja" and "ja-JP" but
    // not "jav". The first match in list order wins, even when a later one is exact.
    for (std::size_t i = 0; !primary.empty() && i < S().locales.size(); ++i) {
        const std::string& code = S().locales[i].code;
        if (code == primary || code.rfind(primary + "-", 0) == 0) return i;
    }
    return 0;
}

void LoadTables(const Locale& locale) {
    const std::string folder = "Localization/" + locale.code;
    for (const TextAsset& asset : Resources::LoadAllText(folder)) {
        const auto json = Resources::LoadJson(asset.path);
        // An asset that yields no JSON object is skipped, and the remaining ones still load.
        if (!json || !json->is_object()) continue;
        StringTable table(asset.name, locale.code);
        // Values that are not strings are left out, so GetEntry finds nothing under their keys.
        for (const auto& [key, value] : json->items())
            if (value.is_string()) table.Set(key, value.get<std::string>());
        Localization::AddTable(std::move(table));
    }
}

void LoadFromResources() {
    const auto list = Resources::LoadJson("Localization/Locales");
    // Without a locale list no tables are loaded either, not even for locales added by hand.
    // Initialize still completes.
    if (!list || !list->is_array()) return;
    for (const auto& item : *list) {
        if (!item.is_object() || !item.contains("code") || !item["code"].is_string()) continue;
        Localization::AddLocale({.code = item["code"].get<std::string>(), .name = item.value("name", std::string())});
    }
    // Covers locales added by hand before Initialize as well as the listed ones. A loaded table
    // replaces a hand-added one of the same name and locale.
    for (const Locale& locale : S().locales) LoadTables(locale);
}

}  // namespace

void Localization::Initialize() {
    if (S().initialized) return;
    LoadFromResources();
    S().initialized = true;
    // A selection made by hand before this call stands. The starting locale is stored directly, so
    // it does not raise SelectedLocaleChanged.
    if (!S().selected) S().selected = StartingLocale();
}

bool Localization::IsInitialized() { return S().initialized; }

const std::deque<Locale>& Localization::AvailableLocales() { return S().locales; }

const Locale* Localization::GetLocale(const std::string& code) {
    const auto index = IndexOf(code);
    return index ? &S().locales[*index] : nullptr;
}

const Locale* Localization::SelectedLocale() { return S().selected ? &S().locales[*S().selected] : nullptr; }

bool Localization::SelectLocale(const std::string& code) {
    const auto index = IndexOf(code);
    if (!index) return false;
    if (S().selected == index) return true;
    // Stored before the event is raised, so handlers that call SelectedLocale or GetTable already
    // get the new locale.
    S().selected = index;
    S().selectedChanged.Raise(S().locales[*index]);
    return true;
}

Event<const Locale&>& Localization::SelectedLocaleChanged() { return S().selectedChanged; }

const StringTable* Localization::GetTable(const std::string& name) {
    const Locale* locale = SelectedLocale();
    if (!locale) return nullptr;
    for (const StringTable& table : S().tables)
        if (table.Name() == name && table.LocaleCode() == locale->code) return &table;
    return nullptr;
}

SystemLanguage Localization::GetSystemLanguage() { return S().systemLanguage; }

void Localization::SetSystemLanguage(SystemLanguage language) { S().systemLanguage = language; }

void Localization::AddLocale(Locale locale) {
    // The first locale with a code stays; a duplicate is dropped, display name included.
    if (IndexOf(locale.code)) return;
    S().locales.push_back(std::move(locale));
}

void Localization::AddTable(StringTable table) {
    auto same = [&](const StringTable& t) { return t.Name() == table.Name() && t.LocaleCode() == table.LocaleCode(); };
    const auto it = std::find_if(S().tables.begin(), S().tables.end(), same);
    // Assigned in place, so pointers to the table stay valid and see the new content. Entry
    // pointers taken from the old content must not be used afterwards.
    if (it != S().tables.end()) *it = std::move(table);
    else S().tables.push_back(std::move(table));
}

void Localization::ResetStatics() {
    S().selectedChanged.Clear();
    S().initialized = false;
    S().locales.clear();
    S().tables.clear();
    S().selected.reset();
    S().systemLanguage = SystemLanguage::English;
}

ENGINE_REGISTER_STATICS(Engine, &Localization::ResetStatics);

}  // namespace engine
