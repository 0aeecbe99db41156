#include "ui/LocaleFontOverride.h"

#include "engine/core/Statics.h"
#include "engine/localization/Localization.h"

namespace quorbit {
namespace {

bool subscribed = false;

// No text label carries a locale font yet.
void ApplySelectedLocale() {}

}  // namespace

void LocaleFontOverride::Initialize() {
    if (!subscribed) {
        engine::Localization::SelectedLocaleChanged().Add([](const engine::Locale&) { ApplySelectedLocale(); });
        subscribed = true;
    }
    ApplySelectedLocale();
}

// The localisation package drops its handlers at its own reset.
void LocaleFontOverride::ResetStatics() { subscribed = false; }

ENGINE_REGISTER_STATICS(&LocaleFontOverride::ResetStatics);

}  // namespace quorbit
