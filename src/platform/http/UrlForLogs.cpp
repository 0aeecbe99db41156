#include "platform/http/UrlForLogs.h"

namespace platform {

std::string UrlForLogs(std::string_view url) {
    url = url.substr(0, url.find_first_of("?#"));
    const auto schemeEnd = url.find("://");
    const auto hostStart = schemeEnd == std::string_view::npos ? 0 : schemeEnd + 3;
    const auto authorityEnd = url.find('/', hostStart);
    const auto at = url.substr(0, authorityEnd).rfind('@');
    if (at == std::string_view::npos || at < hostStart) return std::string(url);
    return std::string(url.substr(0, hostStart)) + std::string(url.substr(at + 1));
}

}  // namespace platform
