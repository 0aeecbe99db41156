/*
 * Routes each currency request through a switch on the type: five types go to their own wallets
 * and the four cores go through CoreOf to LaboratoryCurrencies. Balances stay in the wallets, and
 * the manager holds only its analytics target, its event and the connections that relay wallet
 * changes. Initialize makes those connections and Clear ends them, so Changed is silent outside
 * that span, while amounts, adds and spends do not check for it.
 */
#include "core/currency/CurrencyManager.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "core/currency/EngineCoins.h"
#include "core/currency/GoldWallet.h"
#include "core/currency/LaboratoryCurrencies.h"
#include "core/currency/ServiceRootCurrency.h"
#include "core/currency/Ruby.h"
#include "core/currency/Stars.h"
#include "core/currency/TrainingCurrency.h"
#include "core/save/AccountRuntimeGate.h"
#include "engine/core/Statics.h"
#include "framework/currency/Wallet.h"

namespace quorbit {

namespace {

// Reason text handed to GoldWallet for both adds and spends, which then passes it on to the
// framework wallet.
constexpr std::string_view Reason = "currency_manager";
constexpr std::string_view CoreSource = "laboratory";
constexpr std::string_view CoreSink = "laboratory_research";

// The core a type names (type - 5), or none.
std::optional<LaboratoryCurrencyType> CoreOf(CurrencyType type) {
    switch (type) {
        case CurrencyType::PurpleCore:
        case CurrencyType::GreenCore:
        case CurrencyType::PinkCore:
        case CurrencyType::YellowCore:
            // The subtraction relies on the four cores being consecutive and in the same order in
            // both enums: PinkCore is 7, and 7 - 5 gives core 2. Reordering either enum would
            // credit the wrong core.
            return static_cast<LaboratoryCurrencyType>(static_cast<int>(type) -
                                                       static_cast<int>(CurrencyType::PurpleCore));
        default:
            return std::nullopt;
    }
}

// The earn event's currency key, or none for a currency whose earnings are not reported here.
std::optional<std::string_view> EarnKey(CurrencyType type) {
    switch (type) {
        case CurrencyType::Star:
            return "star";
        case CurrencyType::TrainingPoint:
            return "training";
        case CurrencyType::EngineCoin:
            return "nut";
        // Cores land here because LaboratoryCurrencies::Add makes its own earn report; a key for
        // them here could count one gain twice.
        default:
            return std::nullopt;
    }
}

// Narrows in two steps, first to 64 bits and then to 32, so 5,000,000,000 becomes 2,147,483,647
// instead of wrapping.
std::int32_t IntAmount(const BigNumber& amount) { return CurrencyManager::ClampToInt(amount.ToLongClamped()); }

ENGINE_REGISTER_STATICS(Game, &ServiceRootCurrency::ResetStatics);

}  // namespace

CurrencyManager::CurrencyManager(std::shared_ptr<ICurrencyAnalytics> analytics) : analytics_(std::move(analytics)) {}

// Passes itself so that the slot can tell whether this manager is the installed one.
CurrencyManager::~CurrencyManager() { ServiceRootCurrency::Leave(this); }

bool CurrencyManager::Initialize() {
    // The base class refuses a repeated call, which keeps the wallet definition and the
    // connections below from being made again.
    if (!CoreManager::Initialize()) return false;
    halvicorn::Wallet::Define(GoldWallet::WalletKey, 0);
    // Each handler drops the wallet's own arguments and passes on only the currency. The handlers
    // capture this, so the connections must not outlive the manager.
    goldChanged_ = {GoldWallet::Changed(), [this] { changed_.Raise(CurrencyType::Gold); }};
    starsChanged_ = {Stars::Changed(), [this](std::int32_t) { changed_.Raise(CurrencyType::Star); }};
    rubyChanged_ = {Ruby::Changed(), [this](std::int32_t) { changed_.Raise(CurrencyType::Ruby); }};
    trainingChanged_ = {TrainingCurrency::Changed(), [this] { changed_.Raise(CurrencyType::TrainingPoint); }};
    engineCoinsChanged_ = {EngineCoins::Changed(), [this](std::int32_t) { changed_.Raise(CurrencyType::EngineCoin); }};
    // One event serves all four cores, so the handler has to translate the core it is given into
    // its CurrencyType.
    laboratoryChanged_ = {LaboratoryCurrencies::Changed(),
                          [this](LaboratoryCurrencyType core, std::int32_t) { changed_.Raise(ToCurrencyType(core)); }};
    return true;
}

// Cuts the wallet connections before emptying Changed, and leaves the base class for last, since
// that is what permits another Initialize.
void CurrencyManager::Clear() {
    goldChanged_.Disconnect();
    starsChanged_.Disconnect();
    rubyChanged_.Disconnect();
    trainingChanged_.Disconnect();
    engineCoinsChanged_.Disconnect();
    laboratoryChanged_.Disconnect();
    changed_.Clear();
    CoreManager::Clear();
}

std::int32_t CurrencyManager::Amount(CurrencyType type) const { return ClampToInt(AmountLong(type)); }

std::int64_t CurrencyManager::AmountLong(CurrencyType type) const {
    switch (type) {
        case CurrencyType::Gold:
            return GoldWallet::AmountLongClamped();
        case CurrencyType::Star:
            return Stars::Amount();
        case CurrencyType::Ruby:
            return Ruby::Amount();
        case CurrencyType::TrainingPoint:
            return TrainingCurrency::Amount().ToLongClamped();
        case CurrencyType::EngineCoin:
            return EngineCoins::Amount();
        default:
            break;
    }
    // Only cores and values that name no currency get this far; CoreOf tells them apart, and the
    // latter read as 0.
    const std::optional<LaboratoryCurrencyType> core = CoreOf(type);
    return core ? LaboratoryCurrencies::Amount(*core) : 0;
}

BigNumber CurrencyManager::AmountBig(CurrencyType type) const {
    switch (type) {
        case CurrencyType::Gold:
            return GoldWallet::Amount();
        case CurrencyType::TrainingPoint:
            return TrainingCurrency::Amount();
        default:
            // The remaining currencies fit in 64 bits, so converting loses nothing; the two cases
            // above avoid AmountLong because it would clamp large balances.
            return BigNumber::FromLong(AmountLong(type));
    }
}

void CurrencyManager::Add(CurrencyType type, const BigNumber& amount) {
    // Tested ahead of the switch so that the rule covers every type, whichever wallet it leads to.
    if (!AccountRuntimeGate::MutationAllowed()) return;
    switch (type) {
        case CurrencyType::Gold:
            GoldWallet::Add(amount, Reason);
            return;
        case CurrencyType::TrainingPoint:
            TrainingCurrency::Add(amount);
            return;
        case CurrencyType::Star:
            Stars::Add(IntAmount(amount));
            return;
        case CurrencyType::Ruby:
            Ruby::Add(IntAmount(amount));
            return;
        case CurrencyType::EngineCoin:
            EngineCoins::Add(IntAmount(amount));
            return;
        default:
            break;
    }
    // A value that names no currency has no core either, so the call ends without a change.
    if (const std::optional<LaboratoryCurrencyType> core = CoreOf(type)) {
        LaboratoryCurrencies::Add(*core, IntAmount(amount), CoreSource);
    }
}

void CurrencyManager::Add(CurrencyType type, std::int64_t amount) { Add(type, BigNumber::FromLong(amount)); }

void CurrencyManager::Add(CurrencyType type, const BigNumber& amount, std::string_view analyticsSource) {
    Add(type, amount);
    const std::optional<std::string_view> key = EarnKey(type);
    // AmountLong is read after the add, so 5 stars added to a stored 10 are reported as amount 5
    // with balance 15.
    if (key && analytics_) analytics_->CurrencyEarn(*key, analyticsSource, amount.ToLongClamped(), AmountLong(type));
}

void CurrencyManager::Add(CurrencyType type, std::int64_t amount, std::string_view analyticsSource) {
    Add(type, BigNumber::FromLong(amount), analyticsSource);
}

bool CurrencyManager::TrySpend(CurrencyType type, const BigNumber& amount) {
    if (!AccountRuntimeGate::MutationAllowed()) return false;
    switch (type) {
        case CurrencyType::Gold:
            return GoldWallet::TrySpend(amount, Reason);
        case CurrencyType::TrainingPoint:
            return TrainingCurrency::TrySpend(amount);
        case CurrencyType::Star:
            return Stars::TrySpend(IntAmount(amount));
        case CurrencyType::Ruby:
            return Ruby::TrySpend(IntAmount(amount));
        case CurrencyType::EngineCoin:
            return EngineCoins::TrySpend(IntAmount(amount));
        default:
            break;
    }
    // The && stops before the wallet call when there is no core, so an unknown type returns false
    // and the empty optional is never dereferenced.
    const std::optional<LaboratoryCurrencyType> core = CoreOf(type);
    return core && LaboratoryCurrencies::TrySpend(*core, IntAmount(amount), CoreSink);
}

bool CurrencyManager::TrySpend(CurrencyType type, std::int64_t amount) {
    return TrySpend(type, BigNumber::FromLong(amount));
}

bool CurrencyManager::CanAfford(CurrencyType type, const BigNumber& amount) const {
    // Gold has to ask its wallet because the simulator accepts any price there, whereas a
    // comparison would still test the price against a finite or special amount.
    if (type == CurrencyType::Gold) return GoldWallet::CanAfford(amount);
    return AmountBig(type) >= amount;
}

bool CurrencyManager::CanAfford(CurrencyType type, std::int64_t amount) const {
    return CanAfford(type, BigNumber::FromLong(amount));
}

std::int32_t CurrencyManager::ClampToInt(std::int64_t value) {
    // Clamps in 64 bits before the cast; a plain cast would turn 2,147,483,648 into
    // -2,147,483,648.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

CurrencyType CurrencyManager::ToCurrencyType(LaboratoryCurrencyType type) {
    const int core = static_cast<int>(type);
    // Without this test a core of -1 would become 4 and pass for EngineCoin.
    if (core < 0 || core > 3) throw std::out_of_range("type");
    // Reverses CoreOf: core 3 gives 5 + 3 = 8, which is YellowCore.
    return static_cast<CurrencyType>(static_cast<int>(CurrencyType::PurpleCore) + core);
}

}  // namespace quorbit
