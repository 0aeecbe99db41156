#pragma once
// The inbox of live-operations notices, as the HUD asks it. Least form until the inbox lands: the inbox
// service installs its notice-state refresh as it starts; until then no refresh is ever due. There is no
// schedule of its own yet, so every call with a service installed refreshes. Main thread only.

#include <functional>

#include "engine/async/Task.h"

namespace quorbit {

class Inbox {
public:
    using RefreshNoticeState = std::function<engine::Task<void>()>;

    Inbox() = delete;

    // Replaces the installed refresh; none removes it.
    static void Install(RefreshNoticeState refresh);
    // A completed task without a service; otherwise the service's refresh.
    static engine::Task<void> RefreshNoticeStateIfDueAsync();
};

}  // namespace quorbit
