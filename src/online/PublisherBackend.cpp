/*
 * Holds one process-wide address, normalised when set so that readers can append a path beginning
 * with "/" directly; a statics reset empties it.
 */
#include "online/PublisherBackend.h"

#include <utility>

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

std::string& Url() {
    static std::string url;
    return url;
}

}  // namespace

const std::string& PublisherBackend::BaseUrl() { return Url(); }

void PublisherBackend::SetBaseUrl(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    Url() = std::move(url);
}

void PublisherBackend::ResetStatics() { Url().clear(); }

ENGINE_REGISTER_STATICS(Game, &PublisherBackend::ResetStatics);

}  // namespace quorbit
