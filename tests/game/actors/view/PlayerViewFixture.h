#pragma once
// Player views rented from the in-game pool through the shipped "PF_Player" and "PF_Companion" templates,
// with a weapon atlas holding the mounts the tests show (Pierce's grade-S mount left out) and a character
// atlas of two skins; the stage tuning at its defaults for the weapon models; the log captured. Tests step a
// frame, then sync, as the controller does.

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "actors/CompanionModel.h"
#include "actors/PlayerModel.h"
#include "actors/view/PlayerView.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/presentation/ThemeTestAssets.h"
#include "game/stage/StageConfigTest.h"
#include "presentation/InGameObjectPool.h"
#include "world/config/StageRuntimeConfig.h"

namespace quorbit::testing_view {

inline constexpr engine::Color kNormal{0.2f, 0.4f, 0.6f, 1};
inline constexpr engine::Color kBoost{0.9f, 0.8f, 0.1f, 1};
inline constexpr engine::Color kRed{1, 0, 0, 1};

class PlayerViewFixture : public testing_themes::ThemeTest {
protected:
    void SetUp() override {
        ThemeTest::SetUp();
        Shipped("Prefabs/InGame/PF_Player");
        Shipped("Prefabs/InGame/PF_Companion");
        Atlas("Atlases/Weapon", {"Weapon_1", "Weapon_2", "Weapon_A_1-1", "Weapon_A_1-2", "Weapon_B_1-1", "Weapon_B_1-2",
                                 "Weapon_B_1-3", "Weapon_B_1-4", "Weapon_D_1-1", "Weapon_F_1-1"});
        Atlas("Atlases/Character", {"Skin_1", "Face_1", "Skin_2", "Face_2"});
        assets_.Set(std::string(StageRuntimeConfig::ResourcePath), kDefaultStageConfig);
    }

    // Copies a shipped template into the assets folder.
    void Shipped(const std::string& path) const {
        std::ifstream file(std::filesystem::path(QUORBIT_ASSETS_DIR) / (path + ".json"));
        std::stringstream text;
        text << file.rdbuf();
        assets_.Set(path, text.str(), ".json");
    }

    static PlayerView& Rent(const char* templateName, engine::Vector3 position = {}) {
        return *InGameObjectPool::Spawn<PlayerView>(templateName, templateName, templateName, position, nullptr);
    }
    // The main player at the position, its model kept in player_.
    PlayerView& Player(engine::Vector3 position = {}) {
        player_ = std::make_shared<PlayerModel>(position);
        PlayerView& view = Rent("PF_Player", position);
        view.Bind(player_, kNormal, kBoost);
        return view;
    }
    static PlayerView& Companion(engine::Vector3 position = {}) {
        PlayerView& view = Rent("PF_Companion", position);
        view.Bind([position] { return position; }, kNormal, kBoost);
        return view;
    }

    // A grade-B weapon of the type whose Fired the tests raise by hand.
    static std::shared_ptr<CompanionModel> Weapon(WeaponType type) {
        return std::make_shared<CompanionModel>(CompanionModel::Setup{.weapon = {1, WeaponGrade::B, type}});
    }

    static engine::GameObject& Part(const PlayerView& view, const char* name) {
        return *view.GetGameObject().FindDescendant(name);
    }
    static engine::SpriteRenderer& Renderer(const PlayerView& view, const char* name) {
        return *Part(view, name).GetComponent<engine::SpriteRenderer>();
    }
    static std::string SpriteName(const PlayerView& view, const char* name) {
        const auto& sprite = Renderer(view, name).sprite;
        return sprite ? sprite->name : "";
    }
    static float LocalAngle(const PlayerView& view, const char* name) {
        const float z = Part(view, name).GetTransform().LocalRotation().EulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    // Frames of dt seconds, each followed by a sync.
    static void Run(PlayerView& view, int frames, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            Frame(dt);
            view.Sync();
        }
    }

    std::shared_ptr<PlayerModel> player_;
    engine::LogCapture log_;
};

}  // namespace quorbit::testing_view
