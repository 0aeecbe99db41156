// The least result panel: whichever way a reward reaches it, the base is paid once, the settlement is
// closed, and onDone runs once the panel has closed.
#include "ui/popups/UI_Panel_GameOver.h"

#include <gtest/gtest.h>

#include <string>

#include "core/currency/Stars.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "engine/resources/Resources.h"
#include "progression/ContentRewardSettlement.h"
#include "support/EngineTest.h"

namespace quorbit {
namespace {

class UI_Panel_GameOverTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        ServiceRootUI::Set(&ui_);
    }

    UIManager ui_;
};

TEST_F(UI_Panel_GameOverTest, TheBaseIsPaidOnceWhetherTheModeSettledItOrThePanelBeginsIt) {
    struct Case {
        std::string name;
        // The multiplier the mode settled with; 0: the mode handed nothing to the panel.
        std::int32_t preparedMultiplier;
        std::int32_t panelMultiplier;
    };
    for (const Case& c : {Case{"begun by the panel", 0, 2}, Case{"handed over", 2, 2},
                          Case{"handed over, offered at another multiplier", 3, 1}}) {
        SCOPED_TRACE(c.name);
        const std::int32_t before = Stars::Amount();
        if (c.preparedMultiplier > 0) {
            const auto prepared = ContentRewardSettlement::TryBegin(CurrencyType::Star, 40, c.preparedMultiplier);
            ASSERT_TRUE(prepared);
            ContentRewardSettlement::MarkPreparedForResultPanel(prepared->Id);
        }
        int done = 0;
        UI_Panel_GameOver* panel = ui_.OpenPanel<UI_Panel_GameOver>();
        ASSERT_NE(panel, nullptr);

        panel->Show(CurrencyType::Star, 40, [&] {
            ++done;
            EXPECT_FALSE(ContentRewardSettlement::HasPending()) << "settled before onDone";
        }, c.panelMultiplier);
        Seconds(0.5);  // past the close transition

        EXPECT_EQ(Stars::Amount(), before + 40);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(ui_.GetPanel<UI_Panel_GameOver>(), nullptr) << "closed";
    }
}

}  // namespace
}  // namespace quorbit
