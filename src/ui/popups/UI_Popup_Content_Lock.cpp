/*
 * Builds the text that says what unlocks a feature or mode. Both Show and ShowLocalized reduce
 * their input to two closures, one for the name and one for the condition, and hand them to
 * Present, which stores them and renders. Render calls the closures afresh each time, so a locale
 * change needs no new Show. The static condition helpers return finished text in the current
 * locale, so a caller wanting it to follow the locale calls them inside its ConditionProvider.
 */
#include "ui/popups/UI_Popup_Content_Lock.h"

#include <utility>

#include "core/data/EnumNames.h"
#include "core/data/GameData.h"
#include "core/data/GameDataError.h"
#include "core/data/rows/ContentRow.h"
#include "core/scene/TransformFinder.h"
#include "core/ui/UiLoc.h"
#include "engine/localization/Localization.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/UI_Button.h"
#include "progression/Stage.h"

namespace quorbit {
namespace {

constexpr std::string_view Owner = "UI_Popup_Content_Lock";
// The gold upgrades Challenge asks for.
constexpr std::int32_t ChallengeUpgradeCount = 3;

const ContentRow& RequireRow(ContentType content) {
    const std::string name = EnumName(content);
    const ContentRow* row = GameData::Get<ContentRow>(name);
    if (!row) throw GameDataError("Missing required Content row '" + name + "'.");
    return *row;
}

std::string ContentName(const ContentRow& row) { return UiLoc::Text(row.DisplayKey, row.DesignNameKo); }

std::string ClearCountCondition(const std::string& name, std::int32_t count) {
    return UiLoc::FormatFallback("Content_Lock_Challenge_Clear", "Clear {0} {1} time(s)", name, count);
}

// A plain number, digits only once trimmed, is a stage; a label or any other text is shown as written.
std::string StageLabel(std::string_view stage) {
    // Only text that parses and has no '-' is converted: "12" goes through Stage::Label, while
    // "2-3" comes back as written.
    const std::optional<std::int32_t> number = Stage::FromLabel(stage);
    const bool plain = number && stage.find('-') == std::string_view::npos;
    return plain ? Stage::Label(*number) : std::string(stage);
}

}  // namespace

void UI_Popup_Content_Lock::OnInitialize() {
    GamePopup::OnInitialize();
    description_ = TransformFinder::Component<halvicorn::UI_Text>(&GetGameObject(), "txtDesc", Owner);
    if (auto* close = TransformFinder::Component<halvicorn::UI_Button>(&GetGameObject(), "btnClose", Owner))
        close->SetEvent([this] { Close(); });
}

// The locale handler captures this popup, so it is disconnected here; clearing the closures also
// frees whatever the caller captured in them.
void UI_Popup_Content_Lock::OnRelease() {
    GamePopup::OnRelease();
    localeChanged_.Disconnect();
    name_ = nullptr;
    condition_ = nullptr;
}

void UI_Popup_Content_Lock::ShowLocalized(std::string nameKey, std::string nameFallback, ConditionProvider condition) {
    Present([key = std::move(nameKey), fallback = std::move(nameFallback)] { return UiLoc::Text(key, fallback); },
            std::move(condition));
}

void UI_Popup_Content_Lock::Show(ContentType content) {
    // Looked up first for its throw alone: a missing row fails here, before Present replaces the
    // stored closures or connects to the locale event.
    RequireRow(content);
    // The closures capture the content type, not the row, and look the row up again at each
    // rendering.
    Present([content] { return ContentName(RequireRow(content)); },
            [content]() -> std::string {
                if (content != ContentType::Challenge) return StageCondition(RequireRow(content).UnlockStage);
                return UiLoc::FormatFallback("Content_Lock_Upgrade_Count", "Upgrade stats {0} times",
                                             ChallengeUpgradeCount);
            });
}

std::string UI_Popup_Content_Lock::StageCondition(std::string_view stage) {
    const std::string label = StageLabel(stage);
    return UiLoc::FormatFallback("Content_Lock_Stage", "Clear {0}", label);
}

std::string UI_Popup_Content_Lock::ChallengeClearCondition(std::int32_t count) {
    return ClearCountCondition(ContentName(RequireRow(ContentType::Challenge)), count);
}

std::string UI_Popup_Content_Lock::WeeklyBossClearCondition() {
    return ClearCountCondition(UiLoc::Text("Subjugation", "토벌"), 1);
}

void UI_Popup_Content_Lock::Present(std::function<std::string()> name, ConditionProvider condition) {
    name_ = std::move(name);
    condition_ = std::move(condition);
    // A second Present on an open popup only swaps the closures; connecting once is enough, since
    // the handler renders whatever is stored.
    if (!localeChanged_.Connected())
        localeChanged_ = engine::ScopedConnection<const engine::Locale&>(engine::Localization::SelectedLocaleChanged(),
                                                                         [this](const engine::Locale&) { Render(); });
    Render();
}

void UI_Popup_Content_Lock::Render() {
    if (!description_) return;
    const std::string name = name_ ? name_() : std::string();
    const std::string condition = condition_ ? condition_() : std::string();
    // The fallback uses only {1}, the condition; the name is still passed as {0} for localised
    // entries that mention it.
    description_->SetText(UiLoc::FormatFallback("Content_Lock_Desc", "{1} to unlock", name, condition));
}

ENGINE_REGISTER_COMPONENT(UI_Popup_Content_Lock, "UI_Popup_Content_Lock");

}  // namespace quorbit
