#pragma once
// An invasion stage on a field steered by a real air-shooter control with the invasion installed as the
// wiring does, and a line stream that hands its steps over to the invasion as the content line stream does.
// The camera at (0, 0, -10) on a 1080 x 1920 screen: zoomed out to size 16, it shows 9 across and 16 up
// each side, and the gameplay band is the whole height.
#include <memory>

#include "game/stage/airshooter/AirShooterTest.h"
#include "game/stage/spawning/FakeStageTargetServices.h"
#include "stage/IContentLineStream.h"
#include "stage/invasion/InvasionContent.h"
#include "stage/spawning/StageTargetServices.h"

namespace quorbit {

class InvasionTest : public AirShooterTest {
protected:
    class HandOverLineStream final : public IContentLineStream {
    public:
        explicit HandOverLineStream(IInvasionContent& invasion) : invasion_(invasion) {}
        void ActivateNextContentLineStreamRow() override { invasion_.ActivateContinuousInvasionStream(); }
        void UpdateContentLineStream(float dt) override { invasion_.UpdateInvasionSpawning(dt); }

    private:
        IInvasionContent& invasion_;
    };

    void SetUp() override {
        AirShooterTest::SetUp();
        targetServices_ = std::make_shared<testing_support::FakeStageTargetServices>();
        StageTargetServices::Install(targetServices_);
        invasion_ = std::make_shared<InvasionContent>(*field_, *control_);
        field_->SetInvasionContent(invasion_);
        control_->SetFreeMovingContentHooks({.PlayerWorldBounds = [invasion = invasion_](float planeZ) {
            return invasion->InvasionPlayerWorldBounds(planeZ);
        }});
        field_->SetContentLineStream(std::make_shared<HandOverLineStream>(*invasion_));
    }

    // The content's stage of that many enemies, entered and prepared; only the invasion is a line stream.
    void EnterWith(int enemies, ContentType content = ContentType::Invasion) {
        services_->lineStreamColumns = content == ContentType::Invasion ? 6 : 0;
        Enter(StageFieldConfig::Create(StageDirection::Up, StageFieldLayout::Scattered, enemies, false, 1, 0, false),
              content);
    }
    const std::vector<std::shared_ptr<TargetModel>>& Wave() const { return control_->AirWaveTargets(); }
    PlayerModel& Player() const { return *actors_->player; }

    std::shared_ptr<testing_support::FakeStageTargetServices> targetServices_;
    std::shared_ptr<InvasionContent> invasion_;
};

}  // namespace quorbit
