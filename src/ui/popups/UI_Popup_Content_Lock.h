#pragma once
// The popup that tells the player what unlocks a locked feature screen or game mode (template
// "UI_Popup_Content_Lock", one at a time). Its description is the "General" entry "Content_Lock_Desc"
// ("{1} to unlock") with the feature's name as {0} and the condition as {1}; both are rendered when shown and
// again whenever the locale changes while it is open. "btnClose" closes it. Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/data/ContentType.h"
#include "engine/core/Event.h"
#include "engine/localization/Locale.h"
#include "engine/scene/Ref.h"
#include "framework/ui/UI_Text.h"
#include "ui/GamePopup.h"

namespace quorbit {

class UI_Popup_Content_Lock final : public GamePopup {
public:
    // The condition text, asked again at every rendering.
    using ConditionProvider = std::function<std::string()>;

    bool AllowDuplicate() const override { return false; }

    // Names the feature by the "General" entry nameKey (nameFallback when missing) beside the condition.
    void ShowLocalized(std::string nameKey, std::string nameFallback, ConditionProvider condition);
    // Names the mode by its Content row's DisplayKey (its Korean design name when missing) beside its unlock
    // condition: three gold upgrades for Challenge, the row's UnlockStage for any other mode. Throws
    // GameDataError "Missing required Content row '<mode>'." without the row.
    void Show(ContentType content);

    // "Clear {0}" ("Content_Lock_Stage") with the stage; a plain stage number becomes its chapter-stage label.
    static std::string StageCondition(std::string_view stage);
    // "Clear {0} {1} time(s)" ("Content_Lock_Challenge_Clear") with the challenge mode's name and the count.
    static std::string ChallengeClearCondition(std::int32_t count);
    // The same text with the weekly boss's name ("Subjugation", "토벌" when missing) and one clear.
    static std::string WeeklyBossClearCondition();

    void SetFields(const nlohmann::json&) {}

protected:
    // Takes "txtDesc" and sets "btnClose" to close the popup.
    void OnInitialize() override;
    // Stops following the locale and forgets the texts.
    void OnRelease() override;

private:
    void Present(std::function<std::string()> name, ConditionProvider condition);
    void Render();

    engine::Ref<halvicorn::UI_Text> description_;
    std::function<std::string()> name_;
    ConditionProvider condition_;
    engine::ScopedConnection<const engine::Locale&> localeChanged_;
};

}  // namespace quorbit
