#pragma once
// The stat source of one medal: its critical chance and critical damage lines. Also the medal's localised
// name and picture, which medal cells and popups share; pictures are kept by name for the process.

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Sprite.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UIBase.h"
#include "progression/MedalInstance.h"
#include "ui/equipment/IUIInfoStatSource.h"

namespace quorbit {

struct MedalRow;
class UI_Info_Stat;

class UI_MedalInfoSource : public halvicorn::UIBase, public IUIInfoStatSource {
public:
    static constexpr const char* MedalIcon = "UI_Icon_Medal";

    // The medal's row (none for an empty row name), then the stat lines.
    void Apply(const MedalInstance& medal);
    void Clear();
    const MedalRow* Row() const { return row_; }

    bool TryGetInfoStat(StatType stat, std::string& iconName, std::string& value) override;

    // The last run of decimal digits in the text; 0 without one.
    static int MedalIndex(std::string_view text);
    // "medal_Medal_<n>" by the medal's number, else "medal_" + row name.
    static std::string LocalizationKey(const MedalRow& row);
    static std::string Name(const MedalRow* row);
    static std::string Label(const MedalRow* row);
    // "Medal_<nn>", else the row name, else the medal icon's name.
    static std::string SpriteName(const MedalRow& row);
    static engine::SpriteHandle SpriteOf(const MedalRow* row);
    static std::string FormatPercent(float value);
    static std::string FormatSignedPercent(float value);

    // No fields of its own; accepted so templates can place it.
    void SetFields(const nlohmann::json& fields) { (void)fields; }

    static void ResetStatics();

protected:
    void OnInitialize() override;

private:
    void CollectStats();
    void ConfigureStats();

    std::vector<engine::Ref<UI_Info_Stat>> stats_;
    const MedalRow* row_ = nullptr;
};

}  // namespace quorbit
