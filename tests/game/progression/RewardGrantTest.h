#pragma once
// Fixture of the reward grant tests: every balance a reward word can reach, and the laboratory cores'
// analytics reports.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/currency/EngineCoins.h"
#include "core/currency/GoldWallet.h"
#include "core/currency/LaboratoryCurrencies.h"
#include "core/currency/Stars.h"
#include "core/currency/TrainingCurrency.h"
#include "core/data/EnumNames.h"
#include "engine/text/Format.h"
#include "game/progression/EquipmentItemsTest.h"

namespace testing_support {

class RewardGrantTest : public EquipmentItemsTest {
protected:
    using Balances = std::map<std::string, std::int64_t>;

    class CoreAnalytics final : public quorbit::ICurrencyAnalytics {
    public:
        void CurrencyEarn(std::string_view currency, std::string_view source, std::int64_t amount,
                          std::int64_t balanceAfter) override {
            earned.push_back(engine::Format("{0} {1} {2} {3}", currency, source, amount, balanceAfter));
        }
        void CurrencySpend(std::string_view, std::string_view, std::int64_t, std::int64_t) override {}

        std::vector<std::string> earned;
    };

    void SetUp() override {
        EquipmentItemsTest::SetUp();
        quorbit::LaboratoryCurrencies::SetAnalytics(analytics_);
    }

    // By currency name.
    static Balances Current() {
        using namespace quorbit;
        Balances balances{{"Gold", GoldWallet::AmountLongClamped()},
                          {"Star", Stars::Amount()},
                          {"EngineCoin", EngineCoins::Amount()},
                          {"TrainingPoint", TrainingCurrency::Amount().ToLongClamped()}};
        for (const auto& [name, core] : EnumMembers<LaboratoryCurrencyType>::List) {
            balances[std::string(name)] = LaboratoryCurrencies::Amount(core);
        }
        return balances;
    }

    std::shared_ptr<CoreAnalytics> analytics_ = std::make_shared<CoreAnalytics>();
};

}  // namespace testing_support
