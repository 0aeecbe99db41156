/*
 * Rents arrays and compares their data pointers to tell which array came back. An array returns to
 * the pool when its lease is destroyed, so inner scopes and a reset set the order here, and a
 * later rent can hand out the same storage, zeroed and cut to the new size.
 */
#include <gtest/gtest.h>

#include <optional>

#include "actors/ShotArrayPool.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

using engine::Vector3;

class ShotArrayPoolTest : public testing_support::EngineTest {};

TEST_F(ShotArrayPoolTest, AHandedBackArrayIsLentAgainZeroedAndResized) {
    const Vector3* lent = nullptr;
    {
        ShotArrayPool::Lease lease = ShotArrayPool::Rent(3);
        lease.Points()[1] = {4, 5, 6};
        lent = lease.Points().data();
    }
    ShotArrayPool::Lease again = ShotArrayPool::Rent(2);
    EXPECT_EQ(again.Points().data(), lent);
    ASSERT_EQ(again.Points().size(), 2u);
    EXPECT_EQ(again.Points()[1], Vector3{});
}

TEST_F(ShotArrayPoolTest, ArraysHeldAtOnceAreDistinctAndAMovedLeaseHandsBackOnce) {
    std::optional<ShotArrayPool::Lease> first(ShotArrayPool::Rent(3));
    ShotArrayPool::Lease second = ShotArrayPool::Rent(3);
    EXPECT_NE(first->Points().data(), second.Points().data());

    const Vector3* lent = first->Points().data();
    {
        ShotArrayPool::Lease moved(std::move(*first));
        // Dropping the moved-from lease must not return the array, or two later rents could share
        // it.
        first.reset();
        EXPECT_EQ(moved.Points().data(), lent);
    }
    ShotArrayPool::Lease a = ShotArrayPool::Rent(3);
    ShotArrayPool::Lease b = ShotArrayPool::Rent(3);
    EXPECT_EQ(a.Points().data(), lent);
    EXPECT_NE(b.Points().data(), lent);
}

}  // namespace
}  // namespace quorbit
