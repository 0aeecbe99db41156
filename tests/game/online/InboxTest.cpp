/*
 * Checks when the inbox asks its notice source for the unread state and what it keeps. The source
 * is replaced by one that counts requests and returns a task the test completes itself, so a
 * refresh can be held open, answered or failed.
 */
#include "online/Inbox.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/async/TaskCompletionSource.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class InboxTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Inbox::SetNoticeSource([this] {
            ++asked_;
            return answer_.GetTask();
        });
    }

    void Answer(bool unread) {
        answer_.SetResult(unread);
        // A completed source cannot be used again, so the next request needs a fresh one with a
        // pending task.
        answer_ = {};
        Frame();  // the refresh resumes in this frame's deferred calls
    }

    engine::TaskCompletionSource<bool> answer_;
    int asked_ = 0;
};

TEST_F(InboxTest, ADueRefreshRunsToTheSourcesAnswerWithNoOwnerAndNoSecondOneStartsMeanwhile) {
    Inbox::RefreshNoticeStateIfDue();
    Frames(3);
    Inbox::RefreshNoticeStateIfDue();
    EXPECT_EQ(asked_, 1) << "not due while the first one runs";

    Answer(true);
    EXPECT_TRUE(Inbox::HasUnreadNotice());

    Inbox::RefreshNoticeStateIfDue();
    EXPECT_EQ(asked_, 2) << "due again once the first one ended";
    Answer(false);
    EXPECT_FALSE(Inbox::HasUnreadNotice());
}

TEST_F(InboxTest, AFailedDueRefreshKeepsTheStateAndTheNextOneIsDue) {
    Inbox::RefreshNoticeStateIfDue();
    Answer(true);
    Inbox::RefreshNoticeStateIfDue();
    // The earlier answer was true, so a failure that cleared the state would show.
    answer_.SetException(std::make_exception_ptr(std::runtime_error("offline")));
    answer_ = {};
    Frame();
    EXPECT_TRUE(Inbox::HasUnreadNotice());

    Inbox::RefreshNoticeStateIfDue();
    EXPECT_EQ(asked_, 3);
}

}  // namespace
}  // namespace quorbit
