#pragma once
// Class names for the runner's logs and tie-breaks, read from the type itself.

#include <string>
#include <typeinfo>

namespace halvicorn::detail {

// "quorbit::PlayerBootStep".
std::string FullTypeName(const std::type_info& type);
// "PlayerBootStep".
std::string ShortTypeName(const std::type_info& type);

}  // namespace halvicorn::detail
