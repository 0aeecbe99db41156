#include "field/StageField.h"

namespace quorbit {

void StageField::Update() {}

}  // namespace quorbit
