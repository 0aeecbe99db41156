// The shipped game steered by a finger on the floating joystick: on the idle stage and in the weekly boss
// arena, through the shipped event system and joystick templates (brought up here, as the HUD will), the
// installed port and the fields' hooks.
#include <gtest/gtest.h>

#include <optional>

#include "core/save/ProcessPlayerData.h"
#include "engine/core/FrameLoop.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Input.h"
#include "modes/ContentController.h"
#include "modes/weeklyboss/WeeklyBossDebugArena.h"
#include "modes/weeklyboss/WeeklyBossProgress.h"
#include "progression/ItemText.h"
#include "root/App.h"
#include "root/Main.h"
#include "stage/StageField.h"
#include "support/SaveFolderTest.h"

namespace quorbit {
namespace {

class JoystickBootTest : public testing_support::SaveFolderTest {
protected:
    // Inside the joystick's area, the lower part of the screen.
    static constexpr engine::Vector2 Press{540, 300};

    void Boot() {
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        ASSERT_TRUE(app_.Start(""));
        ASSERT_TRUE(loop_.RunUntil([] { return engine::SceneManager::GetActiveScene().Name() == "Main"; }, 30));
    }

    // Holds a finger dragged sideways by the pixels for the seconds, then lifts it.
    void Drag(float pixels, double seconds) {
        engine::Input::PointerDown(0, Press);
        loop_.RunFor(0.1);
        for (int step = 1; step <= 10; ++step) {
            engine::Input::PointerMove(0, Press + engine::Vector2{pixels * step / 10, 0});
            loop_.RunFor(1.0 / 60);
        }
        loop_.RunFor(seconds);
    }
    void Lift(float pixels) {
        engine::Input::PointerUp(0, Press + engine::Vector2{pixels, 0});
        loop_.RunFor(0.1);
    }

    static ContentController& Content() { return *Main::Content(); }

    App app_;
    engine::FrameLoop loop_;
};

float IdlePlayerX() {
    const auto* field = dynamic_cast<const StageField*>(Main::Content()->CurrentModule());
    return field && field->Actors() ? field->Actors()->PlayerPosition().x : 0;
}

TEST_F(JoystickBootTest, ADragSteersTheIdlePlayerAndThenTheArenaPlayer) {
    Boot();
    ASSERT_TRUE(loop_.RunUntil(
        [] {
            const auto* field =
                Main::Content() ? dynamic_cast<const StageField*>(Main::Content()->CurrentModule()) : nullptr;
            return field && field->Actors() && !Main::Content()->IsSwitching();
        },
        30));
    ASSERT_NE(Main::UI()->SpawnPrefab("UI_FloatingJoystick"), nullptr);
    const auto events = engine::Templates::Load("Prefabs/UI/UI_EventSystem");
    ASSERT_NE(events, nullptr);
    engine::Instantiate(*events);
    loop_.RunFor(1);

    const float start = IdlePlayerX();
    Drag(300, 1.5);
    const float right = IdlePlayerX();
    Lift(300);
    Drag(-300, 1.5);
    const float left = IdlePlayerX();
    Lift(-300);
    // Each drag moves the player from where it was by the finger's way.
    EXPECT_GT(right, start + 0.5f);
    EXPECT_LT(left, right - 0.5f);

    // Today's tower with the starter weapon.
    WeeklyBossProgressState state;
    ASSERT_TRUE(WeeklyBossProgress::TryGetState(state));
    ProcessPlayerData().PermanentUnlocks.Set("Feature:WeeklyBoss", 1);
    ASSERT_GT(ProcessPlayerData().OwnedWeapons.Count(), 0u);
    const std::optional<WeaponInstance> weapon = TryDecodeWeapon(ProcessPlayerData().OwnedWeapons[0].value_or(""));
    ASSERT_TRUE(weapon.has_value());
    ASSERT_TRUE(WeeklyBossProgress::SelectWeapon(state.Day, weapon->Id));
    ASSERT_TRUE(Content().EnterWeeklyBoss());
    WeeklyBossDebugArena* arena = nullptr;
    ASSERT_TRUE(loop_.RunUntil(
        [&] {
            arena = dynamic_cast<WeeklyBossDebugArena*>(Content().CurrentModule());
            return arena && arena->CombatStarted() && !Content().IsSwitching();
        },
        30));

    // The arena moves its player at its own speed in the stick's direction, whatever the boss does.
    const float before = arena->Actors()->PlayerPosition().x;
    Drag(-300, 2);
    const float leftward = arena->Actors()->PlayerPosition().x;
    Lift(-300);
    Drag(300, 2);
    const float rightward = arena->Actors()->PlayerPosition().x;
    Lift(300);
    EXPECT_LT(leftward, before - 1);
    EXPECT_GT(rightward, leftward + 1);
}

}  // namespace
}  // namespace quorbit
