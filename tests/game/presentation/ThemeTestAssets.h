#pragma once
// A temporary assets folder for the theme tests, with helpers that write sprite sheets, atlases and
// theme assets into it.

#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

#include "support/AssetFolder.h"
#include "support/EngineTest.h"

namespace quorbit::testing_themes {

class ThemeTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        assets_.Use();
    }

    static std::string SpritesJson(std::initializer_list<std::string> names) {
        nlohmann::json sprites = nlohmann::json::array();
        for (const std::string& name : names) sprites.push_back({{"name", name}, {"rect", {0, 0, 64, 64}}});
        return nlohmann::json{{"sprites", sprites}}.dump();
    }
    // A sheet at the resource path holding the named slices.
    void Sheet(const std::string& path, std::initializer_list<std::string> names) const {
        assets_.Set(path, SpritesJson(names), ".sprite");
    }
    // A one-sprite sheet named after its file.
    void Loose(const std::string& folder, const std::string& name) const { Sheet(folder + "/" + name, {name}); }
    void Atlas(const std::string& path, std::initializer_list<std::string> names) const {
        assets_.Set(path, SpritesJson(names), ".spriteatlas");
    }
    void Config(const std::string& path, const nlohmann::json& json) const { assets_.Set(path, json.dump()); }

    testing_support::AssetFolder assets_;
};

}  // namespace quorbit::testing_themes
