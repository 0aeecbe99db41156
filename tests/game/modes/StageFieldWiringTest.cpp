// The field's collaborators as the content controller installs them: the line stream brings a line-stream
// content's targets in itself or hands the stream over to the real invasion and milky way. Recording services
// and actors stand in for the modes that are not built yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "field/airshooter/AirShooterControl.h"
#include "field/spawning/StageTargetServices.h"
#include "game/field/spawning/FakeStageTargetServices.h"
#include "game/field/stage/StageFieldTest.h"
#include "modes/StageFieldWiring.h"

namespace quorbit {
namespace {

class StageFieldWiringTest : public StageFieldTest {
protected:
    void SetUp() override {
        StageFieldTest::SetUp();
        design_ = std::make_shared<testing_support::FakeStageTargetServices>();
        // A milky-way root that splits in two.
        design_->milkyWaySplits = {2};
        InstallStageFieldCollaborators(*field_, {});
        StageTargetServices::Install(design_);
        services_->lineStreamColumns = 6;
        field_->SetServices(services_);
        field_->SetActorControllerFactory([this](ITargetField&, CombatActorCallbacks callbacks) {
            auto actors = std::make_unique<RecordingActors>(std::move(callbacks));
            actors_ = actors.get();
            return actors;
        });
    }

    void EnterContent(ContentType content, int targets) {
        Enter(StageFieldConfig::Create(StageDirection::Up, StageFieldLayout::Scattered, targets, false, 1, 0, false),
              content);
    }

    AirShooterControl& Control() const { return static_cast<AirShooterControl&>(*field_->AirShooter()); }
    // The target list's indices of the air shooter's wave list.
    std::vector<int> InPlay() const {
        std::vector<int> indices;
        for (const auto& target : Control().AirWaveTargets()) indices.push_back(target->Index());
        std::sort(indices.begin(), indices.end());
        return indices;
    }
    TargetModel& Target(int index) const { return *field_->Targets().Targets()[static_cast<std::size_t>(index)]; }

    std::shared_ptr<testing_support::FakeStageTargetServices> design_;
};

TEST_F(StageFieldWiringTest, TheLineStreamBringsTheFirstTargetsInOrHandsTheStreamOver) {
    struct Case {
        ContentType content;
        int targets;
        std::vector<int> first;
        // Once the first targets are broken.
        std::vector<int> next;
    };
    const Case cases[] = {
        // Lines of six: the second row after the wave delay.
        {ContentType::Challenge, 8, {0, 1, 2, 3, 4, 5}, {6, 7}},
        // One enemy; with none alive the next comes in the next frame.
        {ContentType::Invasion, 8, {0}, {0, 1}},
        // The root; broken, it makes way for its two children at the next update.
        {ContentType::MilkyWay, 3, {0}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.content));
        SetUp();
        EnterContent(c.content, c.targets);
        EXPECT_EQ(InPlay(), c.first);
        // A milky-way target takes a hit a point.
        for (int index : c.first) {
            while (!Target(index).IsBroken()) Target(index).Damage(BigNumber(1, 300));
        }
        int frames = 0;
        while (frames < 30 && InPlay() == c.first) {
            Frame();
            ++frames;
        }
        EXPECT_EQ(InPlay(), c.next);
        EXPECT_EQ(frames, c.content == ContentType::Challenge ? 5 : 1);
        EXPECT_FALSE(field_->Finished());
    }
}

}  // namespace
}  // namespace quorbit
