#pragma once
// The weekly boss arena on its own scene object under a main orthographic camera of size 8 on the
// portrait 1080 x 1920 screen, over the default stage tuning: two floors of boss hit points, every day's
// boss sprite and backdrop, the shipped renderer template and a quick intro profile in a temporary assets folder.
// The joystick and the mode switch are the fixture's own values; Cleared and Failed are recorded.
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/resources/ResourceManager.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/stage/StageConfigTest.h"
#include "modes/weeklyboss/WeeklyBossDataCatalog.h"
#include "modes/weeklyboss/WeeklyBossDebugArena.h"
#include "support/AssetFolder.h"

namespace quorbit {

// The arena's assets and its object, also for fixtures that hold another field beside it: two floors of boss
// hit points, every day's boss sprite and backdrop, the shipped renderer template and a quick intro profile.
struct WeeklyBossArenaScene {
    static void ShipAssets(const testing_support::AssetFolder& assets) {
        assets.Set(std::string(WeeklyBossDataCatalog::MonsterResourcePath), "Floor,Monster_Hp\n1,1000\n2,2000\n");
        assets.Set(std::string(WeeklyBossDataCatalog::RewardResourcePath),
                   "Floor,ClearReward,FirstClearReward,Dungeon_Monday_Coin,Dungeon_Tuesday_Coin,"
                   "Dungeon_Wednesday_Coin,Dungeon_Thursday_Coin,Dungeon_Friday_Coin,Dungeon_Saturday_Coin,"
                   "Dungeon_Sunday_Coin\n1,10,20,PurpleCore,GreenCore,PinkCore,PurpleCore,GreenCore,PinkCore,"
                   "PurpleCore\n2,12,24,PurpleCore,GreenCore,PinkCore,PurpleCore,GreenCore,PinkCore,PurpleCore\n");
        for (int day = 1; day <= 7; ++day) {
            for (const char* kind : {"Subjugation_Boss_", "Subjugation_Bg_"}) {
                const std::string name = kind + std::to_string(day);
                const nlohmann::json sheet{{"sprites", {{{"name", name}, {"rect", {0, 0, 100, 100}}}}}};
                assets.Set("Sprites/Content/WeeklyBoss/" + name, sheet.dump(), ".sprite");
            }
        }
        std::ifstream visual(std::string(QUORBIT_ASSETS_DIR) + "/Prefabs/InGame/PF_WeeklyBossVisual.json");
        assets.Set("Prefabs/InGame/PF_WeeklyBossVisual", std::string(std::istreambuf_iterator<char>(visual), {}),
                   ".json");
        nlohmann::json days = nlohmann::json::array();
        for (int day = 1; day <= 7; ++day)
            days.push_back({{"_day", day}, {"_revealDuration", 0.05}, {"_settleDuration", 0.05}});
        assets.Set(
            "Config/TestIntroProfile",
            nlohmann::json{
                {"_cameraStartZoomScale", 1.5}, {"_cameraZoomDuration", 0.05}, {"_holdDuration", 0.05}, {"_days", days}}
                .dump(),
            ".json");
        ResourceManager::ResetSharedCache();
        WeeklyBossDataCatalog::ResetStatics();
    }

    // The template's fields as the arena reads them.
    static nlohmann::json Fields() {
        return {{"_backgroundRenderer", "Background"},
                {"_dayBackgrounds", DayBackgrounds()},
                {"_introProfile", "Config/TestIntroProfile"}};
    }
    static std::vector<std::string> DayBackgrounds() {
        std::vector<std::string> paths;
        for (int day = 1; day <= 7; ++day)
            paths.push_back("Sprites/Content/WeeklyBoss/Subjugation_Bg_" + std::to_string(day));
        return paths;
    }

    // The arena on its own object, with the background renderer its fields name.
    static WeeklyBossDebugArena& Create(const nlohmann::json& fields = Fields()) {
        engine::GameObject& object = engine::GameObject::Create("Arena");
        engine::GameObject::Create("Background", &object).AddComponent<engine::SpriteRenderer>();
        auto& arena = object.AddComponent<WeeklyBossDebugArena>();
        arena.SetFields(fields);
        return arena;
    }
};

class WeeklyBossArenaTest : public StageConfigTest {
protected:
    static constexpr float CameraSize = 8;

    void SetUp() override {
        StageConfigTest::SetUp();
        WeeklyBossArenaScene::ShipAssets(assets_);
        Build();
    }

    // The camera and the arena afresh.
    void Build(const nlohmann::json& fields = WeeklyBossArenaScene::Fields()) {
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        camera_->isMain = true;
        camera_->orthographic = true;
        camera_->orthographicSize = CameraSize;

        arena_ = &WeeklyBossArenaScene::Create(fields);
        arena_->SetInputHooks({[this] { return joystick_; }, [this](bool allow) { inputOverride_ = allow; }});
        arena_->SetModeSwitching([this] { return switching_; });
        arena_->Cleared.Add([this](MapModule&) { events_.push_back("Cleared"); });
        arena_->Failed.Add([this](MapModule&) { events_.push_back("Failed"); });
    }

    void Enter(WeeklyBossTowerDay day = WeeklyBossTowerDay::Monday, int floor = 1) {
        arena_->Configure(day, floor, 0);
        arena_->OnEnter();
    }

    // Frames until combat starts, at most five seconds' worth; false when it never did.
    bool PlayIntro() const {
        for (int frame = 0; frame < 300 && !arena_->CombatStarted(); ++frame) Frame();
        return arena_->CombatStarted();
    }

    const WeeklyBossBattleRuntime& Battle() const { return *arena_->Battle(); }
    TargetModel& Boss() const { return Battle().Target(); }
    engine::Vector3 PlayerPosition() const { return arena_->Actors()->PlayerPosition(); }

    engine::Camera* camera_ = nullptr;
    WeeklyBossDebugArena* arena_ = nullptr;
    std::optional<engine::Vector2> joystick_;
    bool inputOverride_ = false;
    bool switching_ = false;
    std::vector<std::string> events_;
};

}  // namespace quorbit
