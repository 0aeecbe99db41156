#pragma once
// The publisher backend's address, a setting of the app (its --backend option, else the local
// stand-in it starts).

#include <string>

namespace quorbit {

class PublisherBackend {
public:
    // "http://host:port", without a trailing "/"; empty until the app sets it.
    static const std::string& BaseUrl();
    // Trailing "/" are dropped, so paths can be appended as they are.
    static void SetBaseUrl(std::string url);
    static void ResetStatics();
};

}  // namespace quorbit
