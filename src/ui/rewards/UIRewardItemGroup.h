#pragma once
// A centred horizontal row of reward cells (icon and amount, each spawned from the "UI_CollectItem"
// template through the interface manager) that fits the root's width, with a shine on every shown icon.
// Each Show first clears the cells shown before; Tick advances the shines on unscaled time. Without a
// root or an interface manager it shows nothing. Main thread only.

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/InboxReward.h"
#include "ui/rewards/RewardRowLayout.h"
#include "ui/rewards/UIRewardItemPresentation.h"

namespace quorbit {

class UIAlphaOutlineShineRuntime;

class UIRewardItemGroup {
public:
    static constexpr const char* CellTemplate = "UI_CollectItem";
    static constexpr float PreferredCellSize = RewardRowLayout::PreferredCellSize;
    static constexpr float CellGap = RewardRowLayout::CellGap;

    // referenceRect: an authored cell whose size and place the cells copy (shrunk to fit); without one
    // the cells are squares sitting verticalOffsetRatio (at least 0) of the root's height, at most 60,
    // below its centre. referenceAmountText: a label whose font size the amounts take.
    UIRewardItemGroup(engine::RectTransform* root, float verticalOffsetRatio,
                      engine::RectTransform* referenceRect = nullptr, engine::Text* referenceAmountText = nullptr);
    UIRewardItemGroup(const UIRewardItemGroup&) = delete;
    UIRewardItemGroup& operator=(const UIRewardItemGroup&) = delete;
    ~UIRewardItemGroup();

    // One cell per line, keyed and iconed by its type text and showing its amount; a missing line shows an
    // empty key and zero.
    void Show(std::span<const std::optional<InboxReward>> rewards);
    void ShowPresentations(std::span<const UIRewardItemPresentation> items);
    void Tick(float unscaledDeltaTime);
    // Takes the shines off and gives the cells back to the interface pool.
    void Hide();
    void Dispose();

private:
    void Clear();
    void Layout(std::span<const UIRewardItemPresentation> items);
    std::optional<RewardRowLayout::Reference> ReferenceGeometry() const;
    float AvailableWidth() const;
    void ShowCell(engine::GameObject& cell, const UIRewardItemPresentation& item);

    engine::Ref<engine::RectTransform> root_;
    engine::Ref<engine::RectTransform> referenceRect_;
    engine::Ref<engine::Text> referenceAmountText_;
    float verticalOffsetRatio_ = 0;
    std::vector<engine::ObjectHandle> objects_;
    std::vector<std::unique_ptr<UIAlphaOutlineShineRuntime>> shines_;
};

}  // namespace quorbit
