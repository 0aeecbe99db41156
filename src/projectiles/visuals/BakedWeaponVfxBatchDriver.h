#pragma once
// Sits on the batch root and draws the baked effect batch once per frame, after the frame's updates.

#include "engine/scene/Component.h"

namespace quorbit {

class BakedWeaponVfxBatchDriver final : public engine::Component {
protected:
    // At the gameplay effect speed.
    void LateUpdate() override;
};

}  // namespace quorbit
