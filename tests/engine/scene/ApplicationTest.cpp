/*
 * Checks that focus, pause and quit requests are queued and delivered in the next frame, in the
 * order they were made. For each signal the enabled components hear it first and the connected
 * listeners after them. One journal records both, so a single comparison covers the whole
 * sequence.
 */
#include "engine/scene/Application.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "support/EngineTest.h"
#include "support/LifecycleRecorder.h"

namespace {

using engine::Application;
using engine::GameObject;
using testing_support::Journal;
using testing_support::LifecycleRecorder;

class ApplicationTest : public testing_support::EngineTest {
protected:
    Journal journal;
};

TEST_F(ApplicationTest, SignalsReachEnabledComponentsThenListenersInTheNextFrameInOrder) {
    GameObject::Create("On").AddComponent<LifecycleRecorder>(journal, "on");
    GameObject& off = GameObject::Create("Off");
    off.AddComponent<LifecycleRecorder>(journal, "off");
    off.SetActive(false);
    // Neither this component nor the one on the inactive object may show up in the journal below.
    GameObject::Create("Disabled").AddComponent<LifecycleRecorder>(journal, "disabled").SetEnabled(false);
    Frame();
    const engine::ScopedConnection<bool> paused(Application::PauseChanged(), [&](bool p) {
        journal.push_back(p ? "event Pause(true)" : "event Pause(false)");
        // State changes at delivery, not at the request: the first event sees paused as true
        // although SetPaused(false) was already called before the frame.
        EXPECT_EQ(Application::IsPaused(), p);
    });
    const engine::ScopedConnection<bool> focus(Application::FocusChanged(), [&](bool f) {
        journal.push_back(f ? "event Focus(true)" : "event Focus(false)");
    });
    const engine::ScopedConnection<> quit(Application::Quitting(), [&] { journal.push_back("event Quit"); });
    journal.clear();

    Application::SetFocused(false);
    Application::SetPaused(true);
    Application::SetPaused(false);
    Application::Quit();
    EXPECT_TRUE(journal.empty()) << "delivered in the frame's app-signals phase";
    EXPECT_FALSE(Application::IsQuitting());
    Frame();
    // Signals come ahead of the updates, and a quit does not cut its frame short: Update and
    // LateUpdate still follow.
    EXPECT_EQ(journal, (std::vector<std::string>{"on:Focus(false)", "event Focus(false)", "on:Pause(true)",
                                                 "event Pause(true)", "on:Pause(false)", "event Pause(false)",
                                                 "on:Quit", "event Quit", "on:Update", "on:LateUpdate"}));
    EXPECT_FALSE(Application::IsFocused());
    EXPECT_TRUE(Application::IsQuitting());
}

}  // namespace
