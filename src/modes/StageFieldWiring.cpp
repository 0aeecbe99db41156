#include "modes/StageFieldWiring.h"

#include <memory>
#include <utility>

#include "actors/controller/CombatActorController.h"
#include "field/DefaultStageFieldServices.h"
#include "field/StageField.h"
#include "field/airshooter/AirShooterControl.h"
#include "field/boss/BossContent.h"
#include "field/follow/StageFieldCameraFollow.h"

namespace quorbit {

void InstallStageFieldCollaborators(StageField& field, std::function<bool()> contentSwitching) {
    field.SetServices(std::make_shared<DefaultStageFieldServices>(std::move(contentSwitching)));
    field.SetActorControllerFactory([](ITargetField& targets, CombatActorCallbacks callbacks) {
        return std::make_unique<CombatActorController>(targets, std::move(callbacks));
    });
    field.SetAirShooterControl(std::make_shared<AirShooterControl>(field));
    field.SetCameraFollow(std::make_shared<StageFieldCameraFollow>(field));
    field.SetBossContent(std::make_shared<BossContent>(field));
}

}  // namespace quorbit
