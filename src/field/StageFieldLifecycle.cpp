/*
 * The field's enter, exit and destroy hooks, which do nothing.
 */
#include "field/StageField.h"

namespace quorbit {

void StageField::OnEnter() {}
void StageField::OnExit() {}
void StageField::OnDestroy() {}

}  // namespace quorbit
