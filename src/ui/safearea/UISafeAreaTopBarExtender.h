#pragma once
// Lets a full-screen top bar reach up under the notch: the bar grows downward by the top inset while its
// content's upper edge (and, when asked, every direct child) moves down by the same amount, so what the bar
// shows stays below the notch. Follows the safe area while enabled; disabling restores the authored layout.
// The children's layout is recorded at each enable, so authored changes made meanwhile are taken up.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UIBase.h"
#include "ui/safearea/SafeAreaPoll.h"

namespace quorbit {

class UISafeAreaTopBarExtender : public halvicorn::UIBase {
public:
    // A direct child of the bar as authored.
    struct ChildLayout {
        engine::Ref<engine::RectTransform> Rect;
        engine::Vector2 BasePosition;
        engine::Vector2 BaseSize;
        // Anchor min y + anchor span x clamp01(pivot y): how far up the bar the child hangs.
        float AnchorReference = 0;
        float AnchorSpan = 0;
    };

    // Nothing without the bar or on a screen without a positive height.
    void ApplySafeArea();
    void PollSafeArea() {
        if (poll_.Changed()) ApplySafeArea();
    }
    // Records the bar's direct child rects, only when children move with the inset.
    void CacheChildren();
    void ApplyContentInset(float topInset);
    // Every recorded child ends exactly topInset lower than authored; stretched ones keep their height.
    void ApplyChildInset(float topInset);
    void RestoreChildren();
    const std::vector<ChildLayout>& Children() const { return children_; }

    // Fields: target, contentTarget (paths below this object), moveChildrenWithInset (false).
    void SetFields(const nlohmann::json& fields);

protected:
    void OnInitialize() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string targetPath_;
    std::string contentPath_;
    engine::Ref<engine::RectTransform> target_;
    engine::Ref<engine::RectTransform> contentTarget_;
    bool moveChildrenWithInset_ = false;
    engine::Vector2 baseOffsetMin_;
    engine::Vector2 baseContentOffsetMax_;
    std::vector<ChildLayout> children_;
    SafeAreaPoll poll_;
};

}  // namespace quorbit
