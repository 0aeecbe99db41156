/*
 * Runs a click of a reward button from the first check to the announced result. Click asks
 * CanBegin, makes the button busy under a new token and hands that token to the subclass's
 * BeginAction, which answers through ReportSuccess or ReportFailure, at once or later. Both
 * answers pass through EndFlight, which frees the button only for the token still in flight, and
 * then raise an event shared by all buttons. Whether a success is announced depends on the mark
 * stored for its token, not on the busy state.
 */
#include "framework/ui/rewards/UI_RewardActionButton.h"

#include <exception>

#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/text/Format.h"
#include "engine/ui/JsonFields.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/prefs/Prefs.h"

namespace halvicorn {
namespace {

// One event serves every button, so a handler tells the buttons apart by the action key it
// receives. It is built on first use, which lets other static code subscribe whatever the
// initialisation order.
UI_RewardActionButton::RewardGrantedEvent& GrantedEvent() {
    static UI_RewardActionButton::RewardGrantedEvent event(
        engine::EventGuard::LogAndStop("[Halvicorn.UI] OnRewardGranted handler threw: "));
    return event;
}

UI_RewardActionButton::ActionFailedEvent& FailedEvent() {
    static UI_RewardActionButton::ActionFailedEvent event(
        engine::EventGuard::LogAndStop("[Halvicorn.UI] OnActionFailed handler threw: "));
    return event;
}

// Half of a random 128-bit identifier: 16 hexadecimal digits.
std::string NewToken() { return platform::SecureRandom::NewId().substr(0, 16); }

}  // namespace

UI_RewardActionButton::RewardGrantedEvent& UI_RewardActionButton::OnRewardGranted() { return GrantedEvent(); }
UI_RewardActionButton::ActionFailedEvent& UI_RewardActionButton::OnActionFailed() { return FailedEvent(); }

void UI_RewardActionButton::ResetStatics() {
    // Clear empties the events in place, so references handed out earlier by the accessors stay
    // valid.
    GrantedEvent().Clear();
    FailedEvent().Clear();
}

std::string UI_RewardActionButton::FailureReasonName(FailureReason reason) {
    switch (reason) {
        case FailureReason::Unknown:
            return "Unknown";
        case FailureReason::InsufficientResources:
            return "InsufficientResources";
        case FailureReason::Cooldown:
            return "Cooldown";
        case FailureReason::AdNotReady:
            return "AdNotReady";
        case FailureReason::UserCancelled:
            return "UserCancelled";
        case FailureReason::Network:
            return "Network";
        case FailureReason::ProviderNotReady:
            return "ProviderNotReady";
    }
    // Reached only by a value cast from outside the enumerators: 42 gives "42".
    return std::to_string(static_cast<std::int32_t>(reason));
}

bool UI_RewardActionButton::CanBegin(FailureReason& reason, std::string& message) {
    reason = FailureReason::Unknown;
    message.clear();
    return true;
}

void UI_RewardActionButton::OnEnable() {
    Initialize();
    RefreshInteractable();
}

void UI_RewardActionButton::OnInitialize() {
    UI_Button::OnInitialize();
    SetEvent([this] { Click(); });
}

void UI_RewardActionButton::RefreshInteractable() {
    engine::Button* button = Button();
    if (!button) return;
    // Reason and message are discarded: a refusal during a refresh only greys the button, while
    // one met in Click is announced.
    FailureReason reason = FailureReason::Unknown;
    std::string message;
    button->SetInteractable(!isBusy_ && CanBegin(reason, message));
}

void UI_RewardActionButton::SetBusy(bool busy) {
    isBusy_ = busy;
    RefreshInteractable();
}

void UI_RewardActionButton::Click() {
    // Checked although a busy button is not interactable, because RefreshInteractable does nothing
    // without a toolkit button.
    if (isBusy_) {
        engine::Log::Info("[Halvicorn.UI] " + actionKey_ + ": click ignored — action in flight.");
        return;
    }
    FailureReason reason = FailureReason::Unknown;
    std::string message;
    if (!CanBegin(reason, message)) {
        Fail({}, reason, message, true);
        return;
    }
    const std::string token = NewToken();
    // Token and busy state are set before BeginAction, which may report before it returns;
    // EndFlight would otherwise not recognise the token and the button would stay busy. The local
    // copy also survives EndFlight clearing activeToken_.
    activeToken_ = token;
    SetBusy(true);
    try {
        BeginAction(token);
    } catch (...) {
        const std::string error = engine::ErrorMessage(std::current_exception());
        engine::Log::Error(engine::Format("[Halvicorn.UI] {0}: BeginAction threw — {1}", actionKey_, error));
        ReportFailure(token, FailureReason::Unknown, error);
    }
}

void UI_RewardActionButton::ReportSuccess(const std::string& token, const std::vector<Reward>& rewards) {
    if (token.empty()) return;
    const std::string key = TokenKey(token);
    if (platform::Prefs::GetInt(key) == 1) {
        engine::Log::Info("[Halvicorn.UI] " + actionKey_ + ": token " + token +
                          " already processed — duplicate suppressed.");
        // Needed for a repeated token too: if it is still the active one the button is freed,
        // otherwise this changes nothing.
        EndFlight(token);
        return;
    }
    // Stored before anyone hears of it: a crash after the grant must not leave the token payable again.
    platform::Prefs::SetInt(key, 1);
    (void)platform::Prefs::Flush();
    // The flight ends before the event, so handlers find the button idle again.
    EndFlight(token);
    GrantedEvent().Raise(actionKey_, rewards, analyticsReason_);
}

void UI_RewardActionButton::ReportFailure(const std::string& token, FailureReason reason, const std::string& message) {
    Fail(token, reason, message, false);
}

void UI_RewardActionButton::Fail(const std::string& token, FailureReason reason, const std::string& message,
                                 bool preFlight) {
    // A failure stores no mark, so a token reported as failed can still succeed later and be
    // announced.
    if (!preFlight) EndFlight(token);
    engine::Log::Warning(
        engine::Format("[Halvicorn.UI] {0} failed: {1} {2}", actionKey_, FailureReasonName(reason), message));
    FailedEvent().Raise(actionKey_, reason, message);
}

void UI_RewardActionButton::EndFlight(const std::string& token) {
    // A late report must not free a newer flight: if A has failed and B is running, a success for
    // A is still recorded and announced, but B stays busy.
    if (token.empty() || token != activeToken_) return;
    activeToken_.clear();
    SetBusy(false);
}

std::string UI_RewardActionButton::TokenKey(std::string_view token) const {
    return "Halvicorn.RAB." + actionKey_ + "." + std::string(token);
}

void UI_RewardActionButton::SetFields(const nlohmann::json& fields) {
    UI_Button::SetFields(fields);
    engine::ui_fields::Read(fields, "actionKey", actionKey_);
    engine::ui_fields::Read(fields, "analyticsReason", analyticsReason_);
}

void UI_RewardActionButton::ReadRewards(const nlohmann::json& fields, std::vector<Reward>& rewards) {
    const auto found = fields.find("rewards");
    if (found == fields.end() || !found->is_array()) return;
    // Collected aside and moved over at the end, so one entry that is no object leaves the
    // caller's list untouched. An empty array is valid and replaces the list with an empty one.
    std::vector<Reward> read;
    for (const nlohmann::json& entry : *found) {
        if (!entry.is_object()) return;
        Reward reward;
        engine::ui_fields::Read(entry, "itemKey", reward.ItemKey);
        engine::ui_fields::Read(entry, "amount", reward.Amount);
        read.push_back(std::move(reward));
    }
    rewards = std::move(read);
}

ENGINE_REGISTER_STATICS(Framework, &UI_RewardActionButton::ResetStatics);

}  // namespace halvicorn
