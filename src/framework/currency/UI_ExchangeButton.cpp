/*
 * Puts a wallet payment in front of the reward button's flow. CanBegin checks the balance without
 * taking anything, and BeginAction makes the payment and reports the outcome under the token it
 * was given.
 */
#include "framework/currency/UI_ExchangeButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/text/Format.h"
#include "engine/ui/JsonFields.h"
#include "framework/currency/Wallet.h"

namespace halvicorn {

bool UI_ExchangeButton::CanBegin(FailureReason& reason, std::string& message) {
    // The cost is checked first, so the base button's own refusals show only once the balance
    // covers it. With the defaults and 40 in the wallet the message is "Need 100 gem (have 40)."
    if (Wallet::Has(costKey_, costAmount_)) return UI_RewardActionButton::CanBegin(reason, message);
    reason = FailureReason::InsufficientResources;
    message = engine::Format("Need {0} {1} (have {2}).", costAmount_, costKey_, Wallet::Get(costKey_));
    return false;
}

void UI_ExchangeButton::BeginAction(const std::string& token) {
    // The balance may have dropped since CanBegin, so the result of the spend decides, and rewards
    // are reported only after it succeeds.
    if (Wallet::TrySpend(costKey_, costAmount_, "exchange:" + ActionKey())) {
        ReportSuccess(token, rewards_);
        return;
    }
    ReportFailure(token, FailureReason::InsufficientResources,
                  engine::Format("TrySpend failed even though CanBegin passed — balance: {0}.", Wallet::Get(costKey_)));
}

void UI_ExchangeButton::SetFields(const nlohmann::json& fields) {
    UI_RewardActionButton::SetFields(fields);
    engine::ui_fields::Read(fields, "costKey", costKey_);
    engine::ui_fields::Read(fields, "costAmount", costAmount_);
    ReadRewards(fields, rewards_);
}

ENGINE_REGISTER_COMPONENT(UI_ExchangeButton, "UI_ExchangeButton");

}  // namespace halvicorn
