/*
 * Checks the queue that announces newly gained equipment one popup at a time. Publishing adds a
 * request, taking one marks a popup as open, and nothing more can be taken until that popup is
 * completed, returned or reset. Some gains are filtered out on publishing, so they never reach the
 * queue.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/simulator/SimulatorRuntime.h"
#include "progression/NewEquipmentAcquisition.h"
#include "support/EngineTest.h"

namespace {

using namespace quorbit;

const NewEquipmentRequest kLaser = NewEquipmentRequest::ForWeapon({1, WeaponGrade::S, WeaponType::Laser});
const NewEquipmentRequest kEngine = NewEquipmentRequest::ForEngine({2, WeaponGrade::B, EngineType::Engine3});
// One request of each kind, with different ids, so a mix-up in order or kind shows in a
// comparison.
const NewEquipmentRequest kMedal = NewEquipmentRequest::ForMedal({3, "Medal_A"});

class NewEquipmentAcquisitionTest : public testing_support::EngineTest {
protected:
    static void PublishAll() {
        NewEquipmentAcquisition::PublishWeapon(kLaser.Weapon);
        NewEquipmentAcquisition::PublishEngine(kEngine.Engine);
        NewEquipmentAcquisition::PublishMedal(kMedal.Medal);
    }
};

// The parts for the other kinds stay at their default values, which keeps equality between
// requests meaningful.
TEST_F(NewEquipmentAcquisitionTest, ARequestCarriesOnlyItsOwnKind) {
    EXPECT_EQ(kEngine.Kind, NewEquipmentKind::Engine);
    EXPECT_EQ(kEngine.Weapon, WeaponInstance{});
    EXPECT_EQ(kEngine.Medal, MedalInstance{});
    EXPECT_EQ(kMedal.Engine, EngineInstance{});
}

// Grade D is dropped on publishing, while C, one step above, is queued.
TEST_F(NewEquipmentAcquisitionTest, TheLowestGradeWeaponIsNeverAnnounced) {
    NewEquipmentAcquisition::PublishWeapon({1, WeaponGrade::D, WeaponType::Projectile});
    EXPECT_EQ(NewEquipmentAcquisition::PendingCount(), 0);

    NewEquipmentAcquisition::PublishWeapon({2, WeaponGrade::C, WeaponType::Projectile});
    EXPECT_EQ(NewEquipmentAcquisition::PendingCount(), 1);
}

TEST_F(NewEquipmentAcquisitionTest, NothingIsQueuedWhileTheSimulatorRuns) {
    // Publishing checks this flag, so gains made during a simulation leave no popups behind.
    SimulatorRuntime::SetActive(true);
    PublishAll();
    EXPECT_EQ(NewEquipmentAcquisition::PendingCount(), 0);
}

TEST_F(NewEquipmentAcquisitionTest, RequestsAreShownOneAtATimeInArrivalOrder) {
    PublishAll();

    for (const NewEquipmentRequest& expected : {kLaser, kEngine, kMedal}) {
        EXPECT_EQ(NewEquipmentAcquisition::TryTake(), expected);
        EXPECT_EQ(NewEquipmentAcquisition::TryTake(), std::nullopt);  // a popup is open
        NewEquipmentAcquisition::CompleteCurrent();
    }
    EXPECT_EQ(NewEquipmentAcquisition::TryTake(), std::nullopt);
}

TEST_F(NewEquipmentAcquisitionTest, AReturnedRequestIsTakenAgainBeforeLaterOnes) {
    PublishAll();
    const NewEquipmentRequest taken = NewEquipmentAcquisition::TryTake().value();
    EXPECT_EQ(NewEquipmentAcquisition::PendingCount(), 2);

    // Returning also closes the open popup: the next take succeeds without a completion in
    // between. The count goes from 2 back to 3, and the laser keeps its place before the engine.
    NewEquipmentAcquisition::ReturnToFront(taken);

    EXPECT_EQ(NewEquipmentAcquisition::PendingCount(), 3);
    EXPECT_EQ(NewEquipmentAcquisition::TryTake(), kLaser);
    NewEquipmentAcquisition::CompleteCurrent();
    EXPECT_EQ(NewEquipmentAcquisition::TryTake(), kEngine);
}

TEST_F(NewEquipmentAcquisitionTest, ResetEmptiesTheQueueAndClosesThePopup) {
    PublishAll();
    ASSERT_TRUE(NewEquipmentAcquisition::TryTake());

    // The popup taken above was never completed. If the reset emptied just the queue, the take at
    // the end would still be blocked.
    NewEquipmentAcquisition::Reset();
    NewEquipmentAcquisition::PublishMedal(kMedal.Medal);

    EXPECT_EQ(NewEquipmentAcquisition::PendingCount(), 1);
    EXPECT_EQ(NewEquipmentAcquisition::TryTake(), kMedal);
}

}  // namespace
