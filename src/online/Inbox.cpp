#include "online/Inbox.h"

#include <utility>

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

Inbox::NoticeSource& Source() {
    static Inbox::NoticeSource source;
    return source;
}

bool unreadNotice = false;

}  // namespace

void Inbox::SetNoticeSource(NoticeSource source) { Source() = std::move(source); }

bool Inbox::HasUnreadNotice() { return unreadNotice; }

engine::Task<void> Inbox::RefreshNoticeStateAsync() {
    if (!Source()) co_return;
    unreadNotice = co_await Source()();
}

void Inbox::ResetStatics() {
    Source() = nullptr;
    unreadNotice = false;
}

ENGINE_REGISTER_STATICS(Game, &Inbox::ResetStatics);

}  // namespace quorbit
