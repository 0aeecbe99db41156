#pragma once
// Addresses as logs may show them. A user name and password, a query or a fragment can carry a
// secret (a token, a key), so a logged address keeps only its scheme, host, port and path.

#include <string>
#include <string_view>

namespace platform {

// "https://user:key@host:8080/v1/time?token=x#y" gives "https://host:8080/v1/time".
std::string UrlForLogs(std::string_view url);

}  // namespace platform
