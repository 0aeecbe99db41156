// The field's collaborators as the content controller installs them: the line stream brings a line-stream
// content's targets in itself or hands the stream over to the real invasion and milky way (recording services
// and a small milky-way tree); and the fields the content rules configure from the shipped tables.
// Recording actors stand in for the combat actors.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/data/rows/ChallengeRow.h"
#include "core/data/rows/ContentPatternRow.h"
#include "core/data/rows/ContentRow.h"
#include "core/data/rows/MilkyWayRow.h"
#include "core/resources/ResourceManager.h"
#include "game/modes/ModesDataTest.h"
#include "game/stage/StageFieldTest.h"
#include "game/stage/spawning/FakeStageTargetServices.h"
#include "modes/ContentRules.h"
#include "modes/MilkyWayRewardSession.h"
#include "modes/StageFieldWiring.h"
#include "stage/IBossContent.h"
#include "stage/airshooter/AirShooterControl.h"
#include "stage/spawning/StageTargetServices.h"
#include "world/formations/StageFormationDatabase.h"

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

// The field as the content rules configure it from the shipped design tables, with the modes' services.
class ContentFieldWiringTest : public StageFieldTest {
protected:
    void SetUp() override {
        StageFieldTest::SetUp();
        const std::filesystem::path data = std::filesystem::path(QUORBIT_ASSETS_DIR) / "Data";
        for (const char* table : {"Content", "Content_Pattern", "MilkyWay", "Challenge"}) Ship(data / table, "Data/");
        for (const auto& wave : std::filesystem::directory_iterator(data / "Waves"))
            Ship(wave.path().parent_path() / wave.path().stem(), "Data/Waves/");
        ResourceManager::ResetSharedCache();
        GameData::LoadOptional<ContentRow>("Content");
        GameData::LoadOptional<ContentPatternRow>("Content_Pattern");
        GameData::LoadOptional<MilkyWayRow>("MilkyWay");
        GameData::LoadOptional<ChallengeRow>("Challenge");
        GameData::AppendFolder<FormationGridRow>("Waves");
        InstallStageFieldCollaborators(*field_, {});
        field_->SetActorControllerFactory([this](ITargetField&, CombatActorCallbacks callbacks) {
            auto actors = std::make_unique<RecordingActors>(std::move(callbacks));
            actors_ = actors.get();
            return actors;
        });
    }

    // The shipped CSV file (without its extension) under the folder of the temporary assets.
    void Ship(const std::filesystem::path& file, const std::string& folder) const {
        std::ifstream in(file.string() + ".csv");
        assets_.Set(folder + file.filename().string(), std::string(std::istreambuf_iterator<char>(in), {}));
    }

    void EnterConfigured(ContentType content) {
        field_->Initialize(content);
        ContentRules::ApplyConfig(*field_, content, false, false);
        field_->OnEnter();
        while (field_->IsPreparing()) Frame();
    }
};

TEST_F(ContentFieldWiringTest, AChallengeFieldPlaysItsLevelsFormationWaves) {
    EnterConfigured(ContentType::Challenge);
    StageFormationDatabase::SequencePtr level;
    ASSERT_TRUE(StageFormationDatabase::TryBuildContent(ContentType::Challenge, 1, level));
    EXPECT_TRUE(field_->AirFormationWaveMode());
    ASSERT_NE(field_->AirFormationSequence(), nullptr);
    EXPECT_EQ(field_->AirFormationSequence()->Waves().size(), level->Waves().size());
    EXPECT_EQ(static_cast<int>(field_->Targets().Targets().size()), level->TargetCount());
}

TEST_F(ContentFieldWiringTest, AMilkyWayFieldHoldsTheWholeTreeOfTheShippedTables) {
    // Diamonds of a run that was left.
    MilkyWayRewardSession::Add(engine::Decimal(5));
    EnterConfigured(ContentType::MilkyWay);
    EXPECT_EQ(ContentRules::RewardFor(ContentType::MilkyWay, 1), 0);
    EXPECT_EQ(field_->LayoutConfig().TargetCount, 127);
    EXPECT_EQ(field_->Targets().Targets().size(), 127u);
    EXPECT_TRUE(field_->AirContentLineStreamMode());
    EXPECT_FLOAT_EQ(field_->TimeLimit(), 60);
}

TEST_F(ContentFieldWiringTest, ABossFieldHasOneChasingBoss) {
    EnterConfigured(ContentType::Boss);
    ASSERT_EQ(field_->Targets().Targets().size(), 1u);
    EXPECT_TRUE(field_->Targets().Targets()[0]->IsBoss());
    EXPECT_TRUE(field_->BossContent()->ShouldPlayBossContentIntro());
    EXPECT_FALSE(field_->AirFormationWaveMode());
}

TEST_F(ContentFieldWiringTest, TheIdleStageWithoutWaveRowsIsLoggedAndTimedByTheDefault) {
    EnterConfigured(ContentType::Idle);
    EXPECT_TRUE(log_.Contains("[ContentRules] Missing required Stage_Wave rows for stage 1-1."));
    EXPECT_FLOAT_EQ(field_->TimeLimit(), ContentRules::StageTimeLimit);
    EXPECT_EQ(field_->StageIndex(), 1);
}

TEST_F(ContentFieldWiringTest, AMilkyWayTreeThatDisagreesWithItsContentRowIsRefused) {
    std::string content = assets_.Text("Data/Content");
    content.replace(content.find(",127,"), 5, ",126,");
    assets_.Set("Data/Content", content);
    ResourceManager::ResetSharedCache();
    GameData::LoadOptional<ContentRow>("Content");
    field_->Initialize(ContentType::MilkyWay);
    ExpectGameDataError([this] { ContentRules::ApplyConfig(*field_, ContentType::MilkyWay, false, false); },
                        "MilkyWay target count mismatch. Content.csv=126, MilkyWay.csv=127.");
}

}  // namespace
}  // namespace quorbit
