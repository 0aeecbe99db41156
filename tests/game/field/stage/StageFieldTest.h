#pragma once
// A stage field on its own scene object with recording services, actors and camera follow, under a
// main orthographic camera, over the default stage tuning. Pool templates are written on demand. A table
// of cases may run SetUp again for each case: it starts everything afresh.
#include <memory>
#include <string>
#include "engine/camera/Camera.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "field/StageField.h"
#include "field/config/StageFieldConfig.h"
#include "field/targets/TargetModel.h"
#include "game/field/StageConfigTest.h"
#include "game/field/stage/StageFieldFakes.h"

namespace quorbit {

class StageFieldTest : public StageConfigTest {
protected:
    void SetUp() override {
        StageConfigTest::SetUp();
        Build();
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

    void BreakAllTargets() const { field_->DamageAll(BigNumber(1, 300)); }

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
