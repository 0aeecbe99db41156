#pragma once
// A content controller on its own object, under a main camera and a recorded loading overlay, over a
// temporary assets folder that ships the fields' templates, the target and projectile templates, the
// result panel, the shipped mode tables, and one wave of three targets for every idle stage and every
// Challenge level.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/ChallengeRow.h"
#include "core/data/rows/ContentPatternRow.h"
#include "core/data/rows/ContentRow.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/MilkyWayRow.h"
#include "core/data/rows/StageWaveRow.h"
#include "core/save/ProcessPlayerData.h"
#include "core/time/ServerTime.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/stage/StageConfigTest.h"
#include "modes/ContentController.h"
#include "modes/ContentResultViews.h"
#include "support/AssetFolder.h"
#include "support/FakeServerTime.h"
#include "support/LoadingOverlayFixture.h"
#include "ui/ContentResultScreens.h"
#include "world/config/StageRuntimeConfig.h"

namespace quorbit {

class ContentControllerTest : public testing_support::LoadingOverlayTest {
protected:
    void SetUp() override {
        LoadingOverlayTest::SetUp();
        ShipAssets(kDefaultStageConfig);
    }

    // The assets with the stage tuning's text, and the Content table's when given; then the overlay and the
    // camera afresh.
    void ShipAssets(const std::string& stageConfig, const std::string& contentTable = {}) {
        assets_.Set(std::string(StageRuntimeConfig::ResourcePath), stageConfig);
        for (const char* path :
             {"Prefabs/InGame/PF_StageFieldModule.json", "Prefabs/InGame/PF_BossFieldModule.json",
              "Prefabs/InGame/PF_MilkyWayFieldModule.json", "Prefabs/InGame/PF_Target.json",
              "Prefabs/InGame/PF_Boss.json", "Prefabs/InGame/PF_Projectile.json", "Prefabs/UI/UI_Root.json",
              "Prefabs/UI/Panel/UI_Panel_GameOver.json", "Config/CombatHitShapeTuning.json", "Data/Content.csv",
              "Data/Content_Pattern.csv", "Data/MilkyWay.csv"})
            ShipFile(path);
        assets_.Set("Data/Stage_Wave", "Stage,Wave,FormationIds,BossFormationId\n1-1,1,Three,\n");
        if (!contentTable.empty()) assets_.Set("Data/Content", contentTable, ".csv");
        assets_.Set("Data/Challenge", "Stage,Wave,FormationIds,BossFormationId\nCH01,1,Three,\n", ".csv");
        assets_.Set("Data/Waves/Three", "FormationId,Canvas,Scale,Row,C1,C2,C3\n_,,,1,1,1,1\n");
        engine::Engine::ResetStatics();
        ContentResultViews::Install(std::make_shared<ContentResultScreens>());
        assets_.Use();
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
        ServerTime::SetSource(clock_);
        GameData::LoadOptional<ContentRow>("Content");
        GameData::LoadOptional<ContentPatternRow>("Content_Pattern");
        GameData::LoadOptional<ChallengeRow>("Challenge");
        GameData::LoadOptional<MilkyWayRow>("MilkyWay");
        GameData::LoadOptional<StageWaveRow>("Stage_Wave");
        GameData::AppendFolder<FormationGridRow>("Waves");
        Record(MakeOverlay());

        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.isMain = true;
        camera.orthographic = true;
    }

    // The shipped asset at the path (with its extension) copied into the assets folder.
    void ShipFile(const std::string& path) {
        const std::size_t dot = path.rfind('.');
        std::ifstream file(std::string(QUORBIT_ASSETS_DIR) + "/" + path);
        assets_.Set(path.substr(0, dot), std::string(std::istreambuf_iterator<char>(file), {}), path.substr(dot));
    }

    // The controller, started: its first frame begins the switch to the idle stage.
    ContentController& StartController() {
        controller_ = &engine::GameObject::Create("@Main").AddComponent<ContentController>();
        Frame();
        return *controller_;
    }

    // Frames until the controller is not switching, at most `limit`; the frames it took.
    int UntilSettled(int limit = 600) {
        int frames = 0;
        for (; controller_->IsSwitching() && frames < limit; ++frames) Frame();
        return frames;
    }

    // Frames until the controller rests, at most `limit`: the names of the fields it built, in order.
    std::vector<std::string> FieldsUntilSettled(int limit = 2000) {
        std::vector<std::string> names;
        const auto note = [&] {
            const MapModule* module = controller_->CurrentModule();
            const std::string name = module ? module->GetGameObject().Name() : "none";
            if (names.empty() || names.back() != name) names.push_back(name);
        };
        note();
        for (int frames = 0; controller_->IsSwitching() && frames < limit; ++frames) {
            Frame();
            note();
        }
        return names;
    }
    // Every reward content open, as if its stage or upgrades were reached.
    static void UnlockRewardContents() {
        for (const char* content : {"Boss", "MilkyWay", "Challenge", "Invasion"})
            ProcessPlayerData().PermanentUnlocks.Set(std::string("Content:") + content, 1);
    }

    testing_support::AssetFolder assets_;
    // A known server day, so the modes' daily entries can be taken.
    std::shared_ptr<testing_support::FakeServerTime> clock_ = [] {
        auto clock = std::make_shared<testing_support::FakeServerTime>();
        clock->now = 1'767'000'000;
        return clock;
    }();
    ContentController* controller_ = nullptr;
    engine::LogCapture log_;
};

}  // namespace quorbit
