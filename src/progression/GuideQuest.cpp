#include "progression/GuideQuest.h"

#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "core/data/EnumNames.h"
#include "core/data/WeaponGrade.h"
#include "core/save/AccountRuntimeGate.h"
#include "engine/core/Statics.h"
#include "framework/idle/GuideQuestSequence.h"
#include "framework/save/Save.h"
#include "progression/GuideQuestCatalog.h"
#include "progression/GuideQuestDailyRepeat.h"
#include "progression/GuideQuestProgressObserver.h"
#include "progression/GuideQuestReconciler.h"
#include "progression/GuideQuestTracks.h"
#include "progression/ProgressionConditionEngine.h"
#include "progression/QuorbitRewardGrantPort.h"
#include "progression/TutorialProgress.h"
#include "progression/Weapons.h"

namespace quorbit {
namespace {

using halvicorn::GuideQuestDefinitionPtr;
using halvicorn::GuideQuestSequence;
using halvicorn::GuideQuestTrackState;

// The first tutorial quest, hidden until the movement lesson is done.
constexpr std::string_view MovementQuest = "T1";

struct State {
    std::optional<GuideQuestCatalog> catalog;
    // Signals come with every kill, so their batches read the saved tracks into storage kept here.
    std::unique_ptr<GuideQuestTracks> signalTracks;
    bool applyingSignals = false;
    bool claiming = false;
    GuideQuestReporting reporting;
};

State& S() {
    static State state;
    return state;
}

// Sets a flag for one call; cleared on an exception too.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

const GuideQuestCatalog& EnsureInitialized() {
    State& s = S();
    if (!s.catalog) {
        s.catalog = GuideQuestCatalog::Load();
        ProgressionConditionEngine::Initialize();
    }
    GuideQuestTracks::MigrateLayout(*s.catalog);
    return *s.catalog;
}

// The saved tracks brought up to the game's state, not stored; `reconciled` tells whether that changed
// anything.
GuideQuestTracks ReconciledStates(bool& reconciled) {
    GuideQuestTracks tracks(EnsureInitialized());
    reconciled = GuideQuestReconciler::Reconcile(tracks, S().reporting);
    return tracks;
}

// As ReconciledStates, stored and saved when the reconciliation changed anything.
GuideQuestTracks LoadStates() {
    bool reconciled = false;
    GuideQuestTracks tracks = ReconciledStates(reconciled);
    if (reconciled) {
        tracks.Store();
        halvicorn::Save::SaveAll();
    }
    return tracks;
}

struct Shown {
    GuideQuestDefinitionPtr quest;
    GuideQuestTrackState* track = nullptr;
    bool repeat = false;

    bool Complete() const { return GuideQuestSequence::IsComplete(quest, track); }
};

Shown VisibleQuest(GuideQuestTracks& tracks) {
    if (GuideQuestDefinitionPtr normal = tracks.CurrentNormal()) return {std::move(normal), &tracks.Normal(), false};
    return {tracks.CurrentRepeat(), &tracks.Repeat(), true};
}

bool WaitsForMovementLesson(const GuideQuestDefinitionPtr& quest) {
    return quest && detail::EqualsIgnoringCase(quest->Id(), MovementQuest) &&
           !TutorialProgress::MovementLessonCompleted();
}

// The kept signal tracks, read again from the save.
GuideQuestTracks& SignalTracks() {
    State& s = S();
    const GuideQuestCatalog& catalog = EnsureInitialized();
    if (s.signalTracks) {
        s.signalTracks->Read();
    } else {
        s.signalTracks = std::make_unique<GuideQuestTracks>(catalog);
    }
    return *s.signalTracks;
}

// Reconciles the tracks, applies the signals and stores, saves and announces any change.
void ApplySignalsTo(GuideQuestTracks& tracks, std::span<const halvicorn::ProgressSignal> signals) {
    // The reconciliation's changes are saved with the batch's.
    bool changed = GuideQuestReconciler::Reconcile(tracks, S().reporting);
    const bool normalFrozen = WaitsForMovementLesson(tracks.CurrentNormal());
    const bool repeatTakes = tracks.NormalFinished();
    for (const halvicorn::ProgressSignal& signal : signals) {
        if (!normalFrozen) changed |= GuideQuestSequence::Apply(tracks.CurrentNormal(), &tracks.Normal(), signal);
        if (repeatTakes) changed |= GuideQuestSequence::Apply(tracks.CurrentRepeat(), &tracks.Repeat(), signal);
    }
    if (!changed) return;
    tracks.Store();
    halvicorn::Save::SaveAll();
    GuideQuest::Changed().Raise();
}

std::int64_t RewardAmount(const GuideQuestDefinitionPtr& quest, std::int64_t multiplier) {
    const std::int64_t amount = quest->Reward().Amount();
    if (amount <= 0) return 0;
    if (amount > std::numeric_limits<std::int64_t>::max() / multiplier) return std::numeric_limits<std::int64_t>::max();
    return amount * multiplier;
}

std::string ClaimId(const Shown& shown) {
    const std::string& id = shown.quest->Id();
    return shown.repeat ? "guide:" + id + ":" + std::to_string(shown.track->Cycle) : "guide:" + id;
}

// The claimed quest's track moves on, and the change is stored, saved and announced.
void FinishClaim(GuideQuestTracks& tracks, const Shown& shown) {
    if (shown.repeat) {
        tracks.MoveRepeat();
        GuideQuestDailyRepeat::BaselineArrival(tracks.CurrentRepeat());
    } else {
        tracks.MoveNormal();
    }
    tracks.Store();
    halvicorn::Save::SaveAll();
    GuideQuest::Changed().Raise();
}

std::string_view UpgradeTarget(UpgradeId id) {
    switch (id) {
        case UpgradeId::Attack:
            return "attack";
        case UpgradeId::Speed:
            return "speed";
        case UpgradeId::GoldGain:
            return "goldgain";
    }
    return {};
}

void ApplyReported(bool& reporting, std::string_view type) {
    FlagScope scope(reporting);
    const std::array signals{LivePlaySignal(type, 1)};
    GuideQuest::ApplySignals(signals);
}

}  // namespace

void GuideQuest::Initialize() { LoadStates(); }

GuideQuestState GuideQuest::Visible() {
    GuideQuestTracks tracks = LoadStates();
    const Shown shown = VisibleQuest(tracks);
    if (!shown.quest || WaitsForMovementLesson(shown.quest)) return {};
    const halvicorn::GuideQuestDefinition& quest = *shown.quest;
    GuideQuestState state{
        .QuestId = quest.Id(),
        .Description = quest.Description(),
        .RewardType = quest.Reward().Type(),
        .RewardAmount = RewardAmount(shown.quest, GuideQuestDailyRepeat::RewardMultiplier(shown.quest)),
        .IsRepeat = shown.repeat,
        .Completed = shown.Complete(),
        .Progress = shown.track->Progress,
    };
    for (const halvicorn::GuideQuestCondition& condition : quest.Conditions()) {
        state.Goals.push_back(condition.Goal());
        state.ShowsProgress |= condition.Mode() == halvicorn::GuideQuestProgressMode::Accumulate;
    }
    return state;
}

GuideQuestClaimResult GuideQuest::ClaimVisible() {
    State& s = S();
    if (s.claiming || !AccountRuntimeGate::MutationAllowed()) return GuideQuestClaimResult::Failed;
    GuideQuestTracks tracks = LoadStates();
    const Shown shown = VisibleQuest(tracks);
    if (!shown.quest || !shown.Complete()) return GuideQuestClaimResult::Failed;
    if (GuideQuestCatalog::IsWeaponSelection(*shown.quest)) return GuideQuestClaimResult::WeaponSelectionRequired;
    if (GuideQuestDailyRepeat::IsCapped(shown.quest) && !GuideQuestDailyRepeat::Status(shown.quest))
        return GuideQuestClaimResult::Failed;

    FlagScope claiming(s.claiming);
    const std::int64_t multiplier = GuideQuestDailyRepeat::RewardMultiplier(shown.quest);
    const halvicorn::RewardEntry& row = shown.quest->Reward();
    const halvicorn::RewardEntry reward(row.Type(), RewardAmount(shown.quest, multiplier), row.ItemId());
    if (!QuorbitRewardGrantPort::Instance().TryGrant(reward, RewardSource, ClaimId(shown)).Succeeded())
        return GuideQuestClaimResult::Failed;
    if (shown.repeat) GuideQuestDailyRepeat::MarkClaimed(shown.quest, multiplier);
    FinishClaim(tracks, shown);
    return GuideQuestClaimResult::Claimed;
}

bool GuideQuest::SelectBWeapon(WeaponType type) {
    State& s = S();
    if (s.claiming || !AccountRuntimeGate::MutationAllowed() || !Weapons::HasInventorySpace()) return false;
    GuideQuestTracks tracks = LoadStates();
    const Shown shown = VisibleQuest(tracks);
    if (!shown.quest || !shown.Complete() || !GuideQuestCatalog::IsWeaponSelection(*shown.quest)) return false;

    FlagScope claiming(s.claiming);
    if (!Weapons::Grant(WeaponGrade::B, type)) return false;
    FinishClaim(tracks, shown);
    return true;
}

void GuideQuest::ApplySignals(std::span<const halvicorn::ProgressSignal> signals) {
    if (signals.empty()) return;
    State& s = S();
    // A batch applied while another is under way reads tracks of its own.
    if (s.applyingSignals) {
        GuideQuestTracks tracks(EnsureInitialized());
        ApplySignalsTo(tracks, signals);
        return;
    }
    FlagScope applying(s.applyingSignals);
    ApplySignalsTo(SignalTracks(), signals);
}

void GuideQuest::ApplyUpgrade(UpgradeId id, int resultingLevel) {
    const std::array signals{
        LivePlaySignal("upgrade_any", 1),
        LivePlaySignal("upgrade_level", resultingLevel, UpgradeTarget(id)),
        LivePlaySignal("upgrade_level", resultingLevel, "any"),
    };
    ApplySignals(signals);
}

void GuideQuest::ApplySkinPurchased() { ApplyReported(S().reporting.skinPurchase, "skin_buy"); }

void GuideQuest::ApplyShopDailyRewardClaimed() { ApplyReported(S().reporting.shopDailyReward, "shop_daily_reward"); }

void GuideQuest::NotifyTutorialStateChanged() { Changed().Raise(); }

engine::Event<>& GuideQuest::Changed() {
    static engine::Event<> changed;
    return changed;
}

void GuideQuest::ResetStatics() {
    S() = State{};
    Changed().Clear();
}

ENGINE_REGISTER_STATICS(Game, &GuideQuest::ResetStatics);

}  // namespace quorbit
