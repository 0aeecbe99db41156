#include "online/Inbox.h"

#include <utility>

#include "engine/async/Forget.h"
#include "engine/core/Statics.h"

namespace quorbit {
namespace {

Inbox::NoticeSource& Source() {
    static Inbox::NoticeSource source;
    return source;
}

bool unreadNotice = false;
int runningRefreshes = 0;  // refreshes between their call to the source and its answer

}  // namespace

void Inbox::SetNoticeSource(NoticeSource source) { Source() = std::move(source); }

bool Inbox::HasUnreadNotice() { return unreadNotice; }

engine::Task<void> Inbox::RefreshNoticeStateAsync() {
    if (!Source()) co_return;
    struct Running {
        Running() { ++runningRefreshes; }
        ~Running() { --runningRefreshes; }
    } running;
    unreadNotice = co_await Source()();
}

void Inbox::RefreshNoticeStateIfDue() {
    if (!Source() || runningRefreshes > 0) return;
    engine::Forget(RefreshNoticeStateAsync());
}

void Inbox::ResetStatics() {
    Source() = nullptr;
    unreadNotice = false;
    // The running count is the refreshes' own: the engine's reset destroys them, which brings it to 0.
}

ENGINE_REGISTER_STATICS(Game, &Inbox::ResetStatics);

}  // namespace quorbit
