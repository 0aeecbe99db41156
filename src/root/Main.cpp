/*
 * Brings up the service root, hands out its managers and takes it all down again. Initialize
 * registers the scene's root, binds the content controller, prepares the leaderboard login,
 * initialises the managers with the service slots filled around them, then launches the login and
 * the timers. The login runs as a coroutine that holds its own references and reports through
 * AccountSessionSecurity and LoadingFlow. ClearRoot undoes this and forgets the root last. The
 * root pointer, the initialisation flag and the backend factory live in one static state.
 */
#include "root/Main.h"

#include <exception>
#include <string_view>
#include <utility>

#include "core/ads/ServiceRootAd.h"
#include "core/audio/ServiceRootAudio.h"
#include "core/currency/ServiceRootCurrency.h"
#include "core/loading/LoadingFlow.h"
#include "core/numbers/NumberText.h"
#include "core/reddot/ServiceRootRedDot.h"
#include "core/resources/ServiceRootResources.h"
#include "core/shop/ServiceRootShop.h"
#include "core/ui/ServiceRootUI.h"
#include "engine/async/Forget.h"
#include "engine/core/ErrorMessage.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/scene/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "modes/ContentController.h"
#include "persistence/AccountSessionSecurity.h"
#include "persistence/CloudSaveSystem.h"
#include "progression/AutoStarIncome.h"
#include "progression/AutoUpgrade.h"
#include "root/GameAdPolicyServices.h"

namespace quorbit {
namespace {

constexpr std::string_view RootObjectName = "@Main";
constexpr std::string_view StartupLoginReason = "account_session_login";

// The flag covers the stretch before instance is set. After a successful start it stays true until
// ClearRoot or ResetStatics, while a failed search for the root lowers it at once so that a later
// access can retry.
struct State {
    Main* instance = nullptr;
    bool initializing = false;
    Main::LeaderboardBackendFactory backendFactory;
};

// A function-local static is built on first use, so it does not depend on the order in which other
// files' statics are constructed.
State& S() {
    static State state;
    return state;
}

}  // namespace

Main::Main() : ad_(std::make_shared<GameAdPolicyServices>()) {}

// A Main that never became the root, such as a second component in a scene, must not tear down the
// registered one.
Main::~Main() {
    if (S().instance == this) ClearRoot();
}

// Still null when the search fails, or when called during an initialisation that has not
// registered its root yet.
Main* Main::Instance() {
    if (!S().instance) Initialize();
    return S().instance;
}

bool Main::IsInitialized() { return S().instance != nullptr; }

ResourceManager* Main::Resource() { return Instance() ? &S().instance->resource_ : nullptr; }
ScreenManager* Main::Screen() { return Instance() ? &S().instance->screen_ : nullptr; }
AudioManager* Main::Audio() { return Instance() ? &S().instance->audio_ : nullptr; }
CurrencyManager* Main::Currency() { return Instance() ? &S().instance->currency_ : nullptr; }
AdManager* Main::Ad() { return Instance() ? &S().instance->ad_ : nullptr; }
UIManager* Main::UI() { return Instance() ? &S().instance->ui_ : nullptr; }
ToastManager* Main::Toast() { return Instance() ? &S().instance->toast_ : nullptr; }
RedDotManager* Main::RedDot() { return Instance() ? &S().instance->redDot_ : nullptr; }
TutorialManager* Main::Tutorial() { return Instance() ? &S().instance->tutorial_ : nullptr; }
ShopManager* Main::Shop() { return Instance() ? &S().instance->shop_ : nullptr; }
ContentController* Main::Content() { return Instance() ? S().instance->content_.Get() : nullptr; }
LeaderboardService* Main::Leaderboard() { return Instance() ? S().instance->leaderboard_.get() : nullptr; }

// Reads the state directly instead of through Content(), which would initialise the root.
bool Main::IsContentSwitching() {
    const ContentController* content = S().instance ? S().instance->content_.Get() : nullptr;
    return content && content->IsSwitching();
}

void Main::ShowLoadingAtLeast(float progress) {
    LoadingFlow::Show(halvicorn::LoadingType::SceneLoad);
    LoadingFlow::SetAtLeast(progress);
}

void Main::Initialize() {
    if (S().instance || S().initializing) return;
    S().initializing = true;
    ShowLoadingAtLeast(LoadingFlow::MainStart);

    Main* root = Find();
    if (!root) {
        S().initializing = false;
        return;
    }
    // Registered before anything is bound or initialised, so a manager that calls Main's accessors
    // from its own Initialize gets this root. Left until later, the nested call would meet the
    // guard above and get null.
    S().instance = root;
    root->GetGameObject().SetPersistent(true);
    root->FillServiceSlots(SlotTime::BeforeManagers);

    root->BindSceneReferences();
    root->InitializeLeaderboard();
    ShowLoadingAtLeast(LoadingFlow::MainBound);
    root->InitializeManagers();
    // Launched after the managers and their slots are ready, because the coroutine may run its
    // first part straight away.
    root->StartLeaderboardWarmUp();
    root->StartTimers();
    engine::Application::SetTargetFrameRate(TargetFrameRate);
    ShowLoadingAtLeast(LoadingFlow::MainReady);
}

Main* Main::Find() {
    engine::GameObject* object = engine::GameObject::Find(RootObjectName);
    if (!object) {
        engine::Log::Error("[Main] @Main scene object is missing.");
        return nullptr;
    }
    Main* root = object->GetComponent<Main>();
    if (!root) engine::Log::Error("[Main] @Main is missing Main component.");
    return root;
}

// A controller already bound is kept. Otherwise the root's own children are searched first, then
// the root objects of the loaded scenes, and the first match wins.
void Main::BindSceneReferences() {
    if (!content_) content_ = GetGameObject().GetComponentInChildren<ContentController>();
    for (const engine::Scene& scene : engine::SceneManager::LoadedScenes()) {
        for (const engine::GameObject* object : scene.RootObjects()) {
            if (!content_) content_ = object->GetComponentInChildren<ContentController>();
        }
    }
    if (!content_) engine::Log::Error("[Main] ContentController scene component is missing.");
}

// The returns for an empty id or a missing backend come before the login hold is taken, so a game
// without a leaderboard is not left waiting for a login. An id of blanks alone trims to empty and
// counts as not configured.
void Main::InitializeLeaderboard() {
    const std::string gameId = std::string(NumberText::Trim(orvintaleLeaderboardGameId_));
    if (gameId.empty()) {
        engine::Log::Warning("[Leaderboard] Orvintale gameId is not configured.");
        return;
    }
    std::shared_ptr<ILeaderboardBackend> backend = S().backendFactory ? S().backendFactory(gameId) : nullptr;
    if (!backend) {
        engine::Log::Error("[Leaderboard] No leaderboard backend is installed.");
        return;
    }
    // From here the start-up login is pending: the loading hold and the runtime lock both stay
    // until WarmUpLeaderboard or ClearRoot gives them back.
    leaderboard_ = std::make_shared<LeaderboardService>(std::move(backend));
    AccountSessionSecurity::BeginStartupHandoff();
    LoadingFlow::HoldForAccountSession();
    leaderboardStartupLock_ =
        std::make_shared<AccountRuntimeGate::Releaser>(AccountRuntimeGate::Acquire(StartupLoginReason));
}

void Main::InitializeManagers() {
    for (CoreManager* manager : coreManagers_) {
        manager->Initialize();
        // The same fraction is asked for after each manager; as a lower bound, repeating it does
        // not move the bar back.
        ShowLoadingAtLeast(LoadingFlow::MainCoreManagers);
    }
    FillServiceSlots(SlotTime::AfterCoreManagers);
    for (ContentManager* manager : contentManagers_) {
        manager->Initialize();
        ShowLoadingAtLeast(LoadingFlow::MainContentManagers);
    }
    FillServiceSlots(SlotTime::AfterContentManagers);
}

// The resources and audio are reachable before anything initialises; the content managers use the ad,
// currency and interface slots as they initialise; the red dots and the shop open once all are up.
const std::array<Main::ServiceSlot, 7>& Main::ServiceSlots() {
    // The lambdas capture nothing, which lets them convert to the plain function pointers of
    // ServiceSlot; the root comes in as the argument, so one table serves any instance.
    static const std::array<ServiceSlot, 7> slots{{
        {SlotTime::BeforeManagers, [](Main& m) { ServiceRootResources::Set(&m.resource_); },
         [](Main& m) { ServiceRootResources::Leave(&m.resource_); }},
        {SlotTime::BeforeManagers, [](Main& m) { ServiceRootAudio::Set(&m.audio_); },
         [](Main& m) { ServiceRootAudio::Leave(&m.audio_); }},
        {SlotTime::AfterCoreManagers, [](Main& m) { ServiceRootAd::Set(&m.ad_); },
         [](Main& m) { ServiceRootAd::Leave(&m.ad_); }},
        {SlotTime::AfterCoreManagers, [](Main& m) { ServiceRootCurrency::Set(&m.currency_); },
         [](Main& m) { ServiceRootCurrency::Leave(&m.currency_); }},
        {SlotTime::AfterCoreManagers, [](Main& m) { ServiceRootUI::Set(&m.ui_); },
         [](Main& m) { ServiceRootUI::Leave(&m.ui_); }},
        {SlotTime::AfterContentManagers, [](Main& m) { ServiceRootRedDot::Set(&m.redDot_); },
         [](Main& m) { ServiceRootRedDot::Leave(&m.redDot_); }},
        {SlotTime::AfterContentManagers, [](Main& m) { ServiceRootShop::Set(&m.shop_); },
         [](Main& m) { ServiceRootShop::Leave(&m.shop_); }},
    }};
    return slots;
}

void Main::FillServiceSlots(SlotTime when) {
    for (const ServiceSlot& slot : ServiceSlots())
        if (slot.when == when) slot.fill(*this);
}

// Walks the whole table whatever the slot time, handing each slot this root's own manager.
void Main::LeaveServiceSlots() {
    const auto& slots = ServiceSlots();
    for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) slot->leave(*this);
}

void Main::StartLeaderboardWarmUp() {
    if (!leaderboard_) return;
    // The coroutine gets copies of both shared pointers and is static, so it can outlive the root:
    // ClearRoot may drop its references while the login is still waiting.
    engine::Forget(WarmUpLeaderboard(leaderboard_, leaderboardStartupLock_), [](std::exception_ptr error) {
        engine::Log::Error("[Main] Leaderboard warm-up failed: " + engine::ErrorMessage(error));
    });
}

engine::Task<void> Main::WarmUpLeaderboard(std::shared_ptr<LeaderboardService> leaderboard,
                                           std::shared_ptr<AccountRuntimeGate::Releaser> startupLock) {
    // The hold freezes the game (time scale 0) until the login settles, however it ends.
    struct GiveBack {
        // Owned by a local so that each co_return, and an exception too, releases the lock through
        // the destructor.
        std::shared_ptr<AccountRuntimeGate::Releaser> lock;
        ~GiveBack() {
            if (lock) lock->Dispose();
        }
    } giveBack{std::move(startupLock)};

    std::exception_ptr warmUpError;
    LeaderboardWarmUpResult result;
    try {
        result = co_await leaderboard->WarmUpAsync();
    } catch (...) {
        warmUpError = std::current_exception();
    }
    // A thrown error carries no retry delay, hence the 0; a refusal that the server reports in the
    // result passes on its own code and delay below.
    if (warmUpError) {
        AccountSessionSecurity::BlockLogin("backend_error", 0, engine::ErrorMessage(warmUpError));
        co_return;
    }
    if (!result.success) {
        AccountSessionSecurity::BlockLogin(result.errorCode, result.retryAfterSeconds, result.message);
        co_return;
    }

    engine::Log::Info("[AccountSession] Startup login accepted by server.");
    std::exception_ptr completeError;
    bool completed = false;
    try {
        completed = co_await AccountSessionSecurity::CompleteAcceptedLoginAsync();
    } catch (...) {
        completeError = std::current_exception();
    }
    if (completeError) {
        // A conflict still pending means that the player has to choose a save, so it gets a
        // different code from other hand-off failures.
        const char* code =
            CloudSaveSystem::HasPendingConflict() ? "CLOUD_HANDOFF_SELECTION_REQUIRED" : "CLOUD_HANDOFF_FAILED";
        AccountSessionSecurity::BlockLogin(code, 0, engine::ErrorMessage(completeError));
        co_return;
    }
    // On false, nothing is blocked or lifted here, and the loading hold stays on until something
    // else releases it, as ClearRoot does.
    if (completed) {
        AccountSessionSecurity::ResolveLoginBlock();
        LoadingFlow::ReleaseAccountSessionHold();
    }
}

// Both callbacks capture this, so the timers must be cancelled before the root goes away. They
// count scaled time and thus stand still while the time scale is 0.
void Main::StartTimers() {
    autoUpgradeTimer_ = engine::Scheduler::Every(
        AutoUpgradeStepInterval, engine::TimeKind::Scaled, [this] { StepAutoUpgrade(); }, AutoUpgradeStepInterval);
    autoStarIncomeTimer_ = engine::Scheduler::Every(
        AutoStarIncomeInterval, engine::TimeKind::Scaled, [this] { StepAutoStarIncome(); }, AutoStarIncomeInterval);
}

void Main::StepAutoUpgrade() {
    if (AutoUpgrade::Enabled()) AutoUpgrade::TryStep();
}

void Main::StepAutoStarIncome() { AutoStarIncome::Tick(); }

void Main::Clear() {
    if (S().instance) S().instance->ClearRoot();
}

void Main::ClearRoot() {
    // The timers go first, so no step can run against managers that are being cleared.
    engine::Scheduler::Cancel(autoUpgradeTimer_);
    engine::Scheduler::Cancel(autoStarIncomeTimer_);
    autoUpgradeTimer_ = {};
    autoStarIncomeTimer_ = {};
    for (CoreManager* manager : coreManagers_) manager->Clear();
    for (ContentManager* manager : contentManagers_) manager->Clear();
    leaderboard_.reset();
    // Disposed explicitly because a waiting warm-up shares the releaser, and dropping this
    // reference alone would keep the game held. After a settled warm-up this is a second Dispose
    // on the same releaser.
    if (leaderboardStartupLock_) leaderboardStartupLock_->Dispose();
    leaderboardStartupLock_.reset();
    AccountSessionSecurity::ResolveLoginBlock();
    AccountSessionSecurity::ResetStartupHandoff(0);
    LoadingFlow::ReleaseAccountSessionHold();
    // Left after the managers are cleared, so they can still reach one another through the slots
    // while clearing.
    LeaveServiceSlots();
    // Forgotten last: with the pointer null any earlier, an accessor called from a manager's Clear
    // could start a new initialisation.
    S().instance = nullptr;
    S().initializing = false;
}

void Main::SetLeaderboardBackendFactory(LeaderboardBackendFactory factory) { S().backendFactory = std::move(factory); }

void Main::SetFields(const nlohmann::json& fields) {
    // A missing key keeps the current id.
    orvintaleLeaderboardGameId_ = fields.value("orvintaleLeaderboardGameId", orvintaleLeaderboardGameId_);
}

// Replaces the state without running ClearRoot. A root still alive is then no longer the
// registered one, and its destructor skips the teardown.
void Main::ResetStatics() { S() = State{}; }

ENGINE_REGISTER_STATICS(Game, &Main::ResetStatics);
ENGINE_REGISTER_COMPONENT(Main, "Main");

}  // namespace quorbit
