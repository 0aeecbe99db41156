/*
 * Turns play, stop and clear calls into a playing flag and running counts, on one system or on a
 * whole hierarchy through ForEach. Calls are counted even when the flag does not change, so
 * stopping twice adds two.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {

template <typename Action>
void ParticleSystem::ForEach(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    GetGameObject().ForEachComponentInChildren<ParticleSystem>(action);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        system.isPlaying_ = true;
        ++system.playCount_;
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& system) {
        system.isPlaying_ = false;
        ++system.stopCount_;
        // Clearing on stop counts as a clear too, just as a direct Clear does.
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ++system.clearCount_;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { ++system.clearCount_; });
}

ENGINE_REGISTER_COMPONENT(ParticleSystem, "ParticleSystem");

}  // namespace engine
