#pragma once
// A stage field steered by a real air-shooter control, over small formation tables: stage 3 (1-3) plays
// waves of five, two and three targets, stage 4 (1-4) three targets and then the boss, stage 5 (1-5) only
// the boss.
#include <memory>
#include <string>

#include "game/stage/StageFieldTest.h"
#include "stage/airshooter/AirShooterControl.h"

namespace quorbit {

class AirShooterTest : public StageFieldTest {
protected:
    void SetUp() override {
        StageFieldTest::SetUp();
        InstallControl();
    }

    // Everything afresh over another stage configuration.
    void Rebuild(const std::string& stageConfig) {
        UseStageConfig(stageConfig);
        ShipTargetAssets();
        Build();
        InstallControl();
    }

    void InstallControl() {
        control_ = std::make_shared<AirShooterControl>(*field_);
        field_->SetAirShooterControl(control_);
    }

    void WriteStageWaves() const override {
        assets_.Set("Data/Stage_Wave",
                    "Stage,Wave,FormationIds,BossFormationId\n1-3,1,Five,\n1-3,2,Two,\n1-3,3,Three,\n"
                    "1-4,1,Three,\n1-4,2,,Boss\n1-5,1,,Boss\n");
        assets_.Set("Data/Waves/Five", "FormationId,Canvas,Scale,Row,C1,C2,C3,C4,C5\n_,,,1,1,1,1,1,1\n");
        assets_.Set("Data/Waves/Two", "FormationId,Canvas,Scale,Row,C1,C2\n_,,,1,1,1\n");
        assets_.Set("Data/Waves/Three", "FormationId,Canvas,Scale,Row,C1,C2,C3\n_,,,1,1,1,1\n");
        assets_.Set("Data/Waves/Boss", "FormationId,Canvas,Scale,Row,C1\n_,boss,large,1,1\n");
    }

    // The idle stage entered and prepared.
    void EnterStage(int stage) {
        Enter(StageFieldConfig::Create(StageDirection::Up, StageFieldLayout::Scattered, 0, false, stage, 0, false));
    }

    // Frames until the wave's intros are over.
    void PlayIntros() const {
        for (int frame = 0; frame < 240 && control_->AirWaveIntroPending() > 0; ++frame) Frame();
    }

    // Moves the target with its aim, as its view would draw it.
    static void Place(TargetModel& target, engine::Vector3 position) {
        target.SetPosition(position);
        target.ClearVisualPosition();
    }

    static void Break(TargetModel& target) { target.Damage(BigNumber(1, 300)); }
    void BreakWave() const {
        for (const auto& target : control_->AirWaveTargets()) Break(*target);
    }

    // Frames until the wave index changes, at most 120; -1 when it never does.
    int FramesUntilNextWave() const {
        const int index = control_->AirWaveIndex();
        for (int frame = 1; frame <= 120; ++frame) {
            Frame();
            if (control_->AirWaveIndex() != index) return frame;
        }
        return -1;
    }

    std::shared_ptr<AirShooterControl> control_;
};

}  // namespace quorbit
