/*
 * Gives each test an assets folder of its own and points the resource root and the game data
 * source at it. Tests write sheets, tables or templates into that folder first and then let the
 * code under test load them by resource path. The static helpers build named image and text
 * objects and read back what they show.
 */
#pragma once
// Fixture of the equipment look: a temporary assets folder for pictures, tables and shipped templates,
// and small interface objects built in code.

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/resources/ResourceManager.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/UI_Image.h"
#include "framework/ui/UI_Text.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace testing_support {

class EquipmentLookFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(assets_.Path());
        quorbit::GameData::SetSource(std::make_shared<quorbit::LocalGameDataSource>());
    }

    // A one-slice sheet at the resource path whose slice is named after the path's last part.
    void Sheet(const std::string& path, const std::string& border = "[0, 0, 0, 0]") const {
        // "Sprites/UI/Icon/UI_Icon_Coin" gives "UI_Icon_Coin". Without a slash, npos + 1 wraps to
        // 0 and the whole path is the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        // The border is pasted in as it stands, so it has to be a valid JSON array.
        Write(path + ".sprite", R"({"sprites": [{"name": ")" + name + R"(", "rect": [0, 0, 8, 8], "border": )" +
                                    border + "}]}");
    }
    void Write(const std::string& file, const std::string& text) const {
        const std::filesystem::path target = assets_.Path() / file;
        // An ofstream does not create folders, so they have to exist before the file is opened.
        std::filesystem::create_directories(target.parent_path());
        std::ofstream(target) << text;
        // The temporary stream above is closed by now, so the text is on disk before the cache is
        // dropped and the next load can read it.
        quorbit::ResourceManager::ResetSharedCache();
    }
    void CopyShipped(const std::string& file) const {
        const std::filesystem::path target = assets_.Path() / file;
        std::filesystem::create_directories(target.parent_path());
        // A missing source file throws here, which fails the test at the copy.
        std::filesystem::copy_file(std::filesystem::path(QUORBIT_ASSETS_DIR) / file, target,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    template <typename Row>
    void SetTable(const std::string& name, const std::string& csv) {
        // The file has to be written first, because Load reads the table by the same name. Row
        // can't be deduced, so callers spell it out.
        Write("Data/" + name + ".txt", csv);
        quorbit::GameData::Load<Row>(name);
    }

    static halvicorn::UI_Image& Image(std::string name, engine::GameObject& parent) {
        engine::GameObject& object = engine::GameObject::Create(std::move(name), &parent);
        object.AddComponent<engine::RectTransform>();
        object.AddComponent<engine::Image>();
        return object.AddComponent<halvicorn::UI_Image>();
    }
    static halvicorn::UI_Text& Label(std::string name, engine::GameObject& parent) {
        engine::GameObject& object = engine::GameObject::Create(std::move(name), &parent);
        object.AddComponent<engine::Text>();
        return object.AddComponent<halvicorn::UI_Text>();
    }
    static std::string SpriteName(halvicorn::UI_Image& image) {
        const engine::SpriteHandle sprite = image.Sprite();
        // The marker keeps an image without a sprite apart from a sprite with an empty name.
        return sprite ? sprite->name : std::string("<none>");
    }
    // A text that was never set and one set to "" read the same here.
    static std::string Shown(halvicorn::UI_Text& label) { return label.Text().value_or(""); }

    TempFolder assets_;
};

}  // namespace testing_support
