#pragma once
// A player's hands for a headless play: every half second, unless a loading screen shows, it gestures
// through the input stream at the first of what a player would tap that is within reach: the top popup's
// "btnClose", what the equipment player asks for (on an open equipment screen, or the icon of one worth a
// visit), the lit guide quest banner (not again for a quest and state its tap claimed nothing for), the
// flying reward box, the unlocked challenge icon while the idle stage plays and an entry is left, else the
// next of the three upgrade buttons in turn. A tap is a press on the object's screen centre, a frame, and
// the release there; a drag presses on one centre and moves, a frame a step, first sideways and then to the
// other before the release. What a gesture bought, claimed or changed is counted once its click or drop
// has run. Main thread only.

#include <array>
#include <optional>
#include <string_view>

#include "EquipmentPlayer.h"
#include "PlayerReach.h"
#include "core/data/UpgradeId.h"
#include "core/numbers/BigNumber.h"
#include "engine/core/Scheduler.h"
#include "progression/GuideQuestState.h"

namespace quorbit {

class HudPlayer {
public:
    static constexpr double TapInterval = 0.5;
    static constexpr int DragSteps = 6;
    // Screen pixels of a drag's first, sideways move.
    static constexpr float DragSetOff = 40;
    struct UpgradeButton {
        std::string_view name;
        UpgradeId id;
    };
    static constexpr std::array<UpgradeButton, 3> UpgradeButtons{{{"UI_Button_Upgrade_Attack", UpgradeId::Attack},
                                                                  {"UI_Button_Upgrade_Gold", UpgradeId::GoldGain},
                                                                  {"UI_Button_Upgrade_Speed", UpgradeId::Speed}}};

    // Starts tapping on the next frame.
    HudPlayer();
    ~HudPlayer();
    HudPlayer(const HudPlayer&) = delete;
    HudPlayer& operator=(const HudPlayer&) = delete;

    // Every gesture, drags included.
    int Taps() const { return taps_; }
    // Upgrade levels bought, the gold they cost and guide quests claimed by this player's taps.
    int UpgradesBought() const { return upgradesBought_; }
    const BigNumber& GoldSpent() const { return goldSpent_; }
    int QuestsClaimed() const { return questsClaimed_; }
    // What its gestures drew, merged and equipped.
    const EquipmentPlayer& Equipment() const { return equipment_; }

private:
    // What the tap under way may change, read before it.
    struct Tap {
        Gesture gesture;
        bool equipment = false;
        std::optional<UpgradeId> upgrade;
        int levelBefore = 0;
        BigNumber cost;
        std::optional<GuideQuestState> quest;
    };

    // A press is reported in one frame and seen in the next; so is each move and the release, whose click
    // or drop runs in the frame after it was reported.
    enum class Phase { Idle, Pressed, Released, Clicked };

    void Frame();
    std::optional<Tap> NextTap();
    // Whether a banner tap claimed nothing for the quest in this state.
    bool IsUnclaimed(const GuideQuestState& quest) const;
    void Count(const Tap& tap);

    engine::TimerHandle timer_;
    Phase phase_ = Phase::Idle;
    Tap tap_;
    // Moves reported of the drag under way.
    int moves_ = 0;
    double nextTapAt_ = 0;
    std::size_t nextUpgrade_ = 0;
    int taps_ = 0;
    int upgradesBought_ = 0;
    BigNumber goldSpent_;
    int questsClaimed_ = 0;
    std::optional<GuideQuestState> unclaimed_;
    EquipmentPlayer equipment_;
};

}  // namespace quorbit
