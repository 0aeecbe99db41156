#pragma once
// A content controller on its own object, under a main camera and a recorded loading overlay, over a
// temporary assets folder that ships the stage field's template, the target and projectile templates,
// the shipped Content table and one wave of three targets for every idle stage.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/ContentRow.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/StageWaveRow.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "field/config/StageRuntimeConfig.h"
#include "game/field/StageConfigTest.h"
#include "modes/ContentController.h"
#include "support/AssetFolder.h"
#include "support/LoadingOverlayFixture.h"

namespace quorbit {

class ContentControllerTest : public testing_support::LoadingOverlayTest {
protected:
    void SetUp() override {
        LoadingOverlayTest::SetUp();
        ShipAssets(kDefaultStageConfig);
    }

    // The assets with the stage tuning's text; then the overlay and the camera afresh.
    void ShipAssets(const std::string& stageConfig) {
        assets_.Set(std::string(StageRuntimeConfig::ResourcePath), stageConfig);
        for (const char* path : {"Prefabs/InGame/PF_StageFieldModule.json", "Prefabs/InGame/PF_Target.json",
                                 "Prefabs/InGame/PF_Boss.json", "Prefabs/InGame/PF_Projectile.json",
                                 "Config/CombatHitShapeTuning.json", "Data/Content.csv"}) {
            const std::string name(path);
            const std::size_t dot = name.rfind('.');
            std::ifstream file(std::string(QUORBIT_ASSETS_DIR) + "/" + name);
            assets_.Set(name.substr(0, dot), std::string(std::istreambuf_iterator<char>(file), {}), name.substr(dot));
        }
        assets_.Set("Data/Stage_Wave", "Stage,Wave,FormationIds,BossFormationId\n1-1,1,Three,\n");
        assets_.Set("Data/Waves/Three", "FormationId,Canvas,Scale,Row,C1,C2,C3\n_,,,1,1,1,1\n");
        engine::Engine::ResetStatics();
        assets_.Use();
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
        GameData::LoadOptional<ContentRow>("Content");
        GameData::LoadOptional<StageWaveRow>("Stage_Wave");
        GameData::AppendFolder<FormationGridRow>("Waves");
        Record(MakeOverlay());

        engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.isMain = true;
        camera.orthographic = true;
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

    testing_support::AssetFolder assets_;
    ContentController* controller_ = nullptr;
    engine::LogCapture log_;
};

}  // namespace quorbit
