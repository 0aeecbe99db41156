#pragma once
// The inbox's unread-notice state. Least form until the inbox service lands: the state is what the
// installed notice source last answered; with none installed nothing is unread and a refresh completes at
// once. There is no refresh schedule yet, so a refresh is due whenever a source is installed and no
// refresh is running. A statics reset drops the source and the state. Main thread only.

#include <functional>

#include "engine/async/Task.h"

namespace quorbit {

class Inbox {
public:
    // Answers whether at least one notice is unread.
    using NoticeSource = std::function<engine::Task<bool>()>;

    Inbox() = delete;

    static void SetNoticeSource(NoticeSource source);
    static bool HasUnreadNotice();
    // Asks the source again; its error faults the task and leaves the state as it was.
    static engine::Task<void> RefreshNoticeStateAsync();
    // Starts a refresh when one is due and keeps it running without an owner; its error is dropped.
    // Starts nothing (no task at all) when none is due.
    static void RefreshNoticeStateIfDue();

    static void ResetStatics();
};

}  // namespace quorbit
