#pragma once
// Records the payloads a model raises, with copies of the arrays it only lends for the raise.

#include <memory>
#include <vector>

#include "actors/CompanionModel.h"

namespace quorbit {

struct RecordedShot {
    ShotVisual shot;  // its spans are only valid during the raise; read the copies below
    std::vector<engine::Vector3> chainTargets;
    std::vector<engine::Vector3> chainOrigins;
    std::vector<TargetModel*> chainDamageTargets;
};

class ShotRecorder {
public:
    explicit ShotRecorder(CompanionModel& model) {
        model.Fired.Add([this](const ShotVisual& shot) {
            shots.push_back({shot,
                             {shot.chainTargets.begin(), shot.chainTargets.end()},
                             {shot.chainOrigins.begin(), shot.chainOrigins.end()},
                             {shot.chainDamageTargets.begin(), shot.chainDamageTargets.end()}});
        });
    }

    std::vector<RecordedShot> shots;
};

}  // namespace quorbit
