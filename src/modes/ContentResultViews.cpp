#include "modes/ContentResultViews.h"

#include <utility>

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

std::shared_ptr<IContentResultViews>& Installed() {
    static std::shared_ptr<IContentResultViews> views;
    return views;
}

}  // namespace

ENGINE_REGISTER_STATICS(Game, &ContentResultViews::ResetStatics);

void ContentResultViews::Install(std::shared_ptr<IContentResultViews> views) { Installed() = std::move(views); }

IContentResultViews* ContentResultViews::Current() { return Installed().get(); }

void ContentResultViews::ResetStatics() { Installed().reset(); }

}  // namespace quorbit
