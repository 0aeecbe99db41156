/*
 * Extends the equipment fixture with a snapshot of balances and a recorder of core earnings.
 * Comparing whole snapshots from before and after a grant also reveals a credit that went to the
 * wrong wallet. Tickets, weapons and pass experience are not part of it.
 */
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
#include "support/CurrencyEarnings.h"

namespace testing_support {

class RewardGrantTest : public EquipmentItemsTest {
protected:
    using Balances = std::map<std::string, std::int64_t>;

    void SetUp() override {
        EquipmentItemsTest::SetUp();
        quorbit::LaboratoryCurrencies::SetAnalytics(analytics_);
    }

    // By currency name.
    static Balances Current() {
        using namespace quorbit;
        // Gold and training points are clamped to fit the map's 64-bit values.
        Balances balances{{"Gold", GoldWallet::AmountLongClamped()},
                          {"Star", Stars::Amount()},
                          {"EngineCoin", EngineCoins::Amount()},
                          {"TrainingPoint", TrainingCurrency::Amount().ToLongClamped()}};
        // The cores come from the enum's own list, so a new member joins the snapshot without a
        // change here.
        for (const auto& [name, core] : EnumMembers<LaboratoryCurrencyType>::List) {
            balances[std::string(name)] = LaboratoryCurrencies::Amount(core);
        }
        return balances;
    }

    std::shared_ptr<CurrencyEarnings> analytics_ = std::make_shared<CurrencyEarnings>();
};

}  // namespace testing_support
