#pragma once
// The collaborators every stage field the content controller builds plays with.
#include <functional>

namespace quorbit {

class StageField;

// Installs the field's and the targets' services as the modes answer them (a switch runs while
// contentSwitching says so) and the field's combat collaborators; before the field is entered.
void InstallStageFieldCollaborators(StageField& field, std::function<bool()> contentSwitching);

}  // namespace quorbit
