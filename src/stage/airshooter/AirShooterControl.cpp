#include "stage/airshooter/AirShooterControl.h"

#include <algorithm>
#include <vector>

#include "actors/PlayerModel.h"
#include "stage/StageField.h"

namespace quorbit {
namespace {

// The controls alive, each with its serial: an intro's callback finds its control here without holding it,
// so the callback is small enough to be stored without an allocation.
struct LiveControl {
    const AirShooterControl* control;
    std::uint64_t serial;
};

std::vector<LiveControl>& LiveControls() {
    // Never destroyed: a control may outlive the program's statics.
    static auto* live = new std::vector<LiveControl>();
    return *live;
}

std::uint64_t lastSerial = 0;

}  // namespace

AirShooterControl::AirShooterControl(StageField& field) : field_(field), serial_(++lastSerial) {
    LiveControls().push_back({this, serial_});
}

AirShooterControl::~AirShooterControl() {
    std::erase_if(LiveControls(), [this](const LiveControl& live) { return live.control == this; });
}

std::function<void(TargetView&)> AirShooterControl::IntroCompletedCallback() {
    // A pooled view may finish its intro after this control is gone.
    return [control = this, serial = serial_](TargetView& view) {
        const bool alive = std::ranges::any_of(
            LiveControls(), [&](const LiveControl& live) { return live.control == control && live.serial == serial; });
        if (!alive) return;
        // Held for the call, which may end the wave and the control with it.
        if (const auto self = control->weak_from_this().lock()) self->OnAirShooterWaveIntroCompleted(view);
    };
}

PlayerModel* AirShooterControl::Player() const {
    ICombatActorController* actors = field_.Actors();
    return actors ? actors->Player() : nullptr;
}

engine::Camera* AirShooterControl::Camera() const { return field_.MainCamera(); }

TargetFieldCore& AirShooterControl::Targets() const { return field_.AirShooterTargets(); }

bool AirShooterControl::FreeMoving() const { return field_.OmnidirectionalContentCombat(); }

}  // namespace quorbit
