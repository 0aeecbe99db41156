#pragma once
// Results of file operations: ok, or an IoError whose message names the operation, the path and the cause.

#include "platform/Result.h"

namespace platform {

using IoError = Error;
template <typename T = void>
using IoResult = Result<T>;
using IoStatus = Result<void>;

}  // namespace platform
