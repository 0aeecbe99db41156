#pragma once
// A milky-way stage field with a real air shooter and the milky-way content installed as the wiring
// installs them, over a split tree of the test's choice; a stand-in line stream hands the content its
// start and frame step, as the stream does for the milky way.
#include <algorithm>
#include <memory>
#include <vector>

#include "game/stage/StageFieldTest.h"
#include "game/stage/spawning/FakeStageTargetServices.h"
#include "stage/IContentLineStream.h"
#include "stage/airshooter/AirShooterControl.h"
#include "stage/airshooter/FreeMovingContentHooks.h"
#include "stage/milkyway/MilkyWayContent.h"
#include "stage/spawning/StageTargetServices.h"

namespace quorbit {

class MilkyWayLineStream final : public IContentLineStream {
public:
    explicit MilkyWayLineStream(IMilkyWayContent& milkyWay) : milkyWay_(milkyWay) {}
    void ActivateNextContentLineStreamRow() override { milkyWay_.InitializeMilkyWayMatryoshka(); }
    void UpdateContentLineStream(float dt) override { milkyWay_.UpdateMilkyWayMatryoshka(dt); }

private:
    IMilkyWayContent& milkyWay_;
};

class MilkyWayTest : public StageFieldTest {
protected:
    void SetUp() override {
        StageFieldTest::SetUp();
        StageTargetServices::Install(design_);
        control_ = std::make_shared<AirShooterControl>(*field_);
        milkyWay_ = std::make_shared<MilkyWayContent>(*field_, *control_);
        field_->SetAirShooterControl(control_);
        field_->SetMilkyWayContent(milkyWay_);
        FreeMovingContentHooks hooks;
        milkyWay_->AddFreeMovingContentHooks(hooks);
        control_->SetFreeMovingContentHooks(std::move(hooks));
    }

    // Entered and prepared: one root whose generation g splits into splits[g] children each, all of
    // the tree's targets unless a count is given.
    void EnterTree(const std::vector<int>& splits, int targetCount = 0) {
        design_->milkyWaySplits = splits;
        int tree = 1;
        for (int generation = 0, width = 1; generation < static_cast<int>(splits.size()); ++generation) {
            width *= splits[static_cast<std::size_t>(generation)];
            tree += width;
        }
        services_->lineStreamColumns = 6;
        field_->SetContentLineStream(std::make_shared<MilkyWayLineStream>(*milkyWay_));
        Enter(StageOf(StageFieldLayout::Scattered, targetCount > 0 ? targetCount : tree), ContentType::MilkyWay);
    }

    TargetModel& Target(int index) const { return *field_->Targets().Targets()[static_cast<std::size_t>(index)]; }
    bool InPlay(const TargetModel& target) const {
        const auto& wave = control_->AirWaveTargets();
        return std::any_of(wave.begin(), wave.end(), [&target](const auto& member) { return member.get() == &target; });
    }
    // Moved with its aim.
    static void Place(TargetModel& target, engine::Vector3 position) {
        target.SetPosition(position);
        target.ClearVisualPosition();
    }
    // Every hit of a milky-way target counts one point.
    static void Break(TargetModel& target) {
        while (!target.IsBroken()) target.Damage(BigNumber::FromLong(1));
    }
    // Overlapping targets stay where their flight takes them.
    void WithoutHitRadii() const {
        for (const auto& target : field_->Targets().Targets()) target->SetHitRadius(0);
    }

    std::shared_ptr<testing_support::FakeStageTargetServices> design_ =
        std::make_shared<testing_support::FakeStageTargetServices>();
    std::shared_ptr<AirShooterControl> control_;
    std::shared_ptr<MilkyWayContent> milkyWay_;
};

}  // namespace quorbit
