/*
 * Lists the skins as cells in a scroll view and keeps a check mark over the equipped one. Refresh
 * respawns the cells and remembers the equipped cell's lock rect, but the mark is placed later,
 * when the canvases are about to render and the layout is settled. Until then checkLayoutPending_
 * keeps scrolling from placing it too early; afterwards each scroll moves it along. Skin and
 * locale changes rebuild the list, while star changes redraw only the stat lines.
 */
#include "ui/panels/UI_Panel_Skin.h"

#include <algorithm>
#include <vector>

#include "core/currency/Stars.h"
#include "core/data/GameData.h"
#include "core/data/rows/SkinRow.h"
#include "core/scene/TransformFinder.h"
#include "core/ui/CurrentPopup.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIBinder.h"
#include "core/ui/UIManager.h"
#include "engine/core/Log.h"
#include "engine/localization/Localization.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRebuilder.h"
#include "progression/Skins.h"
#include "ui/equipment/UISkinVisualResolver.h"
#include "ui/equipment/UI_Info_Stat.h"
#include "ui/equipment/UI_MedalInfoSource.h"
#include "ui/panels/UI_SkinCell.h"
#include "ui/popups/UI_Popup_Generic.h"

namespace quorbit {
namespace {

// The pointers refer to rows held by the table, so they must not be kept beyond it. The stable
// sort leaves rows that compare equal in table order, and without a table the list is empty.
std::vector<const SkinRow*> SortedRows() {
    std::vector<const SkinRow*> rows;
    if (const DataTable<SkinRow>* table = GameData::Table<SkinRow>())
        for (const SkinRow& row : table->All()) rows.push_back(&row);
    std::stable_sort(rows.begin(), rows.end(), [](const SkinRow* left, const SkinRow* right) {
        return UISkinVisualResolver::CompareRows(left, right) < 0;
    });
    return rows;
}

// The centre of the rect's bounds in the space's local coordinates.
engine::Vector2 CenterIn(const engine::RectTransform& rect, const engine::Transform& space) {
    // The limits start inside out, so the first corner replaces them all. Corners spanning x 10 to
    // 30 and y -5 to 15 give the centre (20, 5).
    engine::Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    for (const engine::Vector3& corner : rect.GetWorldCorners()) {
        const engine::Vector3 local = space.InverseTransformPoint(corner);
        min = {std::min(min.x, local.x), std::min(min.y, local.y)};
        max = {std::max(max.x, local.x), std::max(max.y, local.y)};
    }
    return {(min.x + max.x) / 2, (min.y + max.y) / 2};
}

}  // namespace

void UI_Panel_Skin::OnInitialize() {
    GamePanel::OnInitialize();
    Bind();
    skinsChanged_ = engine::ScopedConnection<>(Skins::Changed(), [this] { Refresh(); });
    starsChanged_ =
        engine::ScopedConnection<std::int32_t>(Stars::Changed(), [this](std::int32_t) { OnStarsChanged(); });
    localeChanged_ = engine::ScopedConnection<const engine::Locale&>(
        engine::Localization::SelectedLocaleChanged(), [this](const engine::Locale&) { OnLocaleChanged(); });
    Refresh();
}

void UI_Panel_Skin::Bind() {
    engine::GameObject* panel = UIBinder::Child(&GetGameObject(), "imgPanel");
    if (!panel) return;
    if (halvicorn::UI_Button* close = UIBinder::UiButton(panel, "btnClose")) close->SetEvent([this] { Close(); });
    scroll_ = TransformFinder::TryComponent<engine::ScrollRect>(panel, "Scroll View");
    if (engine::ScrollRect* scroll = scroll_.Get()) {
        content_ = scroll->Content();
        scrollListener_ = scroll->OnValueChanged().AddListener([this](engine::Vector2) { OnScrolled(); });
    }
    check_ = TransformFinder::TryChild(panel, "imgCheck");
    // The mark is positioned in its parent's local space, so without a parent rect it cannot be
    // placed and stays hidden.
    if (const engine::GameObject* check = check_.Get())
        checkRoot_ = check->Parent() ? check->Parent()->GetComponent<engine::RectTransform>() : nullptr;
    for (UI_Info_Stat* stat : GetGameObject().GetComponentsInChildren<UI_Info_Stat>()) infoStats_.emplace_back(stat);
}

void UI_Panel_Skin::Refresh() {
    engine::RectTransform* content = content_.Get();
    if (!content) return;
    // The remembered rect belongs to a cell that is about to be released, so it is forgotten
    // first. SpawnCell sets it again if an equipped skin is listed.
    equippedLock_ = nullptr;
    // Set before the list changes, so scroll events raised during the rebuild do not place the
    // mark on an unfinished layout.
    checkLayoutPending_ = true;
    if (check_) check_->SetActive(false);

    engine::GameObject& list = content->GetGameObject();
    if (UIManager* manager = ServiceRootUI::Current()) {
        // Goes backwards so that releasing a child does not shift the ones still to come.
        for (int index = list.ChildCount(); index-- > 0;) manager->Release(list.Child(index));
        for (const SkinRow* row : SortedRows()) SpawnCell(*manager, *row);
    }

    content->SetAnchoredPosition(engine::Vector2::Zero());
    // Laid out after the cells are spawned and before the scroll position is set, since that
    // position is relative to the content's new height.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    if (scroll_) scroll_->SetVerticalNormalizedPosition(1);
    ScheduleCheckPlacement();
    RefreshInfoStats();
}

void UI_Panel_Skin::SpawnCell(UIManager& manager, const SkinRow& row) {
    // Relies on the caller: content_ is used without a check here because Refresh has already
    // returned if it is unset.
    engine::GameObject* object = manager.SpawnPrefab(CellTemplate, "Skin_" + row.Name, &content_->GetGameObject());
    if (!object) return;
    auto* cell = object->GetComponent<UI_SkinCell>();
    if (!cell) {
        engine::Log::Error("[UI_Panel_Skin] UI_SkinCell prefab is missing UI_SkinCell.");
        return;
    }
    cell->Apply(&row, &OpenSkinInfo);
    if (Skins::IsEquipped(row.Name)) equippedLock_ = cell->LockRect();
}

void UI_Panel_Skin::OpenSkinInfo() {
    // The skin information popup is not built yet: its template opens as the generic popup, which has no row
    // to show.
    OpenCurrentPopupPrefab<UI_Popup_Generic>(InfoPopup);
}

// Puts the placement off until just before the next render. Assigning replaces a connection still
// waiting, so several requests before one render lead to one placement.
void UI_Panel_Skin::ScheduleCheckPlacement() {
    checkLayoutPending_ = true;
    willRender_ = engine::ScopedConnection<>(engine::Canvas::WillRenderCanvases(), [this] { OnWillRender(); });
}

void UI_Panel_Skin::CancelCheckPlacement() { willRender_ = {}; }

void UI_Panel_Skin::OnWillRender() {
    // Disconnects first, which makes this a one-time step and not work done at each render.
    CancelCheckPlacement();
    // On an inactive panel the pending flag stays true, so scrolling still places nothing;
    // OnEnable schedules the placement again.
    if (!IsActiveAndEnabled()) return;
    if (engine::RectTransform* content = content_.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    checkLayoutPending_ = false;
    PlaceCheck();
}

void UI_Panel_Skin::PlaceCheck() {
    engine::GameObject* check = check_.Get();
    if (!check) return;
    const engine::RectTransform* root = checkRoot_.Get();
    const engine::RectTransform* lock = equippedLock_.Get();
    // The mark shows only when both the space and a target are known, so it is hidden when no
    // listed skin is equipped.
    check->SetActive(root && lock);
    if (!root || !lock) return;
    const engine::Vector2 centre = CenterIn(*lock, root->GetTransform());
    engine::Transform& mark = check->GetTransform();
    // Only x and y follow the lock rect; the mark keeps its own depth.
    mark.SetLocalPosition({centre.x, centre.y, mark.LocalPosition().z});
}

void UI_Panel_Skin::OnScrolled() {
    if (!checkLayoutPending_) PlaceCheck();
}

bool UI_Panel_Skin::TryGetInfoStat(StatType stat, std::string& iconName, std::string& value) {
    switch (stat) {
        case StatType::Speed:
            iconName = "UI_Icon_Speed";
            value = UI_MedalInfoSource::FormatSignedPercent(Skins::CoolDownBonus());
            break;
        case StatType::GoldGain:
            iconName = "UI_Icon_Coin";
            value = UI_MedalInfoSource::FormatSignedPercent(Skins::GoldMultiplierBonus());
            break;
        // Each stat other than speed and gold gain shows the damage bonus, so this method always
        // returns true.
        default:
            iconName = "UI_Icon_Attack";
            value = UI_MedalInfoSource::FormatSignedPercent(Skins::DamageBonus());
            break;
    }
    return true;
}

void UI_Panel_Skin::RefreshInfoStats() {
    for (const engine::Ref<UI_Info_Stat>& stat : infoStats_)
        if (stat) stat->Refresh();
}

void UI_Panel_Skin::OnStarsChanged() {
    if (IsActiveAndEnabled()) RefreshInfoStats();
}

void UI_Panel_Skin::OnLocaleChanged() {
    if (IsActiveAndEnabled()) Refresh();
}

// On an enable that comes before Bind the content is still unset and nothing is scheduled; Refresh
// does it later in OnInitialize.
void UI_Panel_Skin::OnEnable() {
    GamePanel::OnEnable();
    // A screen taken back from the pool keeps its list but not its mark.
    if (content_) ScheduleCheckPlacement();
}

void UI_Panel_Skin::OnRelease() {
    // Drops a placement still waiting, so it cannot show the mark again after it is hidden here.
    CancelCheckPlacement();
    if (check_) check_->SetActive(false);
    GamePanel::OnRelease();
}

void UI_Panel_Skin::OnDestroy() {
    CancelCheckPlacement();
    // The scroll listener is not a scoped connection, so it has to be removed by its stored
    // handle; its callback holds this panel's pointer.
    if (engine::ScrollRect* scroll = scroll_.Get()) scroll->OnValueChanged().RemoveListener(scrollListener_);
    skinsChanged_ = {};
    starsChanged_ = {};
    localeChanged_ = {};
    GamePanel::OnDestroy();
}

ENGINE_REGISTER_COMPONENT(UI_Panel_Skin, "UI_Panel_Skin");

}  // namespace quorbit
