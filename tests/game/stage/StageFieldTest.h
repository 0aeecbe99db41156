#pragma once
// A stage field on its own scene object with recording services, actors and camera follow, under a
// main orthographic camera, over the default stage tuning. Pool templates are written on demand. A table
// of cases may run SetUp again for each case: it starts everything afresh.
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/FormationGridRow.h"
#include "core/data/rows/StageWaveRow.h"
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/stage/StageConfigTest.h"
#include "game/stage/StageFieldFakes.h"
#include "progression/ModeProgress.h"
#include "progression/TimeX2Boost.h"
#include "stage/StageField.h"
#include "world/config/StageFieldConfig.h"
#include "world/targets/TargetModel.h"

namespace quorbit {

class StageFieldTest : public StageConfigTest {
protected:
    void SetUp() override {
        StageConfigTest::SetUp();
        ShipTargetAssets();
        Build();
    }

    // The shipped target templates and hit-shape scales, and the stage waves, which target spawning needs.
    void ShipTargetAssets() const {
        ShipJson({"Prefabs/InGame/PF_Target", "Prefabs/InGame/PF_Boss", "Config/CombatHitShapeTuning"});
        WriteStageWaves();
        GameData::SetSource(std::make_shared<LocalGameDataSource>());
        GameData::LoadOptional<StageWaveRow>("Stage_Wave");
        GameData::AppendFolder<FormationGridRow>("Waves");
    }

    // Copies the shipped JSON assets of the resource paths ("Prefabs/InGame/PF_Projectile").
    void ShipJson(std::initializer_list<const char*> paths) const {
        for (const char* path : paths) {
            std::ifstream file(std::string(QUORBIT_ASSETS_DIR) + "/" + path + ".json");
            assets_.Set(path, std::string(std::istreambuf_iterator<char>(file), {}), ".json");
        }
    }

    // The idle catch-up boost runs, so combat effects play at twice their speed.
    static void BoostEffectSpeed() {
        ModeProgress::Install({.contentControllerExists = [] { return true; }});
        TimeX2Boost::BeginCatchUp(40);
    }

    // A wave of three targets for the idle stage 3 (every air-shooter idle stage is built from formations).
    virtual void WriteStageWaves() const {
        assets_.Set("Data/Stage_Wave", "Stage,Wave,FormationIds,BossFormationId\n1-3,1,Three,\n");
        assets_.Set("Data/Waves/Three", "FormationId,Canvas,Scale,Row,C1,C2,C3\n_,,,1,1,1,1\n");
    }

    // The camera and the field with fresh fakes; again after a statics reset.
    void Build() {
        services_ = std::make_shared<RecordingStageServices>();
        follow_ = std::make_shared<RecordingCameraFollow>();
        events_.clear();
        engine::GameObject& cameraObject = engine::GameObject::Create("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera_ = &cameraObject.AddComponent<engine::Camera>();
        camera_->isMain = true;
        camera_->orthographic = true;
        camera_->orthographicSize = 8;

        field_ = &engine::GameObject::Create("Field").AddComponent<StageField>();
        field_->SetServices(services_);
        field_->SetCameraFollow(follow_);
        field_->SetActorControllerFactory([this](ITargetField&, CombatActorCallbacks callbacks) {
            auto actors = std::make_unique<RecordingActors>(std::move(callbacks));
            actors_ = actors.get();
            return actors;
        });
        field_->Cleared.Add([this](MapModule&) { events_.push_back("Cleared " + field_->FinishState()); });
        field_->Failed.Add([this](MapModule&) { events_.push_back("Failed " + field_->FinishState()); });
    }

    // A stage of the layout with the targets and time limit; stage 3.
    static StageFieldConfig StageOf(StageFieldLayout layout, int targetCount, float timeLimit = 0) {
        StageFieldConfig config =
            StageFieldConfig::Create(StageDirection::Up, layout, targetCount, false, 3, timeLimit, false);
        return config;
    }

    // Configured for the content, entered, and played until its preparation is over.
    void Enter(const StageFieldConfig& config, ContentType content = ContentType::Idle) {
        field_->Initialize(content);
        field_->Configure(config);
        field_->OnEnter();
        while (field_->IsPreparing()) Frame();
    }

    // Every target, with or without a view.
    void BreakAllTargets() const {
        for (const auto& target : field_->Targets().Targets()) target->Damage(BigNumber(1, 300));
    }

    // Writes a pooled template of the name with nothing on it but its pool item.
    void PooledTemplate(const std::string& name) const {
        assets_.Set("Prefabs/" + name, R"({"components": [{"type": "InGamePoolItem"}]})", ".json");
    }

    engine::Camera* camera_ = nullptr;
    StageField* field_ = nullptr;
    RecordingActors* actors_ = nullptr;
    std::shared_ptr<RecordingStageServices> services_;
    std::shared_ptr<RecordingCameraFollow> follow_;
    std::vector<std::string> events_;
    engine::LogCapture log_;
};

}  // namespace quorbit
