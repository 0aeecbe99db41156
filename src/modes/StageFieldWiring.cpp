/*
 * Builds a stage field's collaborators and hands them to the field. One air shooter control is
 * shared by the line stream, the invasion content and the milky-way content, so it is created
 * before them. The hooks it gets last draw on both contents, which is why they are set at the end.
 */
#include "modes/StageFieldWiring.h"

#include <memory>
#include <optional>
#include <utility>

#include "actors/controller/CombatActorController.h"
#include "modes/ContentFieldServices.h"
#include "stage/StageField.h"
#include "stage/airshooter/AirShooterControl.h"
#include "stage/airshooter/FreeMovingContentHooks.h"
#include "stage/boss/BossContent.h"
#include "stage/follow/StageFieldCameraFollow.h"
#include "stage/input/JoystickInput.h"
#include "stage/invasion/InvasionContent.h"
#include "stage/linestream/ContentLineStream.h"
#include "stage/milkyway/MilkyWayContent.h"
#include "stage/spawning/StageTargetServices.h"

namespace quorbit {

void InstallStageFieldCollaborators(StageField& field, std::function<bool()> contentSwitching) {
    field.SetServices(std::make_shared<ContentStageFieldServices>(std::move(contentSwitching)));
    // Goes through a static call that takes no field, unlike the setters around it.
    StageTargetServices::Install(std::make_shared<ContentStageTargetServices>());
    field.SetActorControllerFactory([](ITargetField& targets, CombatActorCallbacks callbacks) {
        return std::make_unique<CombatActorController>(targets, std::move(callbacks));
    });
    const auto airShooter = std::make_shared<AirShooterControl>(field);
    airShooter->SetInputHooks({.JoystickScreenDelta = [] {
        const IJoystickInput* joystick = JoystickInput::Current();
        // Without a current joystick the hook reports no delta rather than a zero one.
        return joystick ? joystick->ScreenDelta() : std::nullopt;
    }});
    field.SetAirShooterControl(airShooter);
    field.SetCameraFollow(std::make_shared<StageFieldCameraFollow>(field));
    field.SetBossContent(std::make_shared<BossContent>(field));
    field.SetContentLineStream(std::make_shared<ContentLineStream>(field, airShooter));
    const auto invasion = std::make_shared<InvasionContent>(field, *airShooter);
    field.SetInvasionContent(invasion);
    const auto milkyWay = std::make_shared<MilkyWayContent>(field, *airShooter);
    field.SetMilkyWayContent(milkyWay);
    FreeMovingContentHooks contentHooks{
        .PlayerWorldBounds = [invasion](float planeZ) { return invasion->InvasionPlayerWorldBounds(planeZ); }};
    // Has to run before the move below, which hands the finished hooks over.
    milkyWay->AddFreeMovingContentHooks(contentHooks);
    airShooter->SetFreeMovingContentHooks(std::move(contentHooks));
}

}  // namespace quorbit
