#pragma once
// A boss stage on a field with the real air-shooter control and boss content, whose pattern chases; the
// hops draw from a seeded random source. The camera follow is a recorder, so only the intro moves the
// camera (orthographic, size 8, on a 1080 x 1920 screen).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "game/stage/StageFieldTest.h"
#include "game/stage/backdrop/BoundsBackdrop.h"
#include "game/stage/spawning/FakeStageTargetServices.h"
#include "presentation/TargetView.h"
#include "stage/airshooter/AirShooterControl.h"
#include "stage/boss/BossContent.h"
#include "stage/spawning/StageTargetServices.h"

namespace quorbit {

class BossContentTest : public StageFieldTest {
protected:
    static constexpr std::int32_t Seed = 11;

    void SetUp() override {
        StageFieldTest::SetUp();
        Install();
    }

    // Everything afresh over another stage configuration.
    void Rebuild(const std::string& stageConfig) {
        UseStageConfig(stageConfig);
        ShipTargetAssets();
        Build();
        Install();
    }

    void Install() {
        targetServices_ = std::make_shared<testing_support::FakeStageTargetServices>();
        targetServices_->bossChase = true;
        StageTargetServices::Install(targetServices_);
        control_ = std::make_shared<AirShooterControl>(*field_);
        field_->SetAirShooterControl(control_);
        random_.SetSeed(Seed);
        content_ = std::make_shared<BossContent>(*field_, random_);
        field_->SetBossContent(content_);
    }

    static StageFieldConfig BossStage() {
        return StageFieldConfig::Create(StageDirection::Up, StageFieldLayout::Scattered, 1, true, 1, 0, false);
    }
    // Entered and prepared; the intro has begun.
    void EnterBoss() { Enter(BossStage(), ContentType::Boss); }

    // Frames until the intro is over, at most five seconds' worth; the frames it took.
    int PlayIntro() const {
        int frames = 0;
        while (field_->BossContentIntroActive() && frames < 300) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // Frames until the condition holds, at most 300; false when it never did.
    template <typename Condition>
    static bool FramesUntil(Condition condition) {
        for (int frame = 0; frame < 300; ++frame) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    BoundsBackdrop* Backdrop() const { return BoundsBackdrop::Of(*field_); }

    TargetModel* Boss() const { return content_->BossContentTargetForLayout(); }
    TargetView* BossView() const {
        TargetModel* boss = nullptr;
        TargetView* view = nullptr;
        content_->TryGetBossContentView(boss, view);
        return view;
    }
    engine::Vector3 ViewPosition() const { return BossView()->GetTransform().Position(); }
    engine::Vector3 ViewScale() const { return BossView()->GetTransform().LocalScale(); }
    bool ViewScaleIs(engine::Vector3 scale) const { return engine::NearlyEqual(ViewScale(), scale); }
    engine::Vector3 CameraPosition() const { return camera_->GetTransform().Position(); }
    engine::Vector3 PlayerPosition() const { return actors_->player->Position; }

    std::shared_ptr<testing_support::FakeStageTargetServices> targetServices_;
    std::shared_ptr<AirShooterControl> control_;
    engine::Random random_;
    std::shared_ptr<BossContent> content_;
};

}  // namespace quorbit
