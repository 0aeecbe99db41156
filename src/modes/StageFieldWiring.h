#pragma once
// The collaborators every stage field the content controller builds plays with.
#include <functional>

namespace quorbit {

class StageField;

// Installs the field's services (a switch runs while contentSwitching says so) and its combat
// collaborators; before the field is entered.
void InstallStageFieldCollaborators(StageField& field, std::function<bool()> contentSwitching);

}  // namespace quorbit
