#pragma once
// Base of a button whose action may end later in a reward (a rewarded advert, an exchange, a claim on
// a cooldown). Each click is one flight: the button is busy and not interactable until the subclass
// reports the end of the action it started, and every attempt carries a fresh token. A token's success
// is stored and flushed in the preference store ("Halvicorn.RAB." + actionKey + "." + token) before it is
// announced, so a late or repeated completion, also after a restart, never pays twice. The button grants
// nothing itself: hosts listen to the two static events. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "framework/ui/UI_Button.h"

namespace halvicorn {

class UI_RewardActionButton : public UI_Button {
public:
    struct Reward {
        std::string ItemKey;
        std::int64_t Amount = 0;

        bool operator==(const Reward&) const = default;
    };

    enum class FailureReason : std::int32_t {
        Unknown = 0,
        InsufficientResources = 1,
        Cooldown = 2,
        AdNotReady = 3,
        UserCancelled = 4,
        Network = 5,
        ProviderNotReady = 6,
    };

    // (actionKey, rewards, analyticsReason), once per successful token. Guarded: a throwing handler is
    // logged and the handlers after it are skipped.
    using RewardGrantedEvent = engine::Event<const std::string&, const std::vector<Reward>&, const std::string&>;
    // (actionKey, reason, message) for every failure, refusals before the start included. Guarded alike.
    using ActionFailedEvent = engine::Event<const std::string&, FailureReason, const std::string&>;

    static RewardGrantedEvent& OnRewardGranted();
    static ActionFailedEvent& OnActionFailed();
    // "Unknown", "InsufficientResources", …; the number as text for any other value.
    static std::string FailureReasonName(FailureReason reason);

    const std::string& ActionKey() const { return actionKey_; }
    // An action is in flight.
    bool IsBusy() const { return isBusy_; }

    // Whether an action may start now; on refusal the reason and message say why. Base: always true.
    virtual bool CanBegin(FailureReason& reason, std::string& message);

    // Fields: actionKey, analyticsReason (default "reward_action"), and the button's.
    void SetFields(const nlohmann::json& fields);

    // Drops every handler of both events.
    static void ResetStatics();

protected:
    // Initialises, then refreshes the interactable state.
    void OnEnable() override;
    // The button's initialisation, with the click starting an action as its only click action.
    void OnInitialize() override;

    // Starts the action of the token; it ends with ReportSuccess or ReportFailure for that token, now or
    // later. A throw ends the flight as a failure (Unknown).
    virtual void BeginAction(const std::string& token) = 0;
    // Makes the toolkit button (when there is one) interactable exactly when not busy and CanBegin agrees.
    virtual void RefreshInteractable();

    // Records and announces the token's success once; a token already recorded is logged and dropped. An
    // empty token does nothing.
    void ReportSuccess(const std::string& token, const std::vector<Reward>& rewards);
    // Ends the flight of the token when it is the active one, then logs and announces the failure.
    void ReportFailure(const std::string& token, FailureReason reason, const std::string& message);
    void SetBusy(bool busy);

    // Reads a "rewards" field: a list of {"itemKey": text, "amount": integer}; absent or ill-typed keeps
    // the list as it was.
    static void ReadRewards(const nlohmann::json& fields, std::vector<Reward>& rewards);

private:
    void Click();
    // preFlight: refused by CanBegin before any token existed, so the busy state is not touched.
    void Fail(const std::string& token, FailureReason reason, const std::string& message, bool preFlight);
    // Clears the flight when the token is the active one.
    void EndFlight(const std::string& token);
    std::string TokenKey(std::string_view token) const;

    std::string actionKey_;
    std::string analyticsReason_ = "reward_action";
    bool isBusy_ = false;
    std::string activeToken_;
};

}  // namespace halvicorn
