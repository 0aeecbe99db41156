#pragma once
// The localisation facility: available locales, the selected one, and string tables by name
// for the selected locale. Tables come from JSON assets: "Localization/Locales" lists the
// locales ([{"code": "en", "name": "English"}, …]) and "Localization/<code>/<table>" holds a
// table's entries as one object of key → value.

#include <string>
#include <deque>

#include "engine/core/Event.h"
#include "engine/localization/Locale.h"
#include "engine/localization/StringTable.h"

namespace engine {

class Localization {
public:
    // Loads the locales and their tables from the assets and selects the locale that matches
    // the system language, else the first. Later calls do nothing.
    static void Initialize();
    static bool IsInitialized();

    static const std::deque<Locale>& AvailableLocales();
    // None when no available locale has the code (exact match).
    static const Locale* GetLocale(const std::string& code);
    // None before initialisation or when no locale is available.
    static const Locale* SelectedLocale();
    // Selects an available locale; raises SelectedLocaleChanged when the selection changed.
    // An unknown code is ignored and returns false.
    static bool SelectLocale(const std::string& code);
    static Event<const Locale&>& SelectedLocaleChanged();

    // The table of that name for the selected locale; none when it does not exist.
    static const StringTable* GetTable(const std::string& name);

    // Set by tests and the app; read by Initialize to pick the starting locale.
    static SystemLanguage GetSystemLanguage();
    static void SetSystemLanguage(SystemLanguage language);

    // Adds a locale or a table by hand (tests, tools). A table replaces one of the same name and locale.
    static void AddLocale(Locale locale);
    static void AddTable(StringTable table);

    static void ResetStatics();
};

}  // namespace engine
