/*
 * Keeps one font rule for the whole program in a function-local static, built on first use:
 * SetApplier fills it, Apply calls it unless it is empty, and the registered ResetStatics empties
 * it.
 */
#include "ui/LocaleFontOverride.h"

#include <utility>

#include "engine/core/Statics.h"

namespace quorbit {
namespace {

LocaleFontOverride::Applier& Installed() {
    static LocaleFontOverride::Applier applier;
    return applier;
}

}  // namespace

void LocaleFontOverride::Apply(engine::GameObject& object) {
    if (Installed()) Installed()(object);
}

void LocaleFontOverride::SetApplier(Applier applier) { Installed() = std::move(applier); }

void LocaleFontOverride::ResetStatics() { Installed() = nullptr; }

ENGINE_REGISTER_STATICS(&LocaleFontOverride::ResetStatics);

}  // namespace quorbit
