#pragma once
// The one marker that shows the field's current target: a pooled "PF_TargetIndicator" sprite made on first
// need under the field's group, kept on the target's aim point each frame and hidden while there is no
// live target. Main thread only.

#include <memory>
#include <string_view>

#include "engine/math/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quorbit {

class TargetModel;

class TargetIndicatorController {
public:
    static constexpr std::string_view TemplateKey = "PF_TargetIndicator";
    static constexpr int SortingOrder = 30;
    static constexpr engine::Vector2 IndicatorScale{0.85f, 0.85f};

    // The marker's parent; an existing marker moves under it.
    void BindRoot(engine::GameObject* root);
    // Shows the marker at the target's aim point, renting it on first need; a missing or broken target hides it.
    void SetTarget(TargetModel* target);
    // Keeps the marker on its target; hides it once the target is gone or broken.
    void Sync();
    // Forgets the target and hides the marker until the next SetTarget.
    void Hide();
    // Gives the marker back to the pool.
    void Release();

private:
    void Show(const TargetModel& target);

    engine::ObjectHandle root_;
    std::weak_ptr<TargetModel> target_;
    engine::Ref<engine::SpriteRenderer> renderer_;
    engine::ObjectHandle instance_;
};

}  // namespace quorbit
