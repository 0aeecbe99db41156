#pragma once
// The game's service root: the view on the main scene's object "@Main". It owns one of every game
// manager and gives the rest of the game static access to them; the first access initialises it,
// advancing the loading bar through the main-scene fractions, starts the start-up leaderboard login
// and runs the game's two repeating timers. Accessors answer none while there is no root. Main thread only.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/ads/AdManager.h"
#include "core/audio/AudioManager.h"
#include "core/currency/CurrencyManager.h"
#include "core/reddot/RedDotManager.h"
#include "core/resources/ResourceManager.h"
#include "core/save/AccountRuntimeGate.h"
#include "core/shop/ShopManager.h"
#include "core/ui/ScreenManager.h"
#include "core/ui/UIManager.h"
#include "engine/async/Task.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "online/ILeaderboardBackend.h"
#include "online/LeaderboardService.h"
#include "root/GameRedDotProviders.h"
#include "tutorial/TutorialManager.h"
#include "ui/ToastManager.h"

namespace quorbit {

class ContentController;

class Main : public engine::Component {
public:
    // Seconds of scaled time between auto-upgrade steps, and before the first.
    static constexpr double AutoUpgradeStepInterval = 0.15;
    // Seconds of scaled time between star-income ticks, and before the first.
    static constexpr double AutoStarIncomeInterval = 60;
    static constexpr int TargetFrameRate = 60;
    // Builds the leaderboard's backend for the trimmed game id.
    using LeaderboardBackendFactory = std::function<std::shared_ptr<ILeaderboardBackend>(const std::string& gameId)>;

    Main();
    ~Main() override;
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    // The root, initialising it first when there is none; none when initialisation fails.
    static Main* Instance();
    // A root exists; never initialises.
    static bool IsInitialized();
    // The managers of Instance(); none without a root.
    static ResourceManager* Resource();
    static ScreenManager* Screen();
    static AudioManager* Audio();
    static CurrencyManager* Currency();
    static AdManager* Ad();
    static UIManager* UI();
    static ToastManager* Toast();
    static RedDotManager* RedDot();
    static TutorialManager* Tutorial();
    static ShopManager* Shop();
    // The main scene's mode switcher; none without a root or when the scenes hold none.
    static ContentController* Content();
    // None without a root or when no leaderboard game id is set.
    static LeaderboardService* Leaderboard();
    // The root's content controller is switching modes; never initialises.
    static bool IsContentSwitching();

    // Once: finds "@Main" and its view (both logged as errors when missing, leaving no root so the
    // next access tries again), binds the scene, prepares the leaderboard login, initialises the core
    // then the content managers, starts the timers and asks for 60 frames per second.
    static void Initialize();
    // Brings up a scene-load loader when none shows and raises the bar to at least progress.
    static void ShowLoadingAtLeast(float progress);
    // Full teardown: stops the timers, clears every manager, drops the leaderboard, gives back the
    // start-up hold, lifts the login block and the loading hold, and forgets the root. Nothing without one.
    static void Clear();

    // Installs what builds the leaderboard's backend; none leaves the game without a leaderboard.
    static void SetLeaderboardBackendFactory(LeaderboardBackendFactory factory);

    // The managers in their initialisation (and clearing) order.
    const std::array<CoreManager*, 5>& CoreManagers() const { return coreManagers_; }
    const std::array<ContentManager*, 5>& ContentManagers() const { return contentManagers_; }

    // Starts the start-up login without waiting for it; nothing without a leaderboard.
    void StartLeaderboardWarmUp();
    // One auto-upgrade purchase while auto-upgrade is enabled; every AutoUpgradeStepInterval.
    virtual void StepAutoUpgrade();
    // Accrues the automatic star income; every AutoStarIncomeInterval.
    virtual void StepAutoStarIncome();

    // "orvintaleLeaderboardGameId": the publisher backend's game id; empty disables the leaderboard.
    void SetFields(const nlohmann::json& fields);

    // No root, no initialisation in progress, no backend factory.
    static void ResetStatics();

protected:
    // The main scene's first frame initialises the root when nothing asked for it before.
    void Start() override { Initialize(); }

private:
    // When a service slot is filled, relative to the managers' initialisation.
    enum class SlotTime { BeforeManagers, AfterCoreManagers, AfterContentManagers };
    struct ServiceSlot {
        SlotTime when;
        void (*fill)(Main&);
        void (*leave)(Main&);
    };
    // Every slot this root fills, in filling order; the root leaves them in the reverse order.
    static const std::array<ServiceSlot, 7>& ServiceSlots();
    void FillServiceSlots(SlotTime when);
    void LeaveServiceSlots();

    static Main* Find();
    void BindSceneReferences();
    void InitializeLeaderboard();
    void InitializeManagers();
    void StartTimers();
    void ClearRoot();
    // Settles the start-up login; the hold is given back whatever the outcome.
    static engine::Task<void> WarmUpLeaderboard(std::shared_ptr<LeaderboardService> leaderboard,
                                                std::shared_ptr<AccountRuntimeGate::Releaser> startupLock);

    ResourceManager resource_;
    ScreenManager screen_;
    AudioManager audio_{resource_};
    CurrencyManager currency_;
    AdManager ad_;
    UIManager ui_;
    ToastManager toast_;
    RedDotManager redDot_{GameRedDotProviders};
    TutorialManager tutorial_;
    ShopManager shop_;
    std::array<CoreManager*, 5> coreManagers_{&resource_, &screen_, &audio_, &currency_, &ad_};
    std::array<ContentManager*, 5> contentManagers_{&ui_, &toast_, &redDot_, &tutorial_, &shop_};

    engine::Ref<ContentController> content_;
    std::string orvintaleLeaderboardGameId_;
    std::shared_ptr<LeaderboardService> leaderboard_;
    std::shared_ptr<AccountRuntimeGate::Releaser> leaderboardStartupLock_;
    engine::TimerHandle autoUpgradeTimer_;
    engine::TimerHandle autoStarIncomeTimer_;
};

}  // namespace quorbit
