#include "core/save/ProcessPlayerData.h"

#include <memory>

#include "engine/core/Statics.h"

namespace quorbit {

namespace {

std::unique_ptr<PlayerData>& Instance() {
    static std::unique_ptr<PlayerData> instance;
    return instance;
}

void ResetStatics() { Instance().reset(); }

ENGINE_REGISTER_STATICS(&ResetStatics);

}  // namespace

PlayerData& ProcessPlayerData() {
    std::unique_ptr<PlayerData>& instance = Instance();
    if (!instance) instance = std::make_unique<PlayerData>();
    return *instance;
}

}  // namespace quorbit
