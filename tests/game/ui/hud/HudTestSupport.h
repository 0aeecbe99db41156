#pragma once
// What the HUD part tests share: a locale of their own, shipped assets copied into a test's folder, and
// the shown value of a track's masked fill.

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "engine/localization/Localization.h"
#include "engine/localization/StringTable.h"
#include "engine/ui/RectTransform.h"
#include "support/AssetFolder.h"
#include "support/UiDriver.h"

namespace testing_support {

// One string table with the entries given, added and then selected, so that what listens to the locale
// finds the table already there.
inline void SelectTestLocale(const std::string& code, const std::string& table,
                             std::initializer_list<std::pair<const char*, const char*>> entries) {
    engine::Localization::AddLocale({.code = code, .name = code});
    engine::StringTable strings(table, code);
    for (const auto& [key, value] : entries) strings.Set(key, value);
    engine::Localization::AddTable(std::move(strings));
    engine::Localization::SelectLocale(code);
}

// The shipped assets at the paths (with their extensions), copied into the folder.
inline void ShipAssets(const AssetFolder& folder, std::initializer_list<std::string> paths) {
    for (const std::string& path : paths) {
        std::ifstream file(std::string(QUORBIT_ASSETS_DIR) + "/" + path);
        const std::size_t dot = path.rfind('.');
        folder.Set(path.substr(0, dot), std::string(std::istreambuf_iterator<char>(file), {}), path.substr(dot));
    }
}

// The masked fill of the track's "imgProgressFill" as the width of its mask over that of the mask's root.
inline float TrackFill(const std::string& trackPath) {
    const std::string root = trackPath + "/imgProgressFill_MaskRoot";
    return engine::RectTransform::Of(UiDriver::Require(root + "/imgProgressFill_Mask")).GetRect().width /
           engine::RectTransform::Of(UiDriver::Require(root)).GetRect().width;
}

}  // namespace testing_support
