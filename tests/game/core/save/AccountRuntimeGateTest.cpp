/*
 * Takes and gives back holds on the account gate and checks its lock, its reason, the time scale
 * and the change events it raises. The first hold saves the time scale and sets it to 0, further
 * holds only nest, and the last release puts the saved scale back. Each hold is owned by a
 * Releaser, which returns it on Dispose or when it dies, and at most once. A forced release or a
 * reset opens the gate at once and makes the handles handed out before it powerless. The fixture
 * records each event, so a test can tell a real change of state from a nested one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/save/AccountRuntimeGate.h"
#include "engine/core/Time.h"
#include "support/EngineTest.h"

namespace {

using namespace quorbit;

class AccountRuntimeGateTest : public testing_support::EngineTest {
protected:
    // The defaulted comparison lets a whole event history be checked against an expected vector.
    struct Change {
        bool locked;
        std::optional<std::string> reason;
        bool operator==(const Change&) const = default;
    };

    // Handlers outlive a reset of the gate, so the recorder disconnects itself with the test.
    std::vector<Change> changes_;
    // Declared after changes_ and so destroyed before it, which means the handler can't write to a
    // vector that is already gone.
    engine::ScopedConnection<bool, const std::optional<std::string>&> recorder_{
        AccountRuntimeGate::Changed(),
        [this](bool locked, const std::optional<std::string>& reason) { changes_.push_back({locked, reason}); }};
};

TEST_F(AccountRuntimeGateTest, NestedHoldsCloseOnceAndOpenAfterTheLastRelease) {
    // A scale other than 1 shows that the release restores the saved value and not a fixed
    // default.
    engine::Time::SetTimeScale(2.0f);
    AccountRuntimeGate::Releaser first = AccountRuntimeGate::Acquire("cloud_save_selection");
    EXPECT_FALSE(AccountRuntimeGate::MutationAllowed());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    engine::Time::SetTimeScale(0.5f);  // set by someone else while closed; the saved scale still wins
    // A nested hold replaces the reason, but it raises no event and leaves the time scale alone,
    // which is why 0.5 is still in force after its release.
    AccountRuntimeGate::Releaser second = AccountRuntimeGate::Acquire("account_sign_in_retry");
    EXPECT_EQ(AccountRuntimeGate::Reason(), "account_sign_in_retry");

    second.Dispose();
    EXPECT_TRUE(AccountRuntimeGate::IsLocked());
    EXPECT_EQ(AccountRuntimeGate::Reason(), "account_sign_in_retry");  // not restored to the outer holder's
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);

    first.Dispose();
    EXPECT_TRUE(AccountRuntimeGate::MutationAllowed());
    EXPECT_EQ(AccountRuntimeGate::Reason(), std::nullopt);
    EXPECT_EQ(engine::Time::TimeScale(), 2.0f);
    // Two holds and two releases give just two events, one for the closing and one for the
    // opening.
    EXPECT_EQ(changes_, (std::vector<Change>{{true, "cloud_save_selection"}, {false, std::nullopt}}));
}

TEST_F(AccountRuntimeGateTest, AHandleGivesItsHoldBackOnce) {
    AccountRuntimeGate::Releaser outer = AccountRuntimeGate::Acquire("account_transition");
    {
        // While outer is held, each extra release by this handle would take outer's hold away and
        // open the gate early, so the check after the block would fail.
        AccountRuntimeGate::Releaser inner = AccountRuntimeGate::Acquire("cloud_foreground_validation");
        inner.Dispose();
        inner.Dispose();
        AccountRuntimeGate::Releaser moved = std::move(inner);
    }  // the moved-from and the moved-to handle both die here without a second release
    EXPECT_TRUE(AccountRuntimeGate::IsLocked());
    outer.Dispose();
    EXPECT_FALSE(AccountRuntimeGate::IsLocked());
}

TEST_F(AccountRuntimeGateTest, AHandleThatDiesGivesItsHoldBack) {
    {
        AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("platform_account_mismatch");
        EXPECT_TRUE(AccountRuntimeGate::IsLocked());
    }
    EXPECT_TRUE(AccountRuntimeGate::MutationAllowed());
    // One event for the closing and one for the opening by the destructor.
    EXPECT_EQ(changes_.size(), 2u);
}

TEST_F(AccountRuntimeGateTest, ABlankReasonIsTheTransitionReason) {
    for (const char* reason : {"", "   ", "\t\n"}) {
        // PrintToString shows tab and newline as escapes, so the failing case can be told from the
        // trace.
        SCOPED_TRACE(testing::PrintToString(reason));
        AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire(reason);
        EXPECT_EQ(AccountRuntimeGate::Reason(), "account_transition");
    }
}

TEST_F(AccountRuntimeGateTest, HandlesFromBeforeAForcedReleaseChangeNothing) {
    engine::Time::SetTimeScale(3.0f);
    AccountRuntimeGate::Releaser old = AccountRuntimeGate::Acquire("account_session_login");
    // Opens the gate however many holds are out, and restores the saved scale as an ordinary last
    // release does.
    AccountRuntimeGate::ForceRelease();
    EXPECT_TRUE(AccountRuntimeGate::MutationAllowed());
    EXPECT_EQ(engine::Time::TimeScale(), 3.0f);
    AccountRuntimeGate::ForceRelease();  // already open: no second event

    // A scale different from the saved 3 exposes a late handle: if old still counted, its Dispose
    // would set 3 again.
    engine::Time::SetTimeScale(1.5f);
    old.Dispose();
    EXPECT_EQ(engine::Time::TimeScale(), 1.5f);
    EXPECT_EQ(changes_.size(), 2u);

    // A hold taken after the forced release is not given back by an older handle.
    AccountRuntimeGate::Releaser older = AccountRuntimeGate::Acquire("account_session_login");
    AccountRuntimeGate::ForceRelease();
    AccountRuntimeGate::Releaser current = AccountRuntimeGate::Acquire("cloud_save_selection");
    // The gate is locked again by then, so a mere check for an open gate would not be enough here:
    // the handle has to know that its own hold is gone.
    older.Dispose();
    EXPECT_TRUE(AccountRuntimeGate::IsLocked());
    current.Dispose();
    EXPECT_FALSE(AccountRuntimeGate::IsLocked());
}

TEST_F(AccountRuntimeGateTest, AResetOpensTheGateAndKeepsItsHandlers) {
    AccountRuntimeGate::Releaser stale = AccountRuntimeGate::Acquire("account_session_revoked");
    // Unlike a forced release, this opens the gate without an event.
    AccountRuntimeGate::ResetStatics();
    EXPECT_TRUE(AccountRuntimeGate::MutationAllowed());
    EXPECT_EQ(AccountRuntimeGate::Reason(), std::nullopt);

    AccountRuntimeGate::Releaser hold = AccountRuntimeGate::Acquire("account_transition");
    // The stale handle must not return the hold that was taken after the reset.
    stale.Dispose();
    EXPECT_TRUE(AccountRuntimeGate::IsLocked());
    EXPECT_EQ(changes_.size(), 2u);  // closed before the reset, closed again after it
}

}  // namespace
