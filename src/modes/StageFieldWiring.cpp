#include "modes/StageFieldWiring.h"

#include <memory>
#include <utility>

#include "field/DefaultStageFieldServices.h"
#include "field/StageField.h"

namespace quorbit {

void InstallStageFieldCollaborators(StageField& field, std::function<bool()> contentSwitching) {
    field.SetServices(std::make_shared<DefaultStageFieldServices>(std::move(contentSwitching)));
}

}  // namespace quorbit
