#include "online/Inbox.h"

#include <utility>

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

Inbox::RefreshNoticeState& Installed() {
    static Inbox::RefreshNoticeState refresh;
    return refresh;
}

void ResetStatics() { Installed() = {}; }
ENGINE_REGISTER_STATICS(Game, ResetStatics);

engine::Task<void> Completed() { co_return; }

}  // namespace

void Inbox::Install(RefreshNoticeState refresh) { Installed() = std::move(refresh); }

engine::Task<void> Inbox::RefreshNoticeStateIfDueAsync() {
    const RefreshNoticeState& refresh = Installed();
    return refresh ? refresh() : Completed();
}

}  // namespace quorbit
