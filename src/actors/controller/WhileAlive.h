#pragma once
// The callbacks a view or emitter holds on a weapon model: they read the model while it lives and answer
// the value type's default once it is gone, so a view that outlives its loadout never keeps it alive.

#include <functional>
#include <memory>

#include "actors/CompanionModel.h"

namespace quorbit {

template <typename T, typename Read>
std::function<T()> WhileAlive(const std::shared_ptr<CompanionModel>& model, Read read) {
    return [weak = std::weak_ptr<CompanionModel>(model), read] {
        const std::shared_ptr<CompanionModel> held = weak.lock();
        return held ? T(read(*held)) : T{};
    };
}

}  // namespace quorbit
