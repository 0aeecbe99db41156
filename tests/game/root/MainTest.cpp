/*
 * Drives the main scene's root through its life: initialisation on first access, the hold during
 * the start-up login, the scaled timers, and clearing followed by a new start. The fixture records
 * what the loading overlay is told, and small doubles count the timer steps and keep the login
 * open until a test settles it. The game id and the backend factory have to be in place before the
 * first access to Main, because that access sets up the leaderboard and starts the login. The
 * root, the service roots, the account gate and the time scale are static state, so a test that
 * starts over within itself must reset or clear them.
 */
#include "root/Main.h"

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "core/audio/ServiceRootAudio.h"
#include "core/loading/LoadingFlow.h"
#include "core/reddot/ServiceRootRedDot.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/ui/ServiceRootUI.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "framework/loading/Loader.h"
#include "modes/ContentController.h"
#include "persistence/AccountSessionSecurity.h"
#include "support/LoadingOverlayFixture.h"

namespace quorbit {
namespace {

// Counts the timer calls instead of running the game's steps.
class CountingMain final : public Main {
public:
    void StepAutoUpgrade() override { ++autoUpgradeSteps; }
    void StepAutoStarIncome() override { ++autoStarIncomeTicks; }

    int autoUpgradeSteps = 0;
    int autoStarIncomeTicks = 0;
};

// A login that settles when the test says so.
class PendingLeaderboardBackend final : public ILeaderboardBackend {
public:
    // Hands out the task of the source below, which stays pending until the test sets a result or
    // an exception on it.
    engine::Task<LeaderboardWarmUpResult> WarmUpAsync() override { return login.GetTask(); }

    engine::TaskCompletionSource<LeaderboardWarmUpResult> login;
};

class MainTest : public testing_support::LoadingOverlayTest {
protected:
    void SetUp() override {
        LoadingOverlayTest::SetUp();
        engine::Resources::SetRoot(QUORBIT_ASSETS_DIR);
        Record(MakeOverlay());
    }

    // Builds the root object without initialising it; the first access to Main does that. The game
    // id is set here because it is read during that access. Left empty, it gives a root with no
    // leaderboard and so no login hold.
    CountingMain& MakeRoot(const std::string& gameId = {}) {
        engine::GameObject& object = engine::GameObject::Create("@Main");
        auto& root = object.AddComponent<CountingMain>();
        root.SetFields({{"orvintaleLeaderboardGameId", gameId}});
        object.AddComponent<ContentController>();
        return root;
    }

    // The factory shares ownership of the backend, so the returned reference stays good while this
    // factory is installed. A second call replaces the factory; settle the first login before
    // that.
    PendingLeaderboardBackend& InstallBackend() {
        auto backend = std::make_shared<PendingLeaderboardBackend>();
        Main::SetLeaderboardBackendFactory([backend, this](const std::string& gameId) {
            factoryGameId_ = gameId;
            return backend;
        });
        return *backend;
    }

    // The distinct bar fractions in the order the loader was given them.
    std::vector<float> BarSteps() const {
        // Only neighbouring repeats are dropped, so a bar that goes back still shows: 0.2, 0.2,
        // 0.5 becomes 0.2, 0.5, while 0.2, 0.5, 0.2 keeps all three values.
        std::vector<float> steps = recorder_.progress;
        steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
        return steps;
    }

    engine::LogCapture log_;
    std::string factoryGameId_;
};

TEST_F(MainTest, AccessBeforeTheMainSceneLogsAndTheNextAccessAfterItInitialises) {
    EXPECT_EQ(Main::UI(), nullptr);
    EXPECT_EQ(log_.Count("[Main] @Main scene object is missing."), 1);
    // The failed access has still brought the loader up and moved the bar to the main scene's
    // share, though no root was found.
    EXPECT_TRUE(halvicorn::Loader::IsShowing());
    EXPECT_GE(halvicorn::Loader::Progress(), LoadingFlow::MainStart);
    EXPECT_FALSE(Main::IsInitialized());

    MakeRoot();
    EXPECT_NE(Main::UI(), nullptr);
    EXPECT_TRUE(Main::IsInitialized());
    EXPECT_TRUE(Main::Instance()->GetGameObject().IsPersistent());
}

TEST_F(MainTest, TheShippedMainSceneInitialisesTheRootInItsFirstFrame) {
    engine::SceneManager::RegisterTemplate("Main", "Scenes/Main");
    engine::SceneManager::LoadScene("Main");
    Frames(2);
    // This query does not initialise anything, so a true here can only come from the scene's own
    // start. It has to stand before the first access through Instance.
    ASSERT_TRUE(Main::IsInitialized());
    EXPECT_EQ(Main::Instance()->GetGameObject().Name(), "@Main");
    EXPECT_NE(Main::Content(), nullptr);
}

TEST_F(MainTest, AnObjectWithoutTheViewIsNoRoot) {
    engine::GameObject::Create("@Main");
    EXPECT_EQ(Main::Instance(), nullptr);
    EXPECT_EQ(Main::Instance(), nullptr);
    EXPECT_EQ(log_.Count("[Main] @Main is missing Main component."), 2);  // each access tries again
}

TEST_F(MainTest, ManagersInitialiseCoreFirstThenContentWhileTheBarStepsThroughItsFractions) {
    MakeRoot();
    Main* root = Main::Instance();
    ASSERT_NE(root, nullptr);

    std::vector<std::string> order;
    // Dereferencing the pointer names the manager's actual class. Both sides of the comparison
    // take their names from typeid, so the compiler's spelling of them does not matter.
    for (CoreManager* manager : root->CoreManagers()) order.push_back(typeid(*manager).name());
    for (ContentManager* manager : root->ContentManagers()) order.push_back(typeid(*manager).name());
    const std::vector<std::string> expected{typeid(ResourceManager).name(), typeid(ScreenManager).name(),
                                            typeid(AudioManager).name(),    typeid(CurrencyManager).name(),
                                            typeid(AdManager).name(),       typeid(UIManager).name(),
                                            typeid(ToastManager).name(),    typeid(RedDotManager).name(),
                                            typeid(TutorialManager).name(), typeid(ShopManager).name()};
    EXPECT_EQ(order, expected);
    // Initialize returns false when the manager is already set up, which makes a second call a
    // harmless probe here.
    for (CoreManager* manager : root->CoreManagers()) EXPECT_FALSE(manager->Initialize()) << "already initialised";
    for (ContentManager* manager : root->ContentManagers())
        EXPECT_FALSE(manager->Initialize()) << "already initialised";

    EXPECT_EQ(BarSteps(),
              (std::vector<float>{LoadingFlow::MainStart, LoadingFlow::MainBound, LoadingFlow::MainCoreManagers,
                                  LoadingFlow::MainContentManagers, LoadingFlow::MainReady}));
    EXPECT_EQ(engine::Application::TargetFrameRate(), 60);
    // The service roots must point at the very managers Main owns, since code below the root
    // reaches them that way.
    EXPECT_EQ(ServiceRootUI::Current(), Main::UI());
    EXPECT_EQ(ServiceRootAudio::Current(), Main::Audio());
    EXPECT_EQ(ServiceRootRedDot::Current(), Main::RedDot());
    EXPECT_EQ(&ResourceManager::SharedResources(), Main::Resource());
    EXPECT_EQ(Main::Content(), root->GetGameObject().GetComponent<ContentController>());
    EXPECT_EQ(log_.Count("[Leaderboard] Orvintale gameId is not configured."), 1);
    EXPECT_EQ(Main::Leaderboard(), nullptr);
    EXPECT_FALSE(AccountRuntimeGate::IsLocked());
}

TEST_F(MainTest, FirstAccessInitialisesOnceAndTheQueriesNeverDo) {
    MakeRoot();
    EXPECT_FALSE(Main::IsInitialized());
    EXPECT_FALSE(Main::IsContentSwitching());
    EXPECT_FALSE(Main::IsInitialized());
    // An empty record shows that neither query started the initialisation, which would have moved
    // the bar.
    EXPECT_TRUE(recorder_.progress.empty());

    // Shop is the access that initialises; if it gave null, first would be null too and the
    // comparison below would fail.
    Main* first = Main::Shop() ? Main::Instance() : nullptr;
    Frames(2);  // the view's own start finds the root ready: the leaderboard below is set up once
    EXPECT_EQ(Main::Instance(), first);
    EXPECT_EQ(log_.Count("[Leaderboard] Orvintale gameId is not configured."), 1);
    EXPECT_TRUE(Main::IsContentSwitching());  // the content controller has begun entering the idle stage
}

TEST_F(MainTest, AMissingContentControllerIsLoggedAndTheRestInitialises) {
    engine::GameObject::Create("@Main").AddComponent<CountingMain>();
    EXPECT_NE(Main::Instance(), nullptr);
    EXPECT_EQ(Main::Content(), nullptr);
    EXPECT_EQ(log_.Count("[Main] ContentController scene component is missing."), 1);
    // The bar still reaches its last fraction, so a missing controller does not leave the loading
    // stuck.
    EXPECT_GE(halvicorn::Loader::Progress(), LoadingFlow::MainReady);
}

TEST_F(MainTest, TheStartupLoginHoldEndsWhenTheLoginSettles) {
    struct Case {
        const char* name;
        bool success;
        bool throws;
        const char* blockLog;  // none when accepted
    };
    // One case for each way the login can settle: success, a refusal with a reason and a delay,
    // and an exception, which is reported as backend_error with no delay.
    for (const Case c :
         {Case{"accepted", true, false, nullptr},
          Case{"refused", false, false, "[AccountSession] Login blocked (rate_limited), retryAfter=30s."},
          Case{"broken", false, true, "[AccountSession] Login blocked (backend_error), retryAfter=0s."}}) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's root, gate and login state. The overlay must then be recorded
        // again and the log emptied, so that the counts below belong to this case alone.
        engine::Engine::ResetStatics();
        Record(MakeOverlay());
        log_.Clear();
        PendingLeaderboardBackend& backend = InstallBackend();
        // The spaces around the id are deliberate: the factory must receive it trimmed.
        MakeRoot("  game-7 ");

        // This first access starts the login, and the hold checked below begins with it.
        ASSERT_NE(Main::Leaderboard(), nullptr);
        EXPECT_EQ(factoryGameId_, "game-7");
        EXPECT_TRUE(AccountRuntimeGate::IsLocked());
        EXPECT_EQ(AccountRuntimeGate::Reason(), "account_session_login");
        EXPECT_EQ(engine::Time::TimeScale(), 0);
        EXPECT_TRUE(AccountSessionSecurity::IsStartupHandoffPending());

        // The accepted case carries the same error code and delay as the refused one, so success
        // alone must decide the outcome.
        if (c.throws)
            backend.login.SetException(std::make_exception_ptr(std::runtime_error("socket closed")));
        else
            backend.login.SetResult({.success = c.success, .errorCode = "rate_limited", .retryAfterSeconds = 30});
        Frames(3);

        // The gate and the time scale are released in all three cases; a blocked login keeps only
        // the overlay, which then ignores the request to hide.
        EXPECT_FALSE(AccountRuntimeGate::IsLocked());
        EXPECT_EQ(engine::Time::TimeScale(), 1);
        LoadingFlow::Hide();
        if (c.blockLog) {
            EXPECT_TRUE(AccountSessionSecurity::IsLoginBlocked());
            EXPECT_EQ(log_.Count(c.blockLog), 1);
            EXPECT_EQ(recorder_.hides, 0) << "the overlay stays held";
        } else {
            EXPECT_FALSE(AccountSessionSecurity::IsLoginBlocked());
            EXPECT_EQ(log_.Count("[AccountSession] Startup login accepted by server."), 1);
            EXPECT_GT(recorder_.hides, 0);
        }
    }
}

TEST_F(MainTest, TimersFireOnScaledTimeAtTheirIntervals) {
    CountingMain& root = MakeRoot();
    ASSERT_EQ(Main::Instance(), &root);

    // The frames straddle the interval of 0.15 seconds: 0.149 is just short, and 0.002 more makes
    // 0.151.
    Frame(0.149);
    EXPECT_EQ(root.autoUpgradeSteps, 0);
    Frame(0.002);
    EXPECT_EQ(root.autoUpgradeSteps, 1);
    Frame(0.15);
    EXPECT_EQ(root.autoUpgradeSteps, 2);

    engine::Time::SetTimeScale(0);
    Frames(20);
    EXPECT_EQ(root.autoUpgradeSteps, 2) << "a frozen game buys nothing";
    engine::Time::SetTimeScale(1);

    // The earlier frames add up to 0.301 seconds and the frozen ones add nothing. This makes
    // 59.901, just short of the minute, and the next 0.2 makes 60.101.
    Frame(59.6);
    EXPECT_EQ(root.autoStarIncomeTicks, 0);
    Frame(0.2);
    EXPECT_EQ(root.autoStarIncomeTicks, 1);
}

TEST_F(MainTest, ClearStopsEverythingAndTheNextAccessStartsAgain) {
    PendingLeaderboardBackend& backend = InstallBackend();
    CountingMain& root = MakeRoot("game-7");
    ASSERT_EQ(Main::Instance(), &root);
    ASSERT_EQ(engine::Time::TimeScale(), 0);

    // The login is still pending here, so the clearing itself has to end the hold.
    Main::Clear();
    EXPECT_FALSE(Main::IsInitialized());
    EXPECT_FALSE(AccountRuntimeGate::IsLocked());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(AccountSessionSecurity::IsStartupHandoffPending());
    EXPECT_EQ(ServiceRootUI::Current(), nullptr);
    EXPECT_EQ(ServiceRootAudio::Current(), nullptr);
    EXPECT_EQ(ServiceRootRedDot::Current(), nullptr);
    // With no root, the shared resources fall back to the ones used for atlas requests.
    EXPECT_EQ(&ResourceManager::SharedResources(), &ResourceManager::AtlasRequestResources());
    // A true result means the manager was really set up again, so the next loop clears each one
    // before the root starts anew.
    for (CoreManager* manager : root.CoreManagers()) EXPECT_TRUE(manager->Initialize()) << "cleared";
    for (CoreManager* manager : root.CoreManagers()) manager->Clear();

    // A full second is several upgrade intervals, so a count of zero means the timers have
    // stopped.
    Frame(1);
    EXPECT_EQ(root.autoUpgradeSteps, 0);
    backend.login.SetResult({.success = true});
    Frames(3);
    EXPECT_FALSE(AccountRuntimeGate::IsLocked()) << "a late login leaves the gate alone";

    Main::Clear();  // without a root: nothing
    // The first backend's login has already settled; only a new pending one can hold the game
    // again.
    InstallBackend();
    EXPECT_EQ(Main::Instance(), &root);
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "the new start-up login holds the game again";
}

}  // namespace
}  // namespace quorbit
