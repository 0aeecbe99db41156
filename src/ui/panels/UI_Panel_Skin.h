#pragma once
// The skin screen: one cell per skin row, numeric names first, a check mark over the worn skin's lock, and
// stat lines with the summed bonuses of every owned skin. A tapped cell opens the skin information popup,
// where skins are bought and worn; the list is rebuilt from the model on every change and locale change.
// The check mark is placed in the pre-draw notification after a rebuild, once the list is laid out.
// Subscribed from its first initialisation for as long as it lives. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/localization/Locale.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "ui/GamePanel.h"
#include "ui/equipment/IUIInfoStatSource.h"

namespace quorbit {

struct SkinRow;
class UIManager;
class UI_Info_Stat;

class UI_Panel_Skin : public GamePanel, public IUIInfoStatSource {
public:
    static constexpr const char* CellTemplate = "UI_SkinCell";
    static constexpr const char* InfoPopup = "UI_Popup_Skin_Info";

    // Rebuilds the list from the skin rows; nothing without the scroll view's content.
    void Refresh();
    void RefreshInfoStats();
    // Always true: Speed, GoldGain, and Attack for any other stat.
    bool TryGetInfoStat(StatType stat, std::string& iconName, std::string& value) override;

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

    void OnRelease() override;

protected:
    void OnInitialize() override;
    // Places the mark again on a screen taken back from the pool.
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Bind();
    void SpawnCell(UIManager& manager, const SkinRow& row);
    static void OpenSkinInfo();
    void ScheduleCheckPlacement();
    void CancelCheckPlacement();
    void OnWillRender();
    void PlaceCheck();
    void OnScrolled();
    void OnStarsChanged();
    void OnLocaleChanged();

    engine::Ref<engine::RectTransform> content_;
    engine::Ref<engine::GameObject> check_;
    engine::Ref<engine::RectTransform> checkRoot_;
    engine::Ref<engine::RectTransform> equippedLock_;
    engine::Ref<engine::ScrollRect> scroll_;
    std::vector<engine::Ref<UI_Info_Stat>> infoStats_;
    bool checkLayoutPending_ = false;
    engine::ConnectionId scrollListener_ = 0;
    engine::ScopedConnection<> willRender_;
    engine::ScopedConnection<> skinsChanged_;
    engine::ScopedConnection<std::int32_t> starsChanged_;
    engine::ScopedConnection<const engine::Locale&> localeChanged_;
};

}  // namespace quorbit
