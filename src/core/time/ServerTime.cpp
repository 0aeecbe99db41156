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

void ServerTime::ResetStatics() { Installed().reset(); }

}  // namespace quorbit
