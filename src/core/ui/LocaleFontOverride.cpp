#include "core/ui/LocaleFontOverride.h"

#include <utility>

#include "engine/core/Statics.h"
#include "engine/localization/Localization.h"
#include "engine/scene/SceneManager.h"

namespace quorbit {
namespace {

struct State {
    LocaleFontOverride::Applier applier;
    bool subscribed = false;
};

State& S() {
    static State state;
    return state;
}

void ApplyToLoadedScenes() {
    for (const engine::Scene& scene : engine::SceneManager::LoadedScenes())
        for (engine::GameObject* root : scene.RootObjects()) LocaleFontOverride::Apply(*root);
}

}  // namespace

void LocaleFontOverride::Initialize() {
    if (!S().subscribed) {
        engine::Localization::SelectedLocaleChanged().Add([](const engine::Locale&) { ApplyToLoadedScenes(); });
        S().subscribed = true;
    }
    ApplyToLoadedScenes();
}

void LocaleFontOverride::Apply(engine::GameObject& object) {
    if (S().applier) S().applier(object);
}

void LocaleFontOverride::SetApplier(Applier applier) { S().applier = std::move(applier); }

// The localisation package drops its handlers at its own reset.
void LocaleFontOverride::ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Game, &LocaleFontOverride::ResetStatics);

}  // namespace quorbit
