/*
 * Builds a row of pooled cells from reward data and takes it down again. Show turns inbox lines
 * into presentations, ShowPresentations takes them ready made, and both clear the old row before
 * Layout measures the space, spawns and places the cells and has ShowCell fill them. The spawned
 * cells and their shines are kept in two lists, which Tick and Clear work from. Hide, Dispose and
 * the destructor all end in Clear, which can run repeatedly because it empties both lists.
 */
#include "ui/rewards/UIRewardItemGroup.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/numbers/NumberText.h"
#include "core/scene/TransformFinder.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "framework/ui/UI_Text.h"
#include "ui/hud/UIIconNames.h"
#include "ui/hud/UIIconProvider.h"
#include "ui/hud/UI_CollectItem.h"
#include "ui/widgets/UIAlphaOutlineShineRuntime.h"

namespace quorbit {
namespace {

constexpr std::string_view IconPrefix = "UI_Icon_";

// Compares without regard to case. The casts to unsigned char are needed because std::tolower is
// undefined for negative values other than EOF, which a plain char may hold.
bool StartsWithIconPrefix(std::string_view name) {
    if (name.size() < IconPrefix.size()) return false;
    for (std::size_t i = 0; i < IconPrefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(IconPrefix[i])))
            return false;
    return true;
}

// A type the icon names do not know (a ruby, say) is looked for as "UI_Icon_" + the type.
engine::SpriteHandle RewardIcon(const std::string& rewardType) {
    const std::string name = UIIconNames::Reward(rewardType);
    const std::string_view trimmed = NumberText::Trim(name);
    // A bare "Ruby" becomes "UI_Icon_Ruby"; a blank name, or one that starts with the prefix in
    // whatever case, is looked up as it is.
    if (!trimmed.empty() && !StartsWithIconPrefix(name))
        return UIIconProvider::GetSprite(std::string(IconPrefix) + std::string(trimmed));
    return UIIconProvider::GetSprite(name);
}

}  // namespace

// A negative ratio is raised to zero, so the ratio can't lift the row above the root's centre.
UIRewardItemGroup::UIRewardItemGroup(engine::RectTransform* root, float verticalOffsetRatio,
                                     engine::RectTransform* referenceRect, engine::Text* referenceAmountText)
    : root_(root),
      referenceRect_(referenceRect),
      referenceAmountText_(referenceAmountText),
      verticalOffsetRatio_(std::max(verticalOffsetRatio, 0.0f)) {}

UIRewardItemGroup::~UIRewardItemGroup() { Clear(); }

void UIRewardItemGroup::Show(std::span<const std::optional<InboxReward>> rewards) {
    Clear();
    // Layout uses the root and the manager without checking them, so both are checked here. Clear
    // has already run, so an empty list leaves an empty row and not the old one.
    if (!root_ || rewards.empty() || ServiceRootUI::Current() == nullptr) return;
    std::vector<UIRewardItemPresentation> items;
    items.reserve(rewards.size());
    // Stands in for a missing line, which therefore still takes its own cell and number in the
    // row.
    const InboxReward missing;
    for (const std::optional<InboxReward>& line : rewards) {
        const InboxReward& reward = line ? *line : missing;
        items.emplace_back(reward.Type, RewardIcon(reward.Type), BigNumber::FromLong(reward.Amount));
    }
    Layout(items);
}

void UIRewardItemGroup::ShowPresentations(std::span<const UIRewardItemPresentation> items) {
    Clear();
    if (!root_ || items.empty() || ServiceRootUI::Current() == nullptr) return;
    Layout(items);
}

void UIRewardItemGroup::Tick(float unscaledDeltaTime) {
    for (const auto& shine : shines_) shine->Tick(unscaledDeltaTime);
}

void UIRewardItemGroup::Hide() { Clear(); }

void UIRewardItemGroup::Dispose() { Clear(); }

void UIRewardItemGroup::Clear() {
    // The shines go first, while the icons they were made for are still on cells this group holds;
    // after the release a cell belongs to the pool.
    for (const auto& shine : shines_) shine->Dispose();
    shines_.clear();
    UIManager* ui = ServiceRootUI::Current();
    for (const engine::ObjectHandle& handle : objects_) {
        engine::GameObject* cell = handle.Get();
        // A cell may have been destroyed elsewhere since it was spawned; its handle then gives
        // null and there is nothing to return.
        if (cell == nullptr) continue;
        // With no manager left to take the cell back, it is only hidden.
        if (ui != nullptr)
            ui->Release(cell);
        else
            cell->SetActive(false);
    }
    objects_.clear();
}

void UIRewardItemGroup::Layout(std::span<const UIRewardItemPresentation> items) {
    UIManager* ui = ServiceRootUI::Current();
    engine::RectTransform* root = root_.Get();
    // The layout is worked out once for the full item count, before any cell is spawned.
    const RewardRowLayout layout = RewardRowLayout::Of(static_cast<int>(items.size()), AvailableWidth(),
                                                       ReferenceGeometry(), root->GetRect().height, verticalOffsetRatio_);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The number, counted from 1, keeps equal keys apart: two "Gold" items are named
        // "Reward_Gold_1" and "Reward_Gold_2".
        engine::GameObject* cell = ui->SpawnPrefab(CellTemplate, engine::Format("Reward_{0}_{1}", items[i].Key, i + 1),
                                                   &root->GetGameObject());
        // A failed spawn leaves a gap at its place; the other cells keep their positions.
        if (cell == nullptr) continue;
        objects_.emplace_back(cell);
        engine::RectTransform& rect = engine::RectTransform::Of(*cell);
        // With pivot and both anchors at the middle, the anchored position counts from the root's
        // centre, as CellPosition expects, and the size delta is the cell's actual size.
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetAnchoredPosition(layout.CellPosition(static_cast<int>(i)));
        rect.SetSizeDelta(layout.cellSize);
        // Resets rotation and scale, so that the cell shows at exactly the size laid out, whatever
        // it was spawned with.
        rect.SetLocalRotation(engine::Quaternion::Identity());
        rect.SetLocalScale({1, 1, 1});
        ShowCell(*cell, items[i]);
    }
}

void UIRewardItemGroup::ShowCell(engine::GameObject& cell, const UIRewardItemPresentation& item) {
    if (auto* view = cell.GetComponent<UI_CollectItem>()) view->SetReward(item.Icon, item.Amount);
    if (const engine::Text* reference = referenceAmountText_.Get()) {
        auto* amount = TransformFinder::TryComponent<halvicorn::UI_Text>(&cell, "txtAmount");
        if (engine::Text* label = amount ? amount->Label() : nullptr) {
            const float size = std::max(reference->FontSize(), 1.0f);
            // With autosizing off and both bounds set to the same size, long and short amounts
            // keep the reference label's font size, which is taken as at least 1.
            label->SetAutoSize(false);
            label->SetFontSize(size);
            label->SetFontSizeMin(size);
            label->SetFontSizeMax(size);
        }
    }
    auto* icon = TransformFinder::TryComponent<engine::Image>(&cell, "imgIcon");
    // Comes after SetReward, so the sprite tested is the one this item shows; an icon without a
    // sprite gets no shine.
    if (icon != nullptr && icon->GetSprite()) shines_.push_back(std::make_unique<UIAlphaOutlineShineRuntime>(icon));
}

std::optional<RewardRowLayout::Reference> UIRewardItemGroup::ReferenceGeometry() const {
    const engine::RectTransform* root = root_.Get();
    const engine::RectTransform* reference = referenceRect_.Get();
    if (root == nullptr || reference == nullptr) return std::nullopt;
    // The reference may sit under another parent, so two opposite corners are taken through world
    // space into the root's local space. Size and middle come out the same whichever corner is the
    // lower one.
    const auto corners = reference->GetWorldCorners();
    const engine::Transform& space = root->GetGameObject().GetTransform();
    const engine::Vector3 min = space.InverseTransformPoint(corners[0]);
    const engine::Vector3 max = space.InverseTransformPoint(corners[2]);
    const engine::Vector2 size{std::fabs(max.x - min.x), std::fabs(max.y - min.y)};
    // A reference of one unit or less on either side counts as unusable, and the row falls back to
    // square cells.
    if (size.x <= 1 || size.y <= 1) return std::nullopt;
    const engine::Vector2 middle{(min.x + max.x) / 2, (min.y + max.y) / 2};
    // Local points count from the root's pivot but cells from its centre. In a root 400 wide with
    // its pivot at the left edge, a reference in the middle has x 200, and 200 - 200 gives offset
    // 0.
    return RewardRowLayout::Reference{.size = size, .offset = middle - root->GetRect().Center()};
}

float UIRewardItemGroup::AvailableWidth() const {
    // A root without a usable width of its own borrows that of its nearest ancestor wider than 1;
    // if there is none, 1 keeps the layout's sizes positive.
    for (const engine::RectTransform* rect = root_.Get(); rect != nullptr; rect = rect->ParentRect())
        if (rect->GetRect().width > 1) return rect->GetRect().width;
    return 1;
}

}  // namespace quorbit
