/*
 * Keeps one shared pointer to the installed clock and answers time queries through it. Readers get
 * an empty optional when there is no clock or it has no time.
 */
#include "core/time/ServerTime.h"

#include <utility>

#include "engine/core/Statics.h"

namespace quorbit {

namespace {

std::shared_ptr<IServerTime>& Installed() {
    static std::shared_ptr<IServerTime> source;
    return source;
}

ENGINE_REGISTER_STATICS(Game, &ServerTime::ResetStatics);

}  // namespace

IServerTime* ServerTime::Source() { return Installed().get(); }

void ServerTime::SetSource(std::shared_ptr<IServerTime> source) { Installed() = std::move(source); }

std::optional<std::int64_t> ServerTime::Now() {
    std::int64_t now = 0;
    if (const IServerTime* source = Source(); source && source->TryGetUnixSeconds(now)) return now;
    return std::nullopt;
}

std::optional<std::int64_t> ServerTime::NowOrSynchronize() {
    const std::optional<std::int64_t> now = Now();
    // The request does not change this call's answer: the caller still gets nothing and has to ask
    // again later.
    if (IServerTime* source = Source(); !now && source) source->RequestSynchronize();
    return now;
}

void ServerTime::ResetStatics() { Installed().reset(); }

}  // namespace quorbit
