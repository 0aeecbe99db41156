#pragma once
// The pool fixture as damage numbers are spawned in play: the interface manager installed with its root
// built, and the shipped interface root and damage number templates.

#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "game/presentation/PoolFixture.h"

namespace testing_support {

class DamageTextFixture : public PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        Shipped("Prefabs/UI/UI_Root.json");
        Shipped("Prefabs/UI/UI_DamageText.json");
        quorbit::ServiceRootUI::Set(&ui);
        ui.Root();
    }

    quorbit::UIManager ui;
};

}  // namespace testing_support
