#pragma once
// Fixture of the guide-quest tests: a quest table written as the asset "Data/Guide_Quest", the server day,
// the service root's shop for the free daily counts, and GuideQuest::Changed in the journal.

#include <memory>
#include <string>
#include <vector>

#include "core/resources/ResourceManager.h"
#include "core/save/ProcessPlayerData.h"
#include "core/shop/ServiceRootShop.h"
#include "core/shop/ShopManager.h"
#include "game/progression/DailyTest.h"
#include "progression/GameplayEvents.h"
#include "progression/GuideQuest.h"

namespace testing_support {

class GuideQuestTest : public DailyTest {
protected:
    static constexpr const char* Header = "QuestId,Description,Conditions,RewardType,RewardAmount\n";

    void SetUp() override {
        DailyTest::SetUp();
        SetDay(0);
        ServiceRootShop::Set(&shop_);
        Data().TutorialCohort.SetValue(-1);
    }

    // The header, then the rows.
    void SetQuests(const std::vector<std::string>& rows) {
        std::string text = Header;
        for (const std::string& row : rows) text += row + "\n";
        assets_.Set("Data/Guide_Quest", text);
        quorbit::ResourceManager::ResetSharedCache();
    }

    // Initialises the guide quests like the player boot step, then journals from there, with Changed.
    void Start() {
        quorbit::GuideQuest::Initialize();
        journal_.clear();
        Record(quorbit::GuideQuest::Changed(), "changed");
    }

    static void Kill(int count) {
        for (int i = 0; i < count; ++i) quorbit::GameplayEvents::EnemyDefeated().Raise();
    }

    static quorbit::PlayerData& Data() { return quorbit::ProcessPlayerData(); }
    static std::string VisibleId() { return quorbit::GuideQuest::Visible().QuestId; }

    using ServiceRootShop = quorbit::ServiceRootShop;
    quorbit::ShopManager shop_;
};

}  // namespace testing_support
