#include "framework/boot/Bootstrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "framework/boot/Boot.h"
#include "support/EngineTest.h"

namespace {

using halvicorn::Bootstrap;

class BootstrapTest : public testing_support::EngineTest {
protected:
    // Fields are set before the view wakes, as a scene's author would have them.
    static Bootstrap& MakeView(bool runOnAwake, bool persist = true) {
        engine::GameObject& object = engine::GameObject::Create("Bootstrap");
        object.SetActive(false);
        Bootstrap& view = object.AddComponent<Bootstrap>();
        view.runOnAwake = runOnAwake;
        view.persistAcrossScenes = persist;
        object.SetActive(true);
        return view;
    }

    long BootRuns() const {
        const auto messages = log.Messages();
        return std::count_if(messages.begin(), messages.end(), [](const std::string& m) {
            return m.rfind("[Halvicorn.Boot] Starting boot sequence", 0) == 0;
        });
    }

    engine::LogCapture log;
};

TEST_F(BootstrapTest, TwoViewsInTheFirstSceneRunTheBootOnce) {
    MakeView(true);
    MakeView(true).Run();
    Frames(2);
    EXPECT_EQ(BootRuns(), 1);
}

TEST_F(BootstrapTest, WithoutRunOnAwakeOnlyRunStartsTheBootAndOnlyOnce) {
    Bootstrap& view = MakeView(false);
    Frames(2);
    EXPECT_EQ(BootRuns(), 0);
    view.Run();
    view.Run();
    Frames(2);
    EXPECT_EQ(BootRuns(), 1);
}

TEST_F(BootstrapTest, PersistenceIsSetOnEveryCreationEvenWithoutABoot) {
    EXPECT_TRUE(MakeView(false).GetGameObject().IsPersistent());
    EXPECT_FALSE(MakeView(false, false).GetGameObject().IsPersistent());
}

// A throwing runner handler ends the run with its error; the view that started it logs it.
TEST_F(BootstrapTest, AnErrorEscapingTheRunIsLoggedWithTheStartingRoutine) {
    for (const bool onAwake : {true, false}) {
        SetUp();
        // The first entry's event breaks the run, whatever steps the game declares.
        halvicorn::Boot::OnStepStarting().Add(
            [](halvicorn::IBootStep&) { throw std::runtime_error("handler broke"); });
        Bootstrap& view = MakeView(onAwake);
        if (!onAwake) view.Run();
        Frames(2);
        const std::string origin = onAwake ? "Awake" : "Run";
        EXPECT_EQ(log.Count("[Halvicorn.Boot] Bootstrap." + origin + " failed catastrophically: handler broke"), 1);
    }
}

}  // namespace
