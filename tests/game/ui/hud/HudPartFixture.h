#pragma once
// Fixture of the HUD parts: the interface manager over a temporary assets folder holding the shipped root,
// popups and Content rows, a trusted server day, a fieldless content controller on the idle stage, the
// feature unlocks' progression answers as the test sets them, and a HUD canvas the test fills with the
// objects it needs before indexing it.

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/data/GameData.h"
#include "core/data/LocalGameDataSource.h"
#include "core/data/rows/ContentRow.h"
#include "core/time/ServerTime.h"
#include "core/ui/HudUiObjects.h"
#include "core/ui/ServiceRootUI.h"
#include "core/ui/UIManager.h"
#include "core/ui/UI_Hud.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/hud/FieldlessContentController.h"
#include "progression/ModeProgress.h"
#include "support/EngineTest.h"
#include "support/FakeServerTime.h"
#include "support/TempFolder.h"
#include "support/UiDriver.h"
#include "ui/unlock/FeatureUnlockRules.h"

namespace testing_support {

class HudPartFixture : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::SetRoot(assets_.Path());
        for (const char* file : {"Prefabs/UI/UI_Root.json", "Prefabs/UI/Popup/UI_Popup_Content_Lock.json",
                                 "Prefabs/UI/Popup/UI_Popup_Information.json",
                                 "Prefabs/UI/Popup/UI_Popup_Information_MilkyWay.json", "Data/Content.csv"})
            CopyShipped(file);
        quorbit::GameData::SetSource(std::make_shared<quorbit::LocalGameDataSource>());
        quorbit::GameData::Load<quorbit::ContentRow>("Content");
        clock_->now = 1798243200 + 43200;
        quorbit::ServerTime::SetSource(clock_);
        quorbit::ServiceRootUI::Set(&ui_);
        ui_.Root();
        quorbit::FeatureUnlockRules::Install();
        quorbit::UI_Hud::SetLoginPopupSequenceCompleted(true);
        content_.emplace();
        // After the controller, which installs its own.
        quorbit::ModeProgress::Install({
            .challengeClearCount = [this] { return challengeClears_; },
            .weeklyBossHasAnyClear = [this] { return weeklyBossCleared_; },
        });
        hud_ = &UiDriver::CreateCanvas("HUD");
    }

    void CopyShipped(const std::string& file) const { Write(file, nullptr); }
    // Writes the text as the asset file, or the shipped asset of that path when the text is none.
    void Write(const std::string& file, const char* text) const {
        const std::filesystem::path target = assets_.Path() / file;
        std::filesystem::create_directories(target.parent_path());
        if (text) {
            std::ofstream(target) << text;
            return;
        }
        std::filesystem::copy_file(std::filesystem::path(QUORBIT_ASSETS_DIR) / file, target,
                                   std::filesystem::copy_options::overwrite_existing);
    }

    // Indexes the HUD canvas as the HUD would.
    quorbit::HudUiObjects& Index() {
        engine::Canvas::ForceUpdateCanvases();
        objects_.Initialize(hud_);
        return objects_;
    }

    TempFolder assets_;
    engine::LogCapture log_;
    quorbit::UIManager ui_;
    std::shared_ptr<FakeServerTime> clock_ = std::make_shared<FakeServerTime>();
    quorbit::HudUiObjects objects_;
    engine::GameObject* hud_ = nullptr;
    std::optional<FieldlessContentController> content_;
    int challengeClears_ = 0;
    bool weeklyBossCleared_ = false;
};

}  // namespace testing_support
