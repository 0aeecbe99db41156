/*
 * Wires the services the reward box needs before each test and lets a test read the resulting
 * balances. SetUp registers the interface manager, wallets, analytics and clock with their global
 * access points, while the fixture keeps the objects alive. The earnings recorder is shared by the
 * currency manager and the laboratory currencies.
 */
#pragma once
// Fixture for the reward box and its popup: the shipped assets, the interface manager with an event system,
// the currency manager that pays claims, and a server clock at Start.

#include <cstdint>
#include <memory>

#include "core/currency/CurrencyManager.h"
#include "core/currency/LaboratoryCurrencies.h"
#include "core/currency/ServiceRootCurrency.h"
#include "core/currency/Stars.h"
#include "core/time/ServerTime.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/EventSystem.h"
#include "support/CurrencyEarnings.h"
#include "support/EngineTest.h"
#include "support/FakeServerTime.h"

namespace testing_support {

class RewardBoxFixture : public EngineTest {
protected:
    static constexpr std::int64_t Start = 1'800'000'000;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        quorbit::ServiceRootUI::Set(&ui_);
        // An event system that already exists is reused, so there is no second one.
        if (!engine::EventSystem::Current()) engine::GameObject::Create("EventSystem").AddComponent<engine::EventSystem>();
        // Created here rather than with the members, so the base SetUp has already run.
        wallets_ = std::make_unique<quorbit::CurrencyManager>(earnings_);
        quorbit::ServiceRootCurrency::Set(wallets_.get());
        quorbit::LaboratoryCurrencies::SetAnalytics(earnings_);
        clock_->now = Start;
        quorbit::ServerTime::SetSource(clock_);
    }

    // Any currency other than Star reads the YellowCore amount.
    static std::int32_t Balance(quorbit::CurrencyType currency) {
        return currency == quorbit::CurrencyType::Star
                   ? quorbit::Stars::Amount()
                   : quorbit::LaboratoryCurrencies::Amount(quorbit::LaboratoryCurrencyType::YellowCore);
    }

    quorbit::UIManager ui_;
    // ServerTime gets this same object, so a test moves the time by changing its now field.
    std::shared_ptr<FakeServerTime> clock_ = std::make_shared<FakeServerTime>();
    std::shared_ptr<CurrencyEarnings> earnings_ = std::make_shared<CurrencyEarnings>();
    std::unique_ptr<quorbit::CurrencyManager> wallets_;
};

}  // namespace testing_support
