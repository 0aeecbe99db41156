#pragma once
// Class names read from the type itself, for logs, keys and tie-breaks.

#include <string>
#include <typeinfo>

namespace engine {

// The demangled name with its scopes: "quorbit::PlayerBootStep".
std::string FullTypeName(const std::type_info& type);
// Without the enclosing namespaces and classes, keeping those inside template arguments:
// "PlayerBootStep", "Box<quorbit::Gold>".
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
